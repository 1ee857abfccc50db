#pragma once
// The picture of a maze's grid, owned by the screen that shows it. It keeps the picture
// between passes and repaints only the cells the grid lists as changed (and, when the
// route flag changes, the reached cells), with the start and exit markers over them; it
// enlarges small mazes, places the picture on the window and marks what changed on the
// window's damage list.
#include <vector>

#include "SDL.h"
#include "gfx/Surface.h"
#include "maze/cGrid.h"

class cGridView {
public:
    // Where the grid's top-left pixel lands on the window, and its enlargement.
    struct Placement {
        int x, y, factor;
    };
    // The maze screens' place: below the 50-pixel control strip, enlarged by the largest
    // whole factor that fits the 500 by 500 area (5 cells: 10 times, 25 cells: twice).
    static Placement BelowControlStrip(int n);

    cGridView(cGrid& grid, Placement place);
    cGridView(const cGridView&) = delete;
    cGridView& operator=(const cGridView&) = delete;

    // Brings the grid-sized picture up to date and answers it (still owned by the view;
    // null when it could not be created). Repainted() lists what this call painted, in
    // grid pixels.
    SDL_Surface* Render(bool showRoute);
    const std::vector<SDL_Rect>& Repainted() const { return repainted; }
    // The picture as the last Render left it.
    SDL_Surface* Picture() const { return gridSurface.get(); }

    // Render, then the enlargement of what was repainted, and the changed part of the
    // window on the damage list.
    void Update(bool showRoute);
    // The picture as the last Update left it, on the window (within its clip rectangle).
    // Drawn once for every damaged piece of a pass: the screen brings the picture up to date
    // once before that (its NoteChanges), not for every piece.
    void Draw();
    // The next Render paints every cell and marker again.
    void ForgetDrawn();

    const Placement& Place() const { return place; }

private:
    Uint8 Look(int x, int y, bool showRoute) const;
    void PaintIfChanged(int index, bool showRoute);
    // Which start marker the walls call for: 0 none, 1 the down arrow, 2 the right arrow.
    int StartMarker() const;
    SDL_Rect StartMarkerRect(int marker) const;
    SDL_Rect ExitMarkerRect() const;
    void RefreshMarkers();
    void RepaintCellsUnder(const SDL_Rect& area);
    void DrawMarkers();

    cGrid& grid;
    int n;
    Placement place;
    SurfacePtr gridSurface;
    SurfacePtr enlarged;  // the enlarged picture, for a factor above 1
    SurfacePtr markerRight;
    SurfacePtr markerDown;

    // What the picture shows: each cell's look when it was last painted (LOOK_NONE before
    // that), the route flag it was painted with and the start marker drawn.
    std::vector<Uint8> paintedLook;
    bool paintedShowRoute = true;
    int paintedStartMarker = -1;  // -1: the markers are still to be drawn
    bool paintAll = true;
    std::vector<SDL_Rect> repainted;
};
