#pragma once
// low <= value < high: a coordinate inside a grid, a window or a rectangle.
inline bool InRange(int value, int low, int high)
{
    return low <= value && value < high;
}
