/*
 * Keeps a square grid of cells with their walls and marks, and a drawing of it that is brought up
 * to date instead of being redrawn. Setters that can change how a cell looks pass it to Touch,
 * which lists it; Render then compares the listed cells with the look they last had, paints those
 * that differ, and redraws the start and exit markers if a cell under them was painted. A wall
 * between two cells is stored once, in the cell to its right or below it. Coordinates outside the
 * grid are ignored by the setters and get a plain false or 0 from the queries.
 */
#include "maze/cGrid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/Random.h"

namespace {
constexpr const char* RIGHT_MARKER_FILE = "Media/r.png";
constexpr const char* DOWN_MARKER_FILE = "Media/d.png";

// Rectangles that only share an edge do not overlap: a cell covering x 0 to 9 and an area starting
// at x = 10 fail the strict comparison.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect CellRect(int x, int y)
{
    return MakeRect(CELL_PIXELS * x, CELL_PIXELS * y, CELL_PIXELS, CELL_PIXELS);
}
}  // namespace

cGrid::cGrid(int size) : n(size < 0 ? 0 : size)
{
    // Columns come first: cells, paintedLook and touched are all indexed [x][y].
    cells.resize(static_cast<size_t>(n));
    for (int x = 0; x < n; ++x) {
        cells[x].reserve(static_cast<size_t>(n));
        for (int y = 0; y < n; ++y) {
            cells[x].emplace_back(x, y);
        }
    }
    markerRight.reset(LoadImage(RIGHT_MARKER_FILE));
    markerDown.reset(LoadImage(DOWN_MARKER_FILE));
    gridSurface.reset(CreateScreenLikeSurface(CELL_PIXELS * n, CELL_PIXELS * n));
    // LOOK_NONE equals no real look, so the first comparison of any cell paints it.
    paintedLook.assign(static_cast<size_t>(n), std::vector<Uint8>(static_cast<size_t>(n), LOOK_NONE));
    touched.assign(static_cast<size_t>(n), std::vector<bool>(static_cast<size_t>(n), false));
}

cGrid::~cGrid()
{
    cells.clear();
    gridSurface.reset();
    markerRight.reset();
    markerDown.reset();
}

// The flag keeps a cell from being listed twice between two renderings, so touchedCells never
// outgrows the grid however many steps run without drawing.
void cGrid::Touch(int x, int y)
{
    if (Inside(x, y) && !touched[x][y]) {
        touched[x][y] = true;
        touchedCells.push_back({x, y});
    }
}

template <class Change>
void cGrid::ForEveryCell(Change change)
{
    for (std::vector<cCell>& column : cells) {
        for (cCell& cell : column) {
            change(cell);
        }
    }
}

bool cGrid::Inside(int x, int y) const
{
    return InRange(x, 0, n) && InRange(y, 0, n);
}

// Finds the cell and flag that store a wall: the right wall of (2, 3) is the left flag of (3, 3).
// On false the wall is a border side or the direction is unknown, and flag must not be used, as it
// may name a cell outside the grid. The caller checks x and y first.
bool cGrid::FindWallFlag(int x, int y, int direction, WallFlag& flag) const
{
    switch (direction) {
    case DIR_UP:
        flag = {x, y, true};
        return y != 0;
    case DIR_RIGHT:
        flag = {x + 1, y, false};
        return x != n - 1;
    case DIR_DOWN:
        flag = {x, y + 1, true};
        return y != n - 1;
    case DIR_LEFT:
        flag = {x, y, false};
        return x != 0;
    default:
        return false;
    }
}

// Answers 1 when asked to change a border side, which stays as it is; 0 covers a wall that was set
// as well as a cell outside the grid or an unknown direction.
int cGrid::SetWall(int x, int y, int direction, bool present)
{
    if (!Inside(x, y)) {
        return 0;
    }
    WallFlag flag;
    if (!FindWallFlag(x, y, direction, flag)) {
        bool border = direction >= DIR_UP && direction <= DIR_LEFT;
        return border ? 1 : 0;
    }
    cCell& owner = At(flag.x, flag.y);
    if (flag.top) {
        owner.SetWallTop(present);
    } else {
        owner.SetWallLeft(present);
    }
    // The wall is a side of the cells on both of its sides.
    Touch(flag.x, flag.y);
    // The second cell lies above a top flag or left of a left flag: for the top flag of (3, 4)
    // this is (3, 3), whose bottom strip shows the same wall.
    Touch(flag.top ? flag.x : flag.x - 1, flag.top ? flag.y - 1 : flag.y);
    return 0;
}

bool cGrid::IsWall(int x, int y, int direction) const
{
    if (!Inside(x, y)) {
        return false;
    }
    WallFlag flag;
    if (!FindWallFlag(x, y, direction, flag)) {
        return direction >= DIR_UP && direction <= DIR_LEFT;  // the border is always a wall
    }
    const cCell& owner = At(flag.x, flag.y);
    return flag.top ? owner.HasWallTop() : owner.HasWallLeft();
}

// Answers 0 when the wall was set, 1 when a cell is outside the grid, 2 when both are the same
// cell and 3 when they do not share a side, as with diagonal cells.
int cGrid::SetWallBetween(int x1, int y1, int x2, int y2, bool present)
{
    if (!Inside(x1, y1) || !Inside(x2, y2)) {
        return 1;
    }
    if (x1 == x2 && y1 == y2) {
        return 2;
    }
    int dx = std::abs(x1 - x2);
    int dy = std::abs(y1 - y2);
    if (dx > 1 || dy > 1 || (dx == 1 && dy == 1)) {
        return 3;
    }
    // Exactly one coordinate differs here, by one, so once x is equal y decides: from (4, 2) to
    // (4, 3) is down. Both cells are inside, so SetWall cannot meet a border.
    int direction = x1 < x2 ? DIR_RIGHT : x1 > x2 ? DIR_LEFT : y1 < y2 ? DIR_DOWN : DIR_UP;
    SetWall(x1, y1, direction, present);
    return 0;
}

void cGrid::SetVisited(int x, int y)
{
    if (Inside(x, y)) {
        At(x, y).SetVisited();
        Touch(x, y);
    }
}

bool cGrid::IsVisited(int x, int y) const
{
    return Inside(x, y) && At(x, y).IsVisited();
}

bool cGrid::RowHasUnvisited(int y) const
{
    if (!InRange(y, 0, n)) {
        return false;
    }
    for (int x = 0; x < n; ++x) {
        if (!At(x, y).IsVisited()) {
            return true;
        }
    }
    return false;
}

namespace {
// The sides in the order the neighbour tests look at them: left, right, up, down.
constexpr int kTestOrder[4] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};
// Candidate order of RandomNeighbour: up, down, left, right.
constexpr int kCandidateOrder[4] = {DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT};
}  // namespace

// Neighbours beyond the border do not count, here or in HasVisitedNeighbour. The two are not
// opposites: a cell can have neighbours of both kinds, and in a grid of one cell both answer
// false.
bool cGrid::HasUnvisitedNeighbour(int x, int y) const
{
    for (int side : kTestOrder) {
        const NeighbourStep step = StepAcross(side);
        if (Inside(x + step.dx, y + step.dy) && !At(x + step.dx, y + step.dy).IsVisited()) {
            return true;
        }
    }
    return false;
}

bool cGrid::HasVisitedNeighbour(int x, int y) const
{
    for (int side : kTestOrder) {
        const NeighbourStep step = StepAcross(side);
        if (Inside(x + step.dx, y + step.dy) && At(x + step.dx, y + step.dy).IsVisited()) {
            return true;
        }
    }
    return false;
}

// Picks among the neighbours whose visited mark equals the one asked for. With none, it hands back
// (x, y) itself, which is how a caller can tell, and draws no random number.
void cGrid::RandomNeighbour(int x, int y, bool visited, int& outX, int& outY) const
{
    int candidates[4][2];
    std::uint32_t count = 0;
    for (int side : kCandidateOrder) {
        const NeighbourStep step = StepAcross(side);
        int nx = x + step.dx;
        int ny = y + step.dy;
        if (Inside(nx, ny) && At(nx, ny).IsVisited() == visited) {
            candidates[count][0] = nx;
            candidates[count][1] = ny;
            ++count;
        }
    }
    if (count == 0) {
        outX = x;
        outY = y;
        return;
    }
    // The candidate order matters for repeatable mazes: with three candidates a random 7 gives 7 %
    // 3 = 1, the second one found.
    std::uint32_t pick = RandomU32() % count;
    outX = candidates[pick][0];
    outY = candidates[pick][1];
}

void cGrid::SetCurrent(int x, int y)
{
    if (Inside(x, y)) {
        At(x, y).SetCurrent(true);
        Touch(x, y);
    }
}

// Adds to the highlights already set; a row outside the grid changes nothing, because SetCurrent
// checks each cell.
void cGrid::SetRowCurrent(int y)
{
    for (int x = 0; x < n; ++x) {
        SetCurrent(x, y);
    }
}

void cGrid::ClearAllCurrent()
{
    ForEveryCell([this](cCell& cell) {
        // Touches only cells that lose the highlight, so that calling this on every generation
        // step does not list the whole grid for painting.
        if (cell.IsCurrent()) {
            cell.SetCurrent(false);
            Touch(cell.X(), cell.Y());
        }
    });
}

bool cGrid::IsCurrent(int x, int y) const
{
    return Inside(x, y) && At(x, y).IsCurrent();
}

void cGrid::SetReached(int x, int y)
{
    if (Inside(x, y)) {
        At(x, y).SetReached(true);
        Touch(x, y);
    }
}

void cGrid::ClearReached(int x, int y)
{
    if (Inside(x, y)) {
        At(x, y).SetReached(false);
        Touch(x, y);
    }
}

bool cGrid::IsReached(int x, int y) const
{
    return Inside(x, y) && At(x, y).IsReached();
}

void cGrid::SetAllReached()
{
    ForEveryCell([this](cCell& cell) {
        if (!cell.IsReached()) {
            cell.SetReached(true);
            Touch(cell.X(), cell.Y());
        }
    });
}

void cGrid::ToggleAllReached()
{
    ForEveryCell([this](cCell& cell) {
        cell.SetReached(!cell.IsReached());
        Touch(cell.X(), cell.Y());
    });
}

// No Touch here: the link plays no part in a cell's look. The linked position is stored unchecked.
void cGrid::SetPrevious(int x, int y, int px, int py)
{
    if (Inside(x, y)) {
        At(x, y).SetPrevious(px, py);
    }
}

int cGrid::PreviousX(int x, int y) const
{
    return Inside(x, y) ? At(x, y).PreviousX() : 0;
}

int cGrid::PreviousY(int x, int y) const
{
    return Inside(x, y) ? At(x, y).PreviousY() : 0;
}

// Only leaves a request, which the next Render carries out.
void cGrid::RepaintAll()
{
    paintAll = true;
}

SDL_Surface* cGrid::Render(bool showRoute)
{
    painted.clear();
    if (gridSurface == nullptr) {
        return nullptr;
    }
    if (paintAll) {
        // The whole drawing from scratch: every cell, the markers over them. Every pixel
        // belongs to a cell, so no white fill is needed first.
        for (std::vector<Uint8>& column : paintedLook) {
            std::fill(column.begin(), column.end(), LOOK_NONE);
        }
        // StartMarker never answers -1, so RefreshMarkers is sure to find a difference and draw
        // both markers again.
        paintedStartMarker = -1;
    }
    // The order counts: PaintChangedCells compares showRoute with the previous value, while
    // RefreshMarkers repaints cells with the new one, so paintedShowRoute changes between them.
    PaintChangedCells(showRoute);
    paintedShowRoute = showRoute;
    RefreshMarkers();
    return gridSurface.get();
}

// Paint compares and records the look; the rectangles collected here tell RefreshMarkers which
// parts of the drawing are new.
void cGrid::PaintIfChanged(const cCell& cell, bool showRoute)
{
    if (cell.Paint(gridSurface.get(), *this, showRoute, &paintedLook[cell.X()][cell.Y()])) {
        painted.push_back(CellRect(cell.X(), cell.Y()));
    }
}

void cGrid::PaintChangedCells(bool showRoute)
{
    // Worked out before paintAll is cleared. Otherwise the touched cells are enough, since SetWall
    // lists the cells on both sides of a changed wall.
    const bool everyCell = paintAll || showRoute != paintedShowRoute;
    paintAll = false;
    if (everyCell) {
        // Comparing every cell's look with what it shows paints exactly what changed (with
        // the route flag, every reached cell changes colour).
        ForEveryCell([this, showRoute](cCell& cell) { PaintIfChanged(cell, showRoute); });
    } else {
        for (const GridSpot& spot : touchedCells) {
            PaintIfChanged(At(spot.x, spot.y), showRoute);
        }
    }
    // Needed after a full pass too, or these cells would stay flagged and Touch would ignore their
    // next change.
    for (const GridSpot& spot : touchedCells) {
        touched[spot.x][spot.y] = false;
    }
    touchedCells.clear();
}

// Follows the open side of the start cell: 1 for down, 2 for right, 0 for neither. Down wins when
// both are open.
int cGrid::StartMarker() const
{
    if (!IsWall(0, 0, DIR_DOWN)) {
        return 1;
    }
    if (!IsWall(0, 0, DIR_RIGHT)) {
        return 2;
    }
    return 0;
}

// Without a picture the area has no size, and RepaintCellsUnder skips it.
SDL_Rect cGrid::MarkerSpot::Area() const
{
    return picture ? MakeRect(x, y, picture->w, picture->h) : MakeRect(x, y, 0, 0);
}

cGrid::MarkerSpot cGrid::StartSpot(int marker) const
{
    switch (marker) {
    case 1:
        return {markerDown.get(), StartDownSpot().x, StartDownSpot().y};  // over the entrance gap
    case 2:
        return {markerRight.get(), StartRightSpot().x, StartRightSpot().y};  // in the start cell
    default:
        return {nullptr, 0, 0};
    }
}

cGrid::MarkerSpot cGrid::ExitMarkerSpot() const
{
    return {markerRight.get(), ExitSpot().x, ExitSpot().y};
}

void cGrid::RefreshMarkers()
{
    // A marker is blended over the cells under it, so when one of those cells was painted
    // again, or the start marker changes, all cells under the markers are painted afresh
    // and both markers drawn over them, in the order of a full drawing.
    const int marker = StartMarker();
    const MarkerSpot drawn = StartSpot(marker);
    const MarkerSpot exit = ExitMarkerSpot();
    // The spot of the previous start marker is included so that its cells are repainted and the
    // old picture vanishes when the marker moves.
    const SDL_Rect areas[] = {StartSpot(paintedStartMarker).Area(), drawn.Area(), exit.Area()};
    bool due = marker != paintedStartMarker;
    for (const SDL_Rect& cell : painted) {
        for (const SDL_Rect& area : areas) {
            due = due || Overlap(cell, area);
        }
    }
    if (!due) {
        return;
    }
    // All areas are cleared before either marker is drawn; otherwise repainting cells for one
    // could wipe part of the other.
    for (const SDL_Rect& area : areas) {
        RepaintCellsUnder(area);
    }
    for (const MarkerSpot& spot : {drawn, exit}) {
        if (spot.picture != nullptr) {
            ApplySurface(spot.picture, gridSurface.get(), spot.x, spot.y);
        }
    }
    paintedStartMarker = marker;
}

void cGrid::RepaintCellsUnder(const SDL_Rect& area)
{
    if (area.w == 0 || area.h == 0 || n == 0) {
        return;
    }
    const int last = n - 1;
    const int left = std::max(0, area.x / CELL_PIXELS);
    const int top = std::max(0, area.y / CELL_PIXELS);
    // The last covered pixel is x + w - 1: an area at x = 8 that is 12 wide ends at pixel 19 and
    // so covers columns 0 and 1, not 2. The limits keep areas reaching past the grid within its
    // cells.
    const int right = std::min(last, (area.x + area.w - 1) / CELL_PIXELS);
    const int bottom = std::min(last, (area.y + area.h - 1) / CELL_PIXELS);
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            paintedLook[x][y] = LOOK_NONE;  // painted again whatever it shows
            PaintIfChanged(At(x, y), paintedShowRoute);
        }
    }
}
