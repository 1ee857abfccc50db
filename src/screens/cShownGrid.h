#pragma once
// A maze's grid on the window, as the maze, intro and explanation screens show it: the
// grid's picture kept between passes by its view, enlarged for small mazes, placed on the
// window, with what changed on the window's damage list.
#include <vector>

#include "SDL.h"
#include "gfx/Surface.h"
#include "maze/cGrid.h"
#include "screens/cGridView.h"

class cShownGrid {
public:
    // Where the grid's top-left pixel lands on the window, and its enlargement.
    struct Placement {
        int x, y, factor;
    };
    // The maze screens' place: the maze area below the 50-pixel control strip, enlarged by
    // the largest whole factor that fits its 500 by 500 pixels (5 cells: 10 times, 25 cells:
    // twice).
    static Placement BelowControlStrip(int n);

    // The markers must outlive the shown grid.
    cShownGrid(const cGrid& grid, const cGridMarkers& markers, Placement place);

    // Brings the picture up to date, enlarges what was repainted and lists the changed part
    // of the window as damaged. Once a pass, before the damaged pieces are drawn.
    void Update(bool showRoute);
    // The picture as the last Update left it, on the window (within its clip rectangle):
    // once for every damaged piece of a pass.
    void Draw();
    // The next Update paints every cell and marker again.
    void ForgetDrawn();

    // The grid-sized picture (null when it could not be created) and what the last Update
    // painted into it, in grid pixels.
    SDL_Surface* Picture() const { return gridSurface.get(); }
    const std::vector<SDL_Rect>& Repainted() const { return view.Repainted(); }
    const Placement& Place() const { return place; }

private:
    cGridView view;
    Placement place;
    SurfacePtr gridSurface;
    SurfacePtr enlarged;  // the enlarged picture, for a factor above 1
};
