#pragma once
// Base of the maze generators (their catalogue: maze/Generators.h): owns the grid, paces the
// visible steps, and after generation floods the maze breadth-first from the start cell and
// traces the route back. State only: the screen that shows a maze owns its view
// (screens/cShownGrid), whose view reads the grid without changing it.
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "app/Pacing.h"
#include "maze/Speeds.h"
#include "maze/cGrid.h"

constexpr int MAZE_GENERATING = 1;
constexpr int MAZE_SOLVING = 2;
constexpr int MAZE_SOLVED = 3;

using CellPos = std::pair<int, int>;  // (x, y)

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
    // Milliseconds from the clock value now until a Tick would change the maze: 0 when
    // due, NOTHING_DUE while paused or when a solved maze's marks already follow the flag.
    std::uint32_t TimeUntilStep(std::uint32_t now, int speed, bool showRoute) const;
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
    // Milliseconds until the speed lets the next Tick step: 0 when it does, NOTHING_DUE
    // while paused (speed 1 or less).
    std::uint32_t UntilStepDue(std::uint32_t now, int speed) const;
    std::deque<CellPos> queue;
    std::vector<CellPos> route;
    std::unique_ptr<cGrid> grid;
    cStepPace stepPace;
    int tracing = 0;
    bool marksFollowRoute = false;  // the solved maze's marks show the route (or none)
    int traceX = 0;  // (0, 0) until the exit comes up: an early trace ends at once
    int traceY = 0;
};
