#pragma once
// Binary-tree generator ("Binair"): visits the cells in reading order and opens, by a
// coin toss, either the left or the top wall of each.
#include "maze/cMaze.h"

class cBinary : public cMaze {
public:
    explicit cBinary(int size);
    ~cBinary() override;

    int GenerateStep() override;

private:
    int curX = 0;  // the cell the next step handles
    int curY = 0;
};
