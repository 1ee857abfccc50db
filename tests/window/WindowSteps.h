#pragma once
// Steps that several window tests take with the program: reaching the menu or the parameter
// screen, generating a maze of a chosen size and tempo, reading the maze screen's speed boxes
// and how far a maze has grown. The steps report failures to gtest; wrap a call in
// ASSERT_NO_FATAL_FAILURE where the test cannot go on after one.
#include <vector>

#include "cTarvoRun.h"

// The intro screen's live maze has 25 cells a side.
constexpr int INTRO_CELLS = 25;

// How many cells are reached.
int CountReached(const std::vector<bool>& cells);
// Whether every cell reached in `a` is also reached in `b`.
bool Within(const std::vector<bool>& a, const std::vector<bool>& b);

// From the program's start: waits for its window and the intro screen, and clicks on to the
// menu.
void OpenMenu(cTarvoRun& run);
// From the program's start: waits for the intro screen and goes through the menu to the
// parameter screen.
void OpenParams(cTarvoRun& run);
// Chooses size box `size` and tempo box `tempo` on the parameter screen, checks that they
// alone of their groups are checked, and presses "Genereer".
void GenerateMaze(cTarvoRun& run, int size, int tempo);
// The one checked speed box of the maze screen, 1 to 9; 0 when none is, -1 when several are.
int CheckedSpeedBox(const cShot& shot);
