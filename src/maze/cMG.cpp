/*
 * Builds a maze by putting walls into an emptied grid, working from a list of candidate sides that
 * at first touch the border. A step draws from the list, lets CanGrow test the side's ends and the
 * sides around it and drop what is stuck, puts up the wall and offers the sides that meet it. A
 * step that starts with an empty list hands the maze to the search.
 */
#include "maze/cMG.h"

#include "app/Random.h"

namespace {

// Two cells in one row have an upright wall between them: (2, 3, 3, 3) runs from post (3, 3) down
// to (3, 4).
bool IsUpright(const cSegment& s)
{
    return s.y1 == s.y2;
}

// The two posts (lattice corners) a segment runs between.
void Ends(const cSegment& s, int& ax, int& ay, int& bx, int& by)
{
    if (IsUpright(s)) {  // from post (x+1, y) down to (x+1, y+1)
        ax = s.x1 + 1;
        ay = s.y1;
        bx = s.x1 + 1;
        by = s.y1 + 1;
    } else {  // from post (x, y+1) right to (x+1, y+1)
        ax = s.x1;
        ay = s.y1 + 1;
        bx = s.x1 + 1;
        by = s.y1 + 1;
    }
}

// The four segments that meet at an inner post: above, below, left, right of it.
void SegmentsAtPost(int X, int Y, cSegment out[4])
{
    // Post (X, Y) is the top left corner of cell (X, Y), so post (1, 1) gives (0, 0, 1, 0) above
    // it and (0, 0, 0, 1) to its left.
    out[0] = {X - 1, Y - 1, X, Y - 1};
    out[1] = {X - 1, Y, X, Y};
    out[2] = {X - 1, Y - 1, X - 1, Y};
    out[3] = {X, Y - 1, X, Y};
}

}  // namespace

cMG::cMG(int size) : cMaze(size), gridSize(size)
{
    cGrid& grid = Grid();
    const int n = grid.Size();
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            // Up and left cover each inner side once, since a cell's right or bottom side is its
            // neighbour's left or top.
            grid.SetWall(x, y, DIR_UP, false);  // border sides refuse: only the border stands
            grid.SetWall(x, y, DIR_LEFT, false);
            grid.SetVisited(x, y);
        }
    }
    if (n == 1) {
        return;
    }
    // Each side listed here and below has one end on the border: 4(n - 1) in all, 8 for n = 3.
    for (int i = 0; i + 1 < n; ++i) {
        candidates.push_back({i, 0, i + 1, 0});
        candidates.push_back({i, n - 1, i + 1, n - 1});
    }
    for (int i = 0; i + 1 < n; ++i) {
        candidates.push_back({0, i, 0, i + 1});
        candidates.push_back({n - 1, i, n - 1, i + 1});
    }
}

cMG::~cMG()
{
    ReleaseMaze();
}

bool cMG::IsPresent(const cSegment& s) const
{
    return GetGrid().IsWall(s.x1, s.y1, IsUpright(s) ? DIR_RIGHT : DIR_DOWN);
}

bool cMG::IsOpenEnd(const cSegment& s, int X, int Y) const
{
    if (X <= 0 || Y <= 0 || X >= gridSize || Y >= gridSize) {
        return false;  // the border always counts as wall
    }
    cSegment meeting[4];
    SegmentsAtPost(X, Y, meeting);
    // The segment itself is left out, so its own wall does not change the answer.
    for (const cSegment& other : meeting) {
        if (!(other == s) && IsPresent(other)) {
            return false;
        }
    }
    return true;
}

bool cMG::HasOpenEnd(const cSegment& s) const
{
    int ax, ay, bx, by;
    Ends(s, ax, ay, bx, by);
    return IsOpenEnd(s, ax, ay) || IsOpenEnd(s, bx, by);
}

bool cMG::CanPlace(int x1, int y1, int x2, int y2) const
{
    const cSegment s{x1, y1, x2, y2};
    return !IsPresent(s) && HasOpenEnd(s);
}

bool cMG::CanGrow(int x1, int y1, int x2, int y2)
{
    const cSegment s{x1, y1, x2, y2};
    if (HasOpenEnd(s)) {
        // While s is not up, an open end is enough, because the other sides at that post find it
        // open too. Once s is up it occupies the post for them, so one of them needs an open far
        // end.
        for (const cSegment& other : Neighbours(s)) {
            if (CanPlace(other.x1, other.y1, other.x2, other.y2)) {
                return true;
            }
        }
    }
    RemoveCandidate(x1, y1, x2, y2);
    return false;
}

bool cMG::AddCandidate(int x1, int y1, int x2, int y2)
{
    const cSegment s{x1, y1, x2, y2};
    for (const cSegment& listed : candidates) {
        if (listed == s) {
            return true;
        }
    }
    // Listed before the test, because CanGrow drops a segment by searching the list.
    candidates.push_back(s);
    CanGrow(x1, y1, x2, y2);  // drops it again when it cannot grow
    return false;
}

void cMG::RemoveCandidate(int x1, int y1, int x2, int y2)
{
    const cSegment s{x1, y1, x2, y2};
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
        if (*it == s) {
            candidates.erase(it);
            return;
        }
    }
}

std::vector<cSegment> cMG::Neighbours(const cSegment& s) const
{
    const int n = gridSize;
    const int x = s.x1;
    const int y = s.y1;
    // A side with one end on the border has only the three others at its inner post; the list of
    // six would name cells outside the grid.
    if (!IsUpright(s) && x == 0) {
        return {{0, y, 1, y}, {1, y, 1, y + 1}, {0, y + 1, 1, y + 1}};
    }
    if (!IsUpright(s) && x == n - 1) {
        return {{n - 2, y, n - 1, y}, {n - 2, y, n - 2, y + 1}, {n - 2, y + 1, n - 1, y + 1}};
    }
    if (IsUpright(s) && y == 0) {
        return {{x, 0, x, 1}, {x, 1, x + 1, 1}, {x + 1, 0, x + 1, 1}};
    }
    if (IsUpright(s) && y == n - 1) {
        return {{x, n - 2, x, n - 1}, {x, n - 2, x + 1, n - 2}, {x + 1, n - 2, x + 1, n - 1}};
    }
    if (!IsUpright(s)) {
        return {{x - 1, y, x, y},         {x, y, x + 1, y},         {x - 1, y, x - 1, y + 1},
                {x + 1, y, x + 1, y + 1}, {x - 1, y + 1, x, y + 1}, {x, y + 1, x + 1, y + 1}};
    }
    return {{x, y - 1, x, y},         {x, y, x, y + 1},         {x, y - 1, x + 1, y - 1},
            {x, y + 1, x + 1, y + 1}, {x + 1, y - 1, x + 1, y}, {x + 1, y, x + 1, y + 1}};
}

int cMG::GenerateStep()
{
    cGrid& grid = Grid();
    if (candidates.empty()) {
        FinishGeneration();
        return 0;
    }
    while (!candidates.empty()) {
        // A copy, because CanGrow may erase the entry and AddCandidate may move the vector's
        // storage.
        const cSegment s = candidates[RandomU32() % static_cast<uint32_t>(candidates.size())];
        if (!CanGrow(s.x1, s.y1, s.x2, s.y2)) {
            continue;  // it has been dropped; draw again
        }
        grid.SetWallBetween(s.x1, s.y1, s.x2, s.y2, true);
        grid.ClearAllCurrent();
        grid.SetCurrent(s.x1, s.y1);
        grid.SetCurrent(s.x2, s.y2);
        for (const cSegment& other : Neighbours(s)) {
            if (!IsPresent(other)) {
                AddCandidate(other.x1, other.y1, other.x2, other.y2);
            }
        }
        CanGrow(s.x1, s.y1, s.x2, s.y2);  // stays listed only while it can still grow
        return 0;
    }
    return 0;  // everything drawn was dropped; the next step ends the generation
}
