#pragma once
// Whether a maze run ended as it must: solved, with a route from the exit cell back to
// the start cell through open sides only, as short as any route through the maze.
#include <gtest/gtest.h>

#include "maze/cMaze.h"

::testing::AssertionResult SolvedWithShortestRoute(const cMaze& maze);
