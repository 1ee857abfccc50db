#include "screens/cGridView.h"

#include <algorithm>

#include "gfx/CellLook.h"
#include "gfx/Display.h"
#include "gfx/cDamage.h"

namespace {
constexpr int kTopStrip = 50;     // the window's control strip above the maze
constexpr int kMazePixels = 500;  // the maze area below it is 500 by 500

SDL_Rect PictureRect(const SDL_Surface* picture, int x, int y)
{
    return picture ? MakeRect(x, y, picture->w, picture->h) : MakeRect(x, y, 0, 0);
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

cGridView::Placement cGridView::BelowControlStrip(int n)
{
    const int factor = n > 0 ? kMazePixels / (CELL_PIXELS * n) : 1;
    return {0, kTopStrip, std::max(factor, 1)};
}

cGridView::cGridView(cGrid& grid, Placement place)
    : grid(grid),
      n(grid.Size()),
      place(place),
      gridSurface(CreateScreenLikeSurface(CELL_PIXELS * n, CELL_PIXELS * n)),
      markerRight(LoadImage("Media/r.png")),
      markerDown(LoadImage("Media/d.png")),
      paintedLook(static_cast<size_t>(n) * n, LOOK_NONE)
{
    if (this->place.factor > 1) {
        enlarged.reset(CreateScreenLikeSurface(kMazePixels, kMazePixels));
        if (enlarged) {
            FillWhite(enlarged.get());  // where an enlarged grid does not reach
        } else {
            this->place.factor = 1;
        }
    }
}

void cGridView::ForgetDrawn()
{
    std::fill(paintedLook.begin(), paintedLook.end(), LOOK_NONE);
    paintedStartMarker = -1;
    paintAll = true;
}

Uint8 cGridView::Look(int x, int y, bool showRoute) const
{
    Uint8 look = grid.IsCurrent(x, y)                ? LOOK_CURRENT
                 : grid.IsReached(x, y) && showRoute ? LOOK_ROUTE
                 : grid.IsVisited(x, y)              ? LOOK_VISITED
                                                     : LOOK_UNVISITED;
    const bool isStart = x == 0 && y == 0;
    const bool isExit = x == n - 1 && y == n - 1;
    if (grid.IsWall(x, y, DIR_UP) && !isStart) {  // the start cell's top is the entrance
        look |= LOOK_STRIP_TOP;
    }
    if (grid.IsWall(x, y, DIR_LEFT)) {
        look |= LOOK_STRIP_LEFT;
    }
    if (grid.IsWall(x, y, DIR_RIGHT) && !isExit) {  // the exit's right is the way out
        look |= LOOK_STRIP_RIGHT;
    }
    if (grid.IsWall(x, y, DIR_DOWN)) {
        look |= LOOK_STRIP_BOTTOM;
    }
    return look;
}

void cGridView::PaintIfChanged(int index, bool showRoute)
{
    const int x = grid.CellX(index);
    const int y = grid.CellY(index);
    const Uint8 look = Look(x, y, showRoute);
    if (look != paintedLook[index]) {
        PaintCellLook(gridSurface.get(), x, y, look);
        paintedLook[index] = look;
        repainted.push_back(MakeRect(CELL_PIXELS * x, CELL_PIXELS * y, CELL_PIXELS, CELL_PIXELS));
    }
}

SDL_Surface* cGridView::Render(bool showRoute)
{
    repainted.clear();
    if (!gridSurface) {
        grid.ForgetChanges();
        return nullptr;
    }
    const int cells = n * n;
    if (paintAll) {
        for (int index = 0; index < cells; ++index) {
            PaintIfChanged(index, showRoute);
        }
        paintAll = false;
    } else {
        for (int index : grid.ChangedCells()) {
            PaintIfChanged(index, showRoute);
        }
        if (showRoute != paintedShowRoute) {
            // Every reached cell changes colour with the route flag.
            for (int index = 0; index < cells; ++index) {
                if (grid.IsReached(grid.CellX(index), grid.CellY(index))) {
                    PaintIfChanged(index, showRoute);
                }
            }
        }
    }
    paintedShowRoute = showRoute;
    grid.ForgetChanges();
    RefreshMarkers();
    return gridSurface.get();
}

int cGridView::StartMarker() const
{
    if (!grid.IsWall(0, 0, DIR_DOWN)) {
        return 1;
    }
    if (!grid.IsWall(0, 0, DIR_RIGHT)) {
        return 2;
    }
    return 0;
}

SDL_Rect cGridView::StartMarkerRect(int marker) const
{
    switch (marker) {
    case 1:
        return PictureRect(markerDown.get(), 2, 0);
    case 2:
        return PictureRect(markerRight.get(), 2, 2);
    default:
        return MakeRect(0, 0, 0, 0);
    }
}

SDL_Rect cGridView::ExitMarkerRect() const
{
    const int exitCorner = CELL_PIXELS * n - 8;
    return PictureRect(markerRight.get(), exitCorner, exitCorner);
}

void cGridView::RefreshMarkers()
{
    // A marker is blended over the cells under it, so when one of those cells was painted
    // again, or the start marker changes, all cells under the markers are painted afresh
    // and both markers drawn over them, in the order of a full drawing.
    const int marker = StartMarker();
    const SDL_Rect areas[] = {StartMarkerRect(paintedStartMarker), StartMarkerRect(marker), ExitMarkerRect()};
    bool due = marker != paintedStartMarker;
    for (const SDL_Rect& cell : repainted) {
        for (const SDL_Rect& area : areas) {
            due = due || Overlap(cell, area);
        }
    }
    if (!due) {
        return;
    }
    for (const SDL_Rect& area : areas) {
        RepaintCellsUnder(area);
    }
    DrawMarkers();
    paintedStartMarker = marker;
}

void cGridView::RepaintCellsUnder(const SDL_Rect& area)
{
    if (area.w == 0 || area.h == 0) {
        return;
    }
    const int last = n - 1;
    const int left = std::max(0, area.x / CELL_PIXELS);
    const int top = std::max(0, area.y / CELL_PIXELS);
    const int right = std::min(last, (area.x + area.w - 1) / CELL_PIXELS);
    const int bottom = std::min(last, (area.y + area.h - 1) / CELL_PIXELS);
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            PaintCellLook(gridSurface.get(), x, y, paintedLook[grid.CellIndex(x, y)]);
            repainted.push_back(MakeRect(CELL_PIXELS * x, CELL_PIXELS * y, CELL_PIXELS, CELL_PIXELS));
        }
    }
}

void cGridView::DrawMarkers()
{
    SDL_Surface* target = gridSurface.get();
    const int marker = StartMarker();
    if (marker == 1) {
        ApplySurface(markerDown.get(), target, 2, 0);
    } else if (marker == 2) {
        ApplySurface(markerRight.get(), target, 2, 2);
    }
    const int exitCorner = CELL_PIXELS * n - 8;
    ApplySurface(markerRight.get(), target, exitCorner, exitCorner);
}

void cGridView::Update(bool showRoute)
{
    SDL_Surface* drawing = Render(showRoute);
    if (drawing == nullptr) {
        return;
    }
    for (const SDL_Rect& cell : repainted) {
        if (place.factor > 1) {
            ScaleRect(drawing, enlarged.get(), place.factor, cell);
        }
        gDamage.Add(MakeRect(place.x + cell.x * place.factor, place.y + cell.y * place.factor,
                             cell.w * place.factor, cell.h * place.factor));
    }
}

void cGridView::Draw()
{
    SDL_Surface* drawing = gridSurface.get();
    if (drawing == nullptr) {
        return;
    }
    ApplySurface(place.factor > 1 ? enlarged.get() : drawing, gScreen, place.x, place.y);
}
