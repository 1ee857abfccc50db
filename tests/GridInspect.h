#pragma once
// Read-only views of a maze grid that the maze tests compare against what they expect.
#include <set>
#include <utility>
#include <vector>

#include "maze/Generators.h"
#include "maze/cGrid.h"
#include "maze/cMaze.h"

using Cell = CellPos;
using CellPair = std::pair<Cell, Cell>;

std::set<Cell> CurrentCells(const cGrid& g);
std::set<Cell> VisitedCells(const cGrid& g);
std::set<Cell> ReachedCells(const cGrid& g);
// The two cells of an inner side, smaller first.
CellPair Between(Cell a, Cell b);
// Inner sides that are open, each once, named by its two cells.
std::set<CellPair> OpenWalls(const cGrid& g);
// The open sides of a new maze of the generator, cells a side, built to its end from the
// random stream as it stands (a failure when it does not finish).
std::set<CellPair> FinishedMazeWalls(const cGeneratorEntry& generator, int cells);
// Distances from the start cell through open sides, found independently; -1 where unreachable.
std::vector<std::vector<int>> Distances(const cGrid& g);
