#pragma once
// Hunt-and-kill generator ("Hunt & Kill"): walks into random unvisited neighbours until
// stuck, then scans row by row for the leftmost unvisited cell touching the maze.
#include "maze/cMaze.h"

constexpr int HK_WALK = 1;
constexpr int HK_HUNT = 2;

class cHuntKill : public cMaze {
public:
    explicit cHuntKill(int size);
    ~cHuntKill() override;

    int GenerateStep() override;

    int GetMode() const { return mode; }

private:
    int Walk();
    int Hunt();

    int curX = 0;
    int curY = 0;
    int huntRow = 0;
    int mode = HK_WALK;
    int huntStart = 0;  // every row above it is completely visited
};
