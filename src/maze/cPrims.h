#pragma once
// Prim's generator ("Prim's"): grows the maze from the start cell, each step joining a
// random unvisited neighbour of a random cell on the maze's edge.
#include <vector>

#include "maze/cMaze.h"

class cPrims : public cMaze {
public:
    explicit cPrims(int size);
    ~cPrims() override;

    int GenerateStep() override;

    const std::vector<CellPos>& GetActive() const { return active; }

private:
    // Visited cells that may still border unvisited ones, in insertion order.
    std::vector<CellPos> active;
};
