#include "maze/cGrid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/Random.h"

cGrid::cGrid(int size) : n(size < 0 ? 0 : size)
{
    cells.reserve(static_cast<size_t>(n) * n);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            cells.emplace_back(x, y);
        }
    }
}

void cGrid::Touch(int x, int y)
{
    if (!Inside(x, y)) {
        return;
    }
    // The log holds a few screens' worth of changes; beyond that the older half goes, and
    // a reader that far behind repaints by comparing every cell, which a view does anyway
    // when it starts.
    const size_t keep = std::max<size_t>(64, 4 * cells.size());
    if (changeLog.size() >= keep) {
        const size_t dropped = changeLog.size() / 2;
        changeLog.erase(changeLog.begin(), changeLog.begin() + static_cast<std::ptrdiff_t>(dropped));
        logStart += dropped;
    }
    changeLog.push_back(CellIndex(x, y));
}

cGrid::Changes cGrid::ChangesSince(ChangeCursor cursor) const
{
    const int* first = changeLog.data();
    const int* last = first + changeLog.size();
    if (cursor < logStart) {
        return {true, first, last};
    }
    const ChangeCursor unread = ChangesEnd() - std::min(cursor, ChangesEnd());
    return {false, last - unread, last};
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
    // The wall is a side of the cells on both of its sides.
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
// The sides in the order the neighbour tests look at them: left, right, up, down.
constexpr int kTestOrder[4] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};
// Candidate order of RandomNeighbour: up, down, left, right.
constexpr int kCandidateOrder[4] = {DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT};
}  // namespace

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
