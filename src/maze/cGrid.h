#pragma once
// The square board of cells on which a maze is carved and searched, and its drawing: ten
// pixels a cell on a surface of its own, with the markers of the way in and the way out.
#include <vector>

#include "SDL.h"
#include "gfx/InRange.h"
#include "gfx/Surface.h"
#include "maze/Directions.h"
#include "maze/cCell.h"

constexpr int CELL_PIXELS = 10;

// A pixel of the grid's picture, or a cell of the grid.
struct GridSpot {
    int x, y;
};

class cGrid {
public:
    // Builds n by n walled cells, loads the two marker pictures and makes the drawing
    // surface in the window's format (null without a window: then nothing is drawn).
    explicit cGrid(int n);
    // Frees the cells, then the drawing surface and the two markers.
    ~cGrid();
    cGrid(const cGrid&) = delete;
    cGrid& operator=(const cGrid&) = delete;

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

    // Brings gridSurface up to date and answers it (still the grid's): the whole grid as
    // painting every cell and then the markers gives, with the reached cells pink only when
    // showRoute. Only the cells whose look changed since the last Render are painted again,
    // and Painted() tells which part of the surface that was.
    SDL_Surface* Render(bool showRoute);
    // What the last Render painted, in grid pixels.
    const std::vector<SDL_Rect>& Painted() const { return painted; }
    // The next Render paints every cell and both markers again, as the first one does.
    void RepaintAll();

    // The marker pictures' corners in the grid's picture (the way on from the start, down or
    // right; the way out of the exit, right), for whoever looks for them.
    static GridSpot StartDownSpot() { return {2, 0}; }
    static GridSpot StartRightSpot() { return {2, 2}; }
    GridSpot ExitSpot() const { return {CELL_PIXELS * n - 8, CELL_PIXELS * n - 8}; }

private:
    bool Inside(int x, int y) const;
    cCell& At(int x, int y) { return cells[x][y]; }
    const cCell& At(int x, int y) const { return cells[x][y]; }
    // Where the flag of one side of a cell is stored: the cell and which of its two flags.
    struct WallFlag {
        int x, y;
        bool top;
    };
    // False for a border side or an unknown direction.
    bool FindWallFlag(int x, int y, int direction, WallFlag& flag) const;
    // Notes that the look of cell (x, y) may have changed, for the next Render.
    void Touch(int x, int y);
    template <class Change>
    void ForEveryCell(Change change);

    // Drawing: the cells whose look may have changed, each painted again (by its own Paint,
    // against the look it last painted) only when it did.
    void PaintIfChanged(const cCell& cell, bool showRoute);
    void PaintChangedCells(bool showRoute);
    // Which start marker the walls call for: 0 none, 1 the down arrow, 2 the right arrow.
    int StartMarker() const;
    struct MarkerSpot {
        SDL_Surface* picture;  // null: no marker
        int x, y;
        SDL_Rect Area() const;
    };
    MarkerSpot StartSpot(int marker) const;
    MarkerSpot ExitMarkerSpot() const;
    void RefreshMarkers();
    void RepaintCellsUnder(const SDL_Rect& area);

    int n;
    SurfacePtr gridSurface;  // the grid's drawing, 10n by 10n pixels
    SurfacePtr markerRight;  // "Media/r.png"
    SurfacePtr markerDown;   // "Media/d.png"
    std::vector<std::vector<cCell>> cells;  // column x at index x; cell (x, y) at index y in it

    // What gridSurface shows: each cell's look when it was last painted (LOOK_NONE before
    // that; cCell::Paint compares with it and keeps it), the route flag and the start marker
    // it was painted with; the cells touched since the last Render, each once.
    std::vector<std::vector<Uint8>> paintedLook;
    std::vector<std::vector<bool>> touched;
    std::vector<GridSpot> touchedCells;
    bool paintedShowRoute = true;
    int paintedStartMarker = -1;  // -1: the markers are still to be drawn
    bool paintAll = true;
    std::vector<SDL_Rect> painted;
};
