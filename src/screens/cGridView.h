#pragma once
// The picture of a maze's grid. The view reads the grid and never changes it, so any number
// of views may show one grid: it keeps its own cursor in the grid's log of changes and its
// own memory of what it painted, and repaints only the cells whose look changed (and, when
// the route flag changes, the reached cells), with the start and exit markers over them.
// It paints into a surface it is given and says what it painted; where that picture goes
// is the business of whoever holds it (cShownGrid puts it on the window).
#include <vector>

#include "SDL.h"
#include "gfx/Surface.h"
#include "maze/cGrid.h"

// The two marker pictures: the way on from the start cell (right or down) and the way out
// of the exit cell (right). Loaded once by whoever shows mazes, shared by all its views.
struct cGridMarkers {
    SurfacePtr right;  // "Media/r.png"
    SurfacePtr down;   // "Media/d.png"

    // In the window's format, as every picture of the program.
    static cGridMarkers Load();
    // In the given format, for a picture made without a window.
    static cGridMarkers LoadFor(const SDL_PixelFormat& format);
};

class cGridView {
public:
    cGridView(const cGrid& grid, const cGridMarkers& markers);
    cGridView(const cGridView&) = delete;
    cGridView& operator=(const cGridView&) = delete;

    // Brings `picture` (CELL_PIXELS * n square) up to date with the grid and answers what this
    // call painted, in picture pixels. The picture must be the one the previous Paint
    // painted, unchanged since, until ForgetDrawn; nothing is painted into a null picture.
    const std::vector<SDL_Rect>& Paint(SDL_Surface* picture, bool showRoute);
    const std::vector<SDL_Rect>& Repainted() const { return repainted; }
    // The next Paint paints every cell and marker again.
    void ForgetDrawn();

private:
    // One marker: which picture, where its top-left corner lands in the grid's picture.
    struct MarkerSpot {
        SDL_Surface* picture;  // null: no marker
        int x, y;
        SDL_Rect Area() const;
    };

    Uint8 Look(int x, int y, bool showRoute) const;
    void PaintIfChanged(SDL_Surface* picture, int index, bool showRoute);
    void PaintChangedCells(SDL_Surface* picture, bool showRoute);
    // Which start marker the walls call for: 0 none, 1 the down arrow, 2 the right arrow.
    int StartMarker() const;
    MarkerSpot StartSpot(int marker) const;
    MarkerSpot ExitSpot() const;
    void RefreshMarkers(SDL_Surface* picture);
    void RepaintCellsUnder(SDL_Surface* picture, const SDL_Rect& area);

    const cGrid& grid;
    const cGridMarkers& markers;
    int n;
    cGrid::ChangeCursor readUpTo = 0;

    // What the picture shows: each cell's look when it was last painted (LOOK_NONE before
    // that), the route flag it was painted with and the start marker drawn.
    std::vector<Uint8> paintedLook;
    bool paintedShowRoute = true;
    int paintedStartMarker = -1;  // -1: the markers are still to be drawn
    bool paintAll = true;
    std::vector<SDL_Rect> repainted;
};
