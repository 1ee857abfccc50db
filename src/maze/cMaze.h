#pragma once
// Base of the four maze generators: owns the grid, paces the visible steps, and after
// generation floods the maze breadth-first from the start cell and traces the route back.
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "SDL.h"
#include "gfx/Surface.h"
#include "maze/cGrid.h"

constexpr int MAZE_GENERATING = 1;
constexpr int MAZE_SOLVING = 2;
constexpr int MAZE_SOLVED = 3;

using CellPos = std::pair<int, int>;  // (x, y)

// Milliseconds between two steps at a speed of 2 to 9 (speeds of 1 or less pause).
Uint32 StepDelay(int speed);

class cMaze {
public:
    explicit cMaze(int n);
    virtual ~cMaze();
    cMaze(const cMaze&) = delete;
    cMaze& operator=(const cMaze&) = delete;

    // Runs at most one step when the speed's delay has passed; answers the phase after it.
    virtual int Tick(int speed, bool showRoute);
    // One step of generation; sets MAZE_SOLVING when the maze is complete.
    virtual int GenerateStep() = 0;
    // Brings the maze's picture up to date (only what changed is painted again) and marks
    // the changed part of the window on the damage list.
    void Update(bool showRoute);
    // Updates the picture and places it on the window below the control strip (within
    // the window's clip rectangle).
    virtual int Draw(bool showRoute);
    // The next Update paints the whole picture again.
    void ForgetDrawn();
    // Milliseconds from the clock value now until a Tick would change the maze: 0 when
    // due, NOTHING_DUE while paused or when a solved maze's marks already follow the flag.
    Uint32 TimeUntilStep(Uint32 now, int speed, bool showRoute) const;
    // One step of the search: a flood step, or a trace step once the exit came up.
    virtual int SolveStep();

    void EnqueueCell(int x, int y);

    const cGrid& GetGrid() const { return *grid; }
    int GetPhase() const { return phase; }
    const std::vector<CellPos>& GetRoute() const { return route; }
    const std::deque<CellPos>& GetQueue() const { return queue; }
    bool IsTracing() const { return tracing != 0; }

protected:
    cGrid& Grid() { return *grid; }
    // Called by a generator when its maze is complete: hands over to the search.
    void FinishGeneration();

    int phase = MAZE_GENERATING;

private:
    void FloodStep();
    void TraceStep();
    void ShowRoute(bool showRoute);
    // Where the grid's pixels land on the window and at what enlargement.
    struct Placement {
        int x, y, factor;
    };
    Placement Place() const;

    std::deque<CellPos> queue;
    std::vector<CellPos> route;
    std::unique_ptr<cGrid> grid;
    SurfacePtr workSurface;
    Uint32 lastStepTime = 0;
    int tracing = 0;
    bool marksFollowRoute = false;  // the solved maze's marks show the route (or none)
    int traceX = 0;  // (0, 0) until the exit comes up: an early trace ends at once
    int traceY = 0;
};
