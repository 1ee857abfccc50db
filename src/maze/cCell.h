#pragma once
// One cell of the maze grid: its own top and left walls, the build and search marks,
// and the link the search leaves behind.

class cCell {
public:
    cCell(int x, int y) : x(x), y(y) {}

    bool HasWallTop() const { return wallTop; }
    bool HasWallLeft() const { return wallLeft; }
    void SetWallTop(bool present) { wallTop = present; }
    void SetWallLeft(bool present) { wallLeft = present; }

    bool IsVisited() const { return visited; }
    void SetVisited() { visited = true; }
    bool IsCurrent() const { return current; }
    void SetCurrent(bool value) { current = value; }
    bool IsReached() const { return reached; }
    void SetReached(bool value) { reached = value; }

    int PreviousX() const { return prevX; }
    int PreviousY() const { return prevY; }
    void SetPrevious(int px, int py)
    {
        prevX = px;
        prevY = py;
    }

    int X() const { return x; }
    int Y() const { return y; }

private:
    bool wallTop = true;
    bool wallLeft = true;
    bool visited = false;
    bool current = false;
    bool reached = false;
    int prevX = 0;  // (0, 0) until the search links the cell: a trace always ends at the start
    int prevY = 0;
    int x;
    int y;
};
