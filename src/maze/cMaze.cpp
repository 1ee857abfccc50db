#include "maze/cMaze.h"

#include <algorithm>

#include "app/Display.h"
#include "app/Random.h"
#include "app/Ticks.h"
#include "gfx/cDamage.h"

cMaze::cMaze(int n) : grid(std::make_unique<cGrid>(n))
{
    // Every maze the program starts, on any screen, begins where a class seed says.
    // Generators draw only in their steps, so this comes before any draw of this maze.
    classSeed = StartMazeStream();
    EnqueueCell(0, 0);
    workSurface.reset(CreateScreenLikeSurface(MAZE_AREA_SIDE, MAZE_AREA_SIDE));
    if (workSurface) {
        FillWhite(workSurface.get());  // where an enlarged grid does not reach
    }
}

cMaze::~cMaze() = default;

void cMaze::ReleaseMaze()
{
    queue.clear();
    grid.reset();
    workSurface.reset();
}

cMaze::Placement cMaze::PlaceFor(int n)
{
    if (n == MAZE_EXAMPLE_CELLS) {
        return {MAZE_EXAMPLE_X, MAZE_EXAMPLE_Y, 1};
    }
    const int factor = n > 0 ? MAZE_AREA_SIDE / (CELL_PIXELS * n) : 1;
    return {MAZE_AREA_X, MAZE_AREA_Y, std::max(factor, 1)};
}

SDL_Surface* cMaze::UpdatePicture(bool showRoute)
{
    SDL_Surface* drawing = grid->Render(showRoute);
    if (drawing == nullptr) {
        return nullptr;
    }
    const Placement place = PlaceFor(grid->Size());
    const bool enlarged = place.factor > 1 && workSurface != nullptr;
    const int factor = enlarged ? place.factor : 1;
    for (const SDL_Rect& cell : grid->Painted()) {
        if (enlarged) {
            ScaleRect(drawing, workSurface.get(), factor, cell);
        }
        gDamage.Add(MakeRect(place.x + cell.x * factor, place.y + cell.y * factor, cell.w * factor, cell.h * factor));
    }
    return enlarged ? workSurface.get() : drawing;
}

int cMaze::Draw(bool showRoute)
{
    if (SDL_Surface* picture = UpdatePicture(showRoute)) {
        const Placement place = PlaceFor(grid->Size());
        ApplySurface(picture, gScreen, place.x, place.y);
    }
    return 0;
}

void cMaze::EnqueueCell(int x, int y)
{
    int n = grid->Size();
    if (InRange(x, 0, n) && InRange(y, 0, n)) {
        queue.emplace_back(x, y);
    }
}

void cMaze::FinishGeneration()
{
    phase = MAZE_SOLVING;
    grid->SetReached(0, 0);
    reachedCells = 1;
    grid->ClearAllCurrent();
    deadEnds = CountDeadEnds();  // the walls stay as they are from now on
}

int cMaze::CountDeadEnds() const
{
    const int n = grid->Size();
    int count = 0;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            int openings = 0;
            for (int direction : {DIR_UP, DIR_RIGHT, DIR_DOWN, DIR_LEFT}) {
                openings += grid->IsWall(x, y, direction) ? 0 : 1;
            }
            count += openings == 1 ? 1 : 0;
        }
    }
    return count;
}

std::optional<int> cMaze::GetDeadEnds() const
{
    return phase == MAZE_GENERATING ? std::nullopt : std::optional<int>(deadEnds);
}

std::optional<int> cMaze::GetSearched() const
{
    return phase == MAZE_GENERATING ? std::nullopt : std::optional<int>(reachedCells);
}

int cMaze::Tick(int speed, bool showRoute)
{
    const std::uint32_t now = GetTicks();
    if (UntilStepDue(now, speed) != 0) {
        return phase;
    }
    RunStep(showRoute);
    return phase;
}

int cMaze::StepOnRequest()
{
    if (phase == MAZE_GENERATING || phase == MAZE_SOLVING) {
        RunStep(marksFollowRoute);  // (the route flag is for a solved maze's step, never this one)
    }
    return phase;
}

void cMaze::RunStep(bool showRoute)
{
    switch (phase) {
    case MAZE_GENERATING:
        GenerateStep();
        ++steps;
        break;
    case MAZE_SOLVING:
        SolveStep();
        ++steps;
        break;
    case MAZE_SOLVED:
        ShowRoute(showRoute);
        break;
    default:
        break;
    }
    lastStepTime = GetTicks();  // a step that took time pushes the next one back
}

void cMaze::ShowRoute(bool showRoute)
{
    if (showRoute == marksFollowRoute) {
        return;  // the marks already are what rebuilding them would give
    }
    marksFollowRoute = showRoute;
    grid->SetAllReached();
    grid->ToggleAllReached();
    if (showRoute) {
        for (const CellPos& cell : route) {
            grid->SetReached(cell.first, cell.second);
        }
    }
}

int cMaze::SolveStep()
{
    if (tracing == 0) {
        FloodStep();
    } else {
        TraceStep();
    }
    return 0;
}

void cMaze::FloodStep()
{
    static constexpr int kDirections[4] = {DIR_UP, DIR_RIGHT, DIR_DOWN, DIR_LEFT};
    const int n = grid->Size();
    for (;;) {
        if (queue.empty()) {
            tracing = 1;
            return;
        }
        const CellPos front = queue.front();
        const int x = front.first;
        const int y = front.second;
        if (x == n - 1 && y == n - 1) {
            // The exit came up: every cell nearer the start has been reached by now.
            tracing = 1;
            traceX = x;
            traceY = y;
            grid->SetAllReached();
            return;
        }
        bool added = false;
        for (int d = 0; d < 4; ++d) {
            const NeighbourStep step = StepAcross(kDirections[d]);
            int nx = x + step.dx;
            int ny = y + step.dy;
            // A side on the border is a wall, so the neighbour asked about is inside.
            if (grid->IsWall(x, y, kDirections[d]) || grid->IsReached(nx, ny)) {
                continue;
            }
            EnqueueCell(nx, ny);
            grid->SetReached(nx, ny);
            ++reachedCells;
            grid->SetPrevious(nx, ny, x, y);
            added = true;
        }
        queue.pop_front();
        if (added) {
            return;  // each visible step reaches at least one new cell
        }
    }
}

void cMaze::TraceStep()
{
    if (traceX != 0 || traceY != 0) {
        route.emplace_back(traceX, traceY);
        grid->ClearReached(traceX, traceY);
        int px = grid->PreviousX(traceX, traceY);
        int py = grid->PreviousY(traceX, traceY);
        traceX = px;
        traceY = py;
        return;
    }
    route.emplace_back(0, 0);
    grid->ClearReached(0, 0);
    grid->ToggleAllReached();  // leaves exactly the route marked
    marksFollowRoute = true;
    phase = MAZE_SOLVED;
}

std::uint32_t cMaze::TimeUntilStep(std::uint32_t now, int speed, bool showRoute) const
{
    if (phase == MAZE_SOLVED && showRoute == marksFollowRoute) {
        return NOTHING_DUE;  // a step would change nothing
    }
    return UntilStepDue(now, speed);
}

std::uint32_t cMaze::UntilStepDue(std::uint32_t now, int speed) const
{
    return speed <= 1 ? NOTHING_DUE : WaitUntilDue(now, lastStepTime, StepDelay(speed));
}
