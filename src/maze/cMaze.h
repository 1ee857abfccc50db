#pragma once
// Base of the maze generators (their catalogue: maze/Generators.h): owns the grid, paces the
// visible steps, after generation floods the maze breadth-first from the start cell and
// traces the route back, and puts the grid's drawing on the window.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "SDL.h"
#include "app/Pacing.h"
#include "gfx/Surface.h"
#include "maze/Speeds.h"
#include "maze/cGrid.h"

constexpr int MAZE_GENERATING = 1;
constexpr int MAZE_SOLVING = 2;
constexpr int MAZE_SOLVED = 3;

using CellPos = std::pair<int, int>;  // (x, y)

// Where Draw puts a maze on the window: the part below the window's 50-pixel control strip,
// which the maze screens' sizes fill, enlarged; the explanation screen's examples of 10
// cells a side stand at their own size at the right.
constexpr int MAZE_AREA_X = 0;
constexpr int MAZE_AREA_Y = 50;
constexpr int MAZE_AREA_SIDE = 500;
constexpr int MAZE_EXAMPLE_CELLS = 10;
constexpr int MAZE_EXAMPLE_X = 392;
constexpr int MAZE_EXAMPLE_Y = 120;

class cMaze {
public:
    // Runs at most one step when the speed's delay has passed; answers the phase after it.
    virtual int Tick(int speed, bool showRoute);
    // One step of generation; sets MAZE_SOLVING when the maze is complete.
    virtual int GenerateStep() = 0;
    // Renders the grid and puts it on the window at the place and scale its size calls
    // for (PlaceFor); answers 0.
    virtual int Draw(bool showRoute);
    // One step of the search: a flood step, or a trace step once the exit came up.
    virtual int SolveStep();
    virtual ~cMaze();
    cMaze(const cMaze&) = delete;
    cMaze& operator=(const cMaze&) = delete;

    void EnqueueCell(int x, int y);

    // The step the next due Tick would run, at once and whatever the speed: a generation
    // step while the maze is built, a search step while it is searched (a step asked for
    // while the maze is paused). A solved maze takes none. Answers the phase after it.
    int StepOnRequest();

    // Where Draw puts a grid of n cells on the window: the top-left corner and the whole
    // enlargement. The maze screens' sizes fill the 500 by 500 below the control strip;
    // the explanation examples' 10 cells stand small at the right.
    struct Placement {
        int x, y, factor;
    };
    static Placement PlaceFor(int n);

    // Draw's first half, for a screen that must know what changed before it draws: brings
    // the grid's drawing and its enlargement up to date (only what changed) and lists the
    // changed part of the window as damaged. Answers the picture Draw places (null when
    // there is none).
    SDL_Surface* UpdatePicture(bool showRoute);
    // The grid's own drawing, brought up to date (as Draw's first step does), for a picture
    // of the grid alone.
    SDL_Surface* RenderGrid(bool showRoute) { return grid->Render(showRoute); }
    // The next drawing paints every cell and marker again.
    void RepaintAll() { grid->RepaintAll(); }

    // Milliseconds from the clock value now until a Tick would change the maze: 0 when
    // due, NOTHING_DUE while paused or when a solved maze's marks already follow the flag.
    std::uint32_t TimeUntilStep(std::uint32_t now, int speed, bool showRoute) const;

    const cGrid& GetGrid() const { return *grid; }
    int GetPhase() const { return phase; }
    const std::vector<CellPos>& GetRoute() const { return route; }
    const std::deque<CellPos>& GetQueue() const { return queue; }
    bool IsTracing() const { return tracing != 0; }

    // What a class counts of a maze, kept where the steps happen, so that telling them costs
    // no look over the grid. The steps so far: every generation and search step, run by Tick
    // or asked for (a solved maze's refreshes are none).
    int GetSteps() const { return steps; }
    // The cells with exactly one opening, counted once the maze is built; none before.
    std::optional<int> GetDeadEnds() const;
    // The cells the flood has reached so far, the start cell included: final once the exit
    // came up. None while the maze is built.
    std::optional<int> GetSearched() const;
    // The class seed this maze's random values started from (Random.h), or none.
    std::optional<std::uint32_t> GetClassSeed() const { return classSeed; }

protected:
    // What every generator's construction shares: the grid of n cells a side, the start
    // cell waiting in the flood's queue, the surface small mazes are enlarged into.
    explicit cMaze(int n);
    // What every generator's destructor shares: the queue emptied, the grid and the
    // enlargement surface gone.
    void ReleaseMaze();
    cGrid& Grid() { return *grid; }
    // Called by a generator when its maze is complete: hands over to the search.
    void FinishGeneration();

private:
    // The one step Tick runs when one is due, by the phase, and the clock noted after it.
    void RunStep(bool showRoute);
    void FloodStep();
    void TraceStep();
    void ShowRoute(bool showRoute);
    int CountDeadEnds() const;
    // Milliseconds until the speed lets the next Tick step: 0 when it does, NOTHING_DUE
    // while paused (speed 1 or less).
    std::uint32_t UntilStepDue(std::uint32_t now, int speed) const;

    std::deque<CellPos> queue;
    std::vector<CellPos> route;
    std::unique_ptr<cGrid> grid;
    SurfacePtr workSurface;  // 500 by 500: the enlargement of small grids
    std::uint32_t lastStepTime = 0;  // when the last step ended
    int phase = MAZE_GENERATING;
    int tracing = 0;
    int traceX = 0;  // (0, 0) until the exit comes up: an early trace ends at once
    int traceY = 0;
    bool marksFollowRoute = false;  // the solved maze's marks show the route (or none)
    int steps = 0;
    int deadEnds = 0;      // counted when the generation finishes
    int reachedCells = 0;  // by the flood, from the start cell on
    std::optional<std::uint32_t> classSeed;
};
