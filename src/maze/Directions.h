#pragma once
// The four sides of a cell, and the step from a cell to its neighbour on each side.
constexpr int DIR_UP = 1;
constexpr int DIR_RIGHT = 2;
constexpr int DIR_DOWN = 3;
constexpr int DIR_LEFT = 4;

// How x and y change from a cell to its neighbour across one side (y grows downwards).
struct NeighbourStep {
    int dx;
    int dy;
};

constexpr NeighbourStep StepAcross(int direction)
{
    switch (direction) {
    case DIR_UP:
        return {0, -1};
    case DIR_RIGHT:
        return {1, 0};
    case DIR_DOWN:
        return {0, 1};
    case DIR_LEFT:
        return {-1, 0};
    default:
        return {0, 0};
    }
}
