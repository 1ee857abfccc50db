#pragma once
// The square board of cells on which a maze is carved and searched. It knows nothing of
// how it is shown: it notes which cells changed, for whatever view shows it.
#include <cstdint>
#include <vector>

#include "gfx/InRange.h"
#include "maze/Directions.h"
#include "maze/cCell.h"

class cGrid {
public:
    explicit cGrid(int n);

    int Size() const { return n; }

    // Walls. SetWall answers 1 for a border side (left unchanged), else 0.
    int SetWall(int x, int y, int direction, bool present);
    bool IsWall(int x, int y, int direction) const;
    // 0 done, 1 a cell outside the grid, 2 the same cell, 3 not side by side.
    int SetWallBetween(int x1, int y1, int x2, int y2, bool present);

    void SetVisited(int x, int y);
    bool IsVisited(int x, int y) const;
    bool RowHasUnvisited(int y) const;
    bool HasUnvisitedNeighbour(int x, int y) const;
    bool HasVisitedNeighbour(int x, int y) const;
    // Picks, with one random value, a neighbour whose visited mark equals `visited`
    // (candidates listed up, down, left, right). Without a candidate it answers the cell
    // itself and draws nothing.
    void RandomNeighbour(int x, int y, bool visited, int& outX, int& outY) const;

    void SetCurrent(int x, int y);
    void SetRowCurrent(int y);
    void ClearAllCurrent();
    bool IsCurrent(int x, int y) const;

    void SetReached(int x, int y);
    void ClearReached(int x, int y);
    bool IsReached(int x, int y) const;
    void SetAllReached();
    void ToggleAllReached();

    void SetPrevious(int x, int y, int px, int py);
    int PreviousX(int x, int y) const;
    int PreviousY(int x, int y) const;

    // Where cell (x, y) stands in the grid's column-by-column order: the index the list of
    // changed cells names it by, and by which a picture of the grid can keep one entry a cell.
    int CellIndex(int x, int y) const { return x * n + y; }
    int CellX(int index) const { return index / n; }
    int CellY(int index) const { return index % n; }

    // Which cells changed, for any number of readers, none of which changes the grid: every
    // change of a cell's state (walls, marks) appends the cell's CellIndex to a log, and each
    // reader keeps its own cursor, the serial number of the first change it has not read.
    // The log keeps the newest changes only; a reader whose cursor is older is told to take
    // every cell as changed.
    using ChangeCursor = std::uint64_t;
    struct Changes {
        bool everyCell;  // the log no longer reaches back to the cursor
        const int* first;
        const int* last;
        const int* begin() const { return first; }
        const int* end() const { return last; }
    };
    // The cursor after the newest change: a reader that has read up to now keeps this.
    ChangeCursor ChangesEnd() const { return logStart + changeLog.size(); }
    // The cells changed from the cursor on, each at least once, oldest first; valid until the
    // grid changes again.
    Changes ChangesSince(ChangeCursor cursor) const;

private:
    bool Inside(int x, int y) const;
    cCell& At(int x, int y) { return cells[CellIndex(x, y)]; }
    const cCell& At(int x, int y) const { return cells[CellIndex(x, y)]; }
    // Where the flag of one side of a cell is stored: the cell and which of its two flags.
    struct WallFlag {
        int x, y;
        bool top;
    };
    // False for a border side or an unknown direction.
    bool FindWallFlag(int x, int y, int direction, WallFlag& flag) const;
    // Notes that the state of cell (x, y), or a wall it shows, changed.
    void Touch(int x, int y);

    int n;
    std::vector<cCell> cells;  // column by column: cell (x, y) at CellIndex(x, y)
    std::vector<int> changeLog;  // CellIndex of each change from serial logStart on
    ChangeCursor logStart = 0;
};
