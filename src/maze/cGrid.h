#pragma once
// The square board of cells on which a maze is carved and searched, and its drawing.
#include <vector>

#include "SDL.h"
#include "gfx/Surface.h"
#include "maze/Directions.h"
#include "maze/cCell.h"

constexpr int CELL_PIXELS = 10;

class cGrid {
public:
    explicit cGrid(int n);

    int Size() const { return n; }

    // Walls. SetWall answers 1 for a border side (left unchanged), else 0.
    int SetWall(int x, int y, int direction, bool present);
    bool IsWall(int x, int y, int direction) const;
    // 0 done, 1 a cell outside the grid, 2 the same cell, 3 not side by side.
    int SetWallBetween(int x1, int y1, int x2, int y2, bool present);

    void SetVisited(int x, int y);
    bool IsVisited(int x, int y) const;
    bool RowHasUnvisited(int y) const;
    bool HasUnvisitedNeighbour(int x, int y) const;
    bool HasVisitedNeighbour(int x, int y) const;
    // Picks, with one random value, a neighbour whose visited mark equals `visited`
    // (candidates listed up, down, left, right). Without a candidate it answers the cell
    // itself and draws nothing.
    void RandomNeighbour(int x, int y, bool visited, int& outX, int& outY) const;

    void SetCurrent(int x, int y);
    void SetRowCurrent(int y);
    void ClearAllCurrent();
    bool IsCurrent(int x, int y) const;

    void SetReached(int x, int y);
    void ClearReached(int x, int y);
    bool IsReached(int x, int y) const;
    void SetAllReached();
    void ToggleAllReached();

    void SetPrevious(int x, int y, int px, int py);
    int PreviousX(int x, int y) const;
    int PreviousY(int x, int y) const;

    // Brings the grid's picture up to date and answers its surface (still owned by the
    // grid; null when the surface could not be created). The picture is kept between
    // calls: only the cells whose look changed are painted again, and the markers over
    // them. Repainted() lists what this call painted, in grid pixels.
    SDL_Surface* Render(bool showRoute);
    const std::vector<SDL_Rect>& Repainted() const { return repainted; }
    // The picture as the last Render left it.
    SDL_Surface* Picture() const { return gridSurface.get(); }
    // The next Render paints every cell and marker again.
    void ForgetPainted();

private:
    bool Inside(int x, int y) const;
    cCell& At(int x, int y) { return cells[x * n + y]; }
    const cCell& At(int x, int y) const { return cells[x * n + y]; }
    // Where the flag of one side of a cell is stored: the cell and which of its two flags.
    struct WallFlag {
        int x, y;
        bool top;
    };
    // False for a border side or an unknown direction.
    bool FindWallFlag(int x, int y, int direction, WallFlag& flag) const;
    // Notes that the look of cell (x, y) may have changed.
    void Touch(int x, int y);
    void TouchAll();
    void PaintTouchedCells(bool showRoute);
    // Which start marker the walls call for: 0 none, 1 the down arrow, 2 the right arrow.
    int StartMarker() const;
    SDL_Rect StartMarkerRect(int marker) const;
    SDL_Rect ExitMarkerRect() const;
    void RefreshMarkers();
    void RepaintCellsUnder(const SDL_Rect& area);
    void DrawMarkers();

    int n;
    SurfacePtr gridSurface;
    SurfacePtr markerRight;
    SurfacePtr markerDown;
    std::vector<cCell> cells;  // column by column: cell (x, y) at x * n + y

    // What the picture shows: each cell's look when it was last painted (NOT_PAINTED
    // before that), the route flag it was painted with and the start marker drawn.
    std::vector<Uint8> paintedLook;
    bool paintedShowRoute = true;
    int paintedStartMarker = -1;  // -1: the markers are still to be drawn
    // Cells whose state changed since the last Render, each listed once.
    std::vector<int> touched;
    std::vector<bool> isTouched;
    std::vector<SDL_Rect> repainted;
};
