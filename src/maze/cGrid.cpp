#include "maze/cGrid.h"

#include <algorithm>
#include <cstdlib>

#include "app/Random.h"

namespace {
constexpr Uint8 NOT_PAINTED = 0xFF;  // no look has all bits set
}  // namespace

cGrid::cGrid(int size) : n(size < 0 ? 0 : size)
{
    cells.reserve(static_cast<size_t>(n) * n);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            cells.emplace_back(x, y);
        }
    }
    markerRight.reset(LoadImage("Media/r.png"));
    markerDown.reset(LoadImage("Media/d.png"));
    gridSurface.reset(CreateScreenLikeSurface(CELL_PIXELS * n, CELL_PIXELS * n));
    isTouched.assign(cells.size(), false);
    ForgetPainted();
}

void cGrid::Touch(int x, int y)
{
    if (!Inside(x, y)) {
        return;
    }
    const int index = x * n + y;
    if (!isTouched[index]) {
        isTouched[index] = true;
        touched.push_back(index);
    }
}

void cGrid::TouchAll()
{
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            Touch(x, y);
        }
    }
}

void cGrid::ForgetPainted()
{
    paintedLook.assign(cells.size(), NOT_PAINTED);
    paintedStartMarker = -1;
    TouchAll();
}

bool cGrid::Inside(int x, int y) const
{
    return InRange(x, 0, n) && InRange(y, 0, n);
}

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
    // The wall strip is painted by the cells on both of its sides.
    Touch(flag.x, flag.y);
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
// Neighbour offsets in the order the neighbour tests look at them.
const int kTestOrder[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// Candidate order of RandomNeighbour: up, down, left, right.
const int kCandidateOrder[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
}  // namespace

bool cGrid::HasUnvisitedNeighbour(int x, int y) const
{
    for (const auto& d : kTestOrder) {
        if (Inside(x + d[0], y + d[1]) && !At(x + d[0], y + d[1]).IsVisited()) {
            return true;
        }
    }
    return false;
}

bool cGrid::HasVisitedNeighbour(int x, int y) const
{
    for (const auto& d : kTestOrder) {
        if (Inside(x + d[0], y + d[1]) && At(x + d[0], y + d[1]).IsVisited()) {
            return true;
        }
    }
    return false;
}

void cGrid::RandomNeighbour(int x, int y, bool visited, int& outX, int& outY) const
{
    int candidates[4][2];
    uint32_t count = 0;
    for (const auto& d : kCandidateOrder) {
        int nx = x + d[0];
        int ny = y + d[1];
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
    uint32_t pick = RandomU32() % count;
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

void cGrid::SetRowCurrent(int y)
{
    for (int x = 0; x < n; ++x) {
        SetCurrent(x, y);
    }
}

void cGrid::ClearAllCurrent()
{
    for (cCell& cell : cells) {
        if (cell.IsCurrent()) {
            cell.SetCurrent(false);
            Touch(cell.X(), cell.Y());
        }
    }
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
    for (cCell& cell : cells) {
        if (!cell.IsReached()) {
            cell.SetReached(true);
            Touch(cell.X(), cell.Y());
        }
    }
}

void cGrid::ToggleAllReached()
{
    for (cCell& cell : cells) {
        cell.SetReached(!cell.IsReached());
        Touch(cell.X(), cell.Y());
    }
}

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

SDL_Surface* cGrid::Render(bool showRoute)
{
    repainted.clear();
    SDL_Surface* target = gridSurface.get();
    if (target == nullptr) {
        return nullptr;
    }
    if (showRoute != paintedShowRoute) {
        // Every reached cell changes colour with the route flag.
        for (const cCell& cell : cells) {
            if (cell.IsReached()) {
                Touch(cell.X(), cell.Y());
            }
        }
        paintedShowRoute = showRoute;
    }
    PaintTouchedCells(showRoute);
    RefreshMarkers();
    return target;
}

void cGrid::PaintTouchedCells(bool showRoute)
{
    SDL_Surface* target = gridSurface.get();
    for (int index : touched) {
        isTouched[index] = false;
        const cCell& cell = cells[index];
        const Uint8 look = cell.Look(*this, showRoute);
        if (look != paintedLook[index]) {
            cell.PaintLook(target, look);
            paintedLook[index] = look;
            repainted.push_back(MakeRect(CELL_PIXELS * cell.X(), CELL_PIXELS * cell.Y(), CELL_PIXELS, CELL_PIXELS));
        }
    }
    touched.clear();
}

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

namespace {
SDL_Rect PictureRect(const SDL_Surface* picture, int x, int y)
{
    return picture ? MakeRect(x, y, picture->w, picture->h) : MakeRect(x, y, 0, 0);
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

SDL_Rect cGrid::StartMarkerRect(int marker) const
{
    switch (marker) {
    case 1:
        return PictureRect(markerDown.get(), 2, 0);
    case 2:
        return PictureRect(markerRight.get(), 2, 2);
    default:
        return MakeRect(0, 0, 0, 0);
    }
}

SDL_Rect cGrid::ExitMarkerRect() const
{
    const int exitCorner = CELL_PIXELS * n - 8;
    return PictureRect(markerRight.get(), exitCorner, exitCorner);
}

void cGrid::RefreshMarkers()
{
    // A marker is blended over the cells under it, so when one of those cells was painted
    // again, or the start marker changes, all cells under the markers are painted afresh
    // and both markers drawn over them, in the order of a full drawing.
    const int marker = StartMarker();
    const SDL_Rect areas[] = {StartMarkerRect(paintedStartMarker), StartMarkerRect(marker), ExitMarkerRect()};
    bool due = marker != paintedStartMarker;
    for (const SDL_Rect& cell : repainted) {
        for (const SDL_Rect& area : areas) {
            due = due || Overlap(cell, area);
        }
    }
    if (!due) {
        return;
    }
    for (const SDL_Rect& area : areas) {
        RepaintCellsUnder(area);
    }
    DrawMarkers();
    paintedStartMarker = marker;
}

void cGrid::RepaintCellsUnder(const SDL_Rect& area)
{
    if (area.w == 0 || area.h == 0) {
        return;
    }
    const int last = n - 1;
    const int left = std::max(0, area.x / CELL_PIXELS);
    const int top = std::max(0, area.y / CELL_PIXELS);
    const int right = std::min(last, (area.x + area.w - 1) / CELL_PIXELS);
    const int bottom = std::min(last, (area.y + area.h - 1) / CELL_PIXELS);
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            At(x, y).PaintLook(gridSurface.get(), paintedLook[x * n + y]);
            repainted.push_back(MakeRect(CELL_PIXELS * x, CELL_PIXELS * y, CELL_PIXELS, CELL_PIXELS));
        }
    }
}

void cGrid::DrawMarkers()
{
    SDL_Surface* target = gridSurface.get();
    const int marker = StartMarker();
    if (marker == 1) {
        ApplySurface(markerDown.get(), target, 2, 0);
    } else if (marker == 2) {
        ApplySurface(markerRight.get(), target, 2, 2);
    }
    int exitCorner = CELL_PIXELS * n - 8;
    ApplySurface(markerRight.get(), target, exitCorner, exitCorner);
}
