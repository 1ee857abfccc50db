#pragma once
// The four sides of a cell.
constexpr int DIR_UP = 1;
constexpr int DIR_RIGHT = 2;
constexpr int DIR_DOWN = 3;
constexpr int DIR_LEFT = 4;
