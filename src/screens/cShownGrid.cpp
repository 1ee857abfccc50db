/*
 * Keeps a maze's picture in a surface at grid scale and, for a factor above 1, a second, enlarged
 * copy. Update repaints changed cells in the first, scales just those into the second and reports
 * them as window damage; Draw then copies whichever surface applies.
 */
#include "screens/cShownGrid.h"

#include <algorithm>

#include "gfx/CellLook.h"
#include "app/Display.h"
#include "gfx/cDamage.h"
#include "screens/ScreenLayout.h"

namespace {
constexpr layout::Rect kMazeArea = layout::MAZE_AREA;  // below the window's control strip
static_assert(kMazeArea.w == kMazeArea.h, "the maze area is square");
}  // namespace

cShownGrid::Placement cShownGrid::BelowControlStrip(int n)
{
    // Whole-number division: 15 cells of 10 pixels give 500 / 150 = 3, so 450 pixels are used; 60
    // cells give 0, raised to 1 below.
    const int factor = n > 0 ? kMazeArea.w / (CELL_PIXELS * n) : 1;
    return {kMazeArea.x, kMazeArea.y, std::max(factor, 1)};
}

cShownGrid::cShownGrid(const cGrid& grid, const cGridMarkers& markers, Placement place)
    : view(grid, markers),
      place(place),
      gridSurface(CreateScreenLikeSurface(CELL_PIXELS * grid.Size(), CELL_PIXELS * grid.Size()))
{
    if (this->place.factor > 1) {
        enlarged.reset(CreateScreenLikeSurface(kMazeArea.w, kMazeArea.h));
        if (enlarged) {
            FillWhite(enlarged.get());  // where an enlarged grid does not reach
        } else {
            // Without the second surface the grid is shown unenlarged, and Update and Draw both
            // follow this factor.
            this->place.factor = 1;
        }
    }
}

void cShownGrid::ForgetDrawn()
{
    view.ForgetDrawn();
}

void cShownGrid::Update(bool showRoute)
{
    for (const SDL_Rect& cell : view.Paint(gridSurface.get(), showRoute)) {
        if (place.factor > 1) {
            ScaleRect(gridSurface.get(), enlarged.get(), place.factor, cell);
        }
        gDamage.Add(MakeRect(place.x + cell.x * place.factor, place.y + cell.y * place.factor,
                             cell.w * place.factor, cell.h * place.factor));
    }
}

void cShownGrid::Draw()
{
    SDL_Surface* drawing = gridSurface.get();
    if (drawing == nullptr) {
        return;
    }
    ApplySurface(place.factor > 1 ? enlarged.get() : drawing, gScreen, place.x, place.y);
}
