/*
 * Paints a maze grid into a surface incrementally. Paint reads the grid's changes since its
 * cursor, compares each candidate cell's look with the one last painted, and repaints those that
 * differ. RefreshMarkers then runs on the resulting list of rectangles, because a repainted cell
 * may have wiped part of a marker. The looks, route flag and start marker remembered here describe
 * one particular picture, so they hold only while that picture is left untouched.
 */
#include "screens/cGridView.h"

#include <algorithm>

#include "gfx/CellLook.h"

namespace {

constexpr const char* RIGHT_MARKER_FILE = "Media/r.png";
constexpr const char* DOWN_MARKER_FILE = "Media/d.png";

// Strict comparisons: rectangles that merely share an edge do not overlap.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect CellRect(int x, int y)
{
    return MakeRect(CELL_PIXELS * x, CELL_PIXELS * y, CELL_PIXELS, CELL_PIXELS);
}

}  // namespace

cGridMarkers cGridMarkers::Load()
{
    cGridMarkers markers;
    markers.right.reset(LoadImage(RIGHT_MARKER_FILE));
    markers.down.reset(LoadImage(DOWN_MARKER_FILE));
    return markers;
}

cGridMarkers cGridMarkers::LoadFor(const SDL_PixelFormat& format)
{
    cGridMarkers markers;
    markers.right.reset(LoadImageFor(RIGHT_MARKER_FILE, format));
    markers.down.reset(LoadImageFor(DOWN_MARKER_FILE, format));
    return markers;
}

SDL_Rect cGridView::MarkerSpot::Area() const
{
    return picture ? MakeRect(x, y, picture->w, picture->h) : MakeRect(x, y, 0, 0);
}

// Grid and markers are kept by reference and must outlive the view. The size is read once, so
// paintedLook fits only a grid that keeps it.
cGridView::cGridView(const cGrid& grid, const cGridMarkers& markers)
    : grid(grid), markers(markers), n(grid.Size()), paintedLook(static_cast<size_t>(n) * n, LOOK_NONE)
{
}

void cGridView::ForgetDrawn()
{
    std::fill(paintedLook.begin(), paintedLook.end(), LOOK_NONE);
    // StartMarker returns 0 to 2, so -1 always differs and forces the markers to be drawn.
    paintedStartMarker = -1;
    paintAll = true;
}

Uint8 cGridView::Look(int x, int y, bool showRoute) const
{
    // The first match wins: the current cell hides the route colour, and a reached cell with the
    // route switched off falls through to visited or unvisited.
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

void cGridView::PaintIfChanged(SDL_Surface* picture, int index, bool showRoute)
{
    const int x = grid.CellX(index);
    const int y = grid.CellY(index);
    const Uint8 look = Look(x, y, showRoute);
    // A cell met twice in one pass is painted once, because the stored look already matches the
    // second time.
    if (look != paintedLook[index]) {
        PaintCellLook(picture, x, y, look);
        paintedLook[index] = look;
        repainted.push_back(CellRect(x, y));
    }
}

void cGridView::PaintChangedCells(SDL_Surface* picture, bool showRoute)
{
    // Fetch the changes before moving the cursor; the other way round, they would be passed over.
    const cGrid::Changes changes = grid.ChangesSince(readUpTo);
    readUpTo = grid.ChangesEnd();
    const int cells = n * n;
    if (paintAll || changes.everyCell) {
        // Comparing every cell's look with what it shows repaints exactly what changed.
        for (int index = 0; index < cells; ++index) {
            PaintIfChanged(picture, index, showRoute);
        }
        paintAll = false;
        // The route pass below is not needed here, as every cell was just compared using the new
        // flag.
        return;
    }
    for (int index : changes) {
        PaintIfChanged(picture, index, showRoute);
    }
    if (showRoute != paintedShowRoute) {
        // Every reached cell changes colour with the route flag.
        for (int index = 0; index < cells; ++index) {
            if (grid.IsReached(grid.CellX(index), grid.CellY(index))) {
                PaintIfChanged(picture, index, showRoute);
            }
        }
    }
}

const std::vector<SDL_Rect>& cGridView::Paint(SDL_Surface* picture, bool showRoute)
{
    repainted.clear();
    if (picture == nullptr) {
        // Changes passed over here are not replayed, so once a picture has been painted, call
        // ForgetDrawn before painting again after a null one.
        readUpTo = grid.ChangesEnd();
        return repainted;
    }
    PaintChangedCells(picture, showRoute);
    // Set only after the cells are painted, since PaintChangedCells compares the new flag with the
    // previous one.
    paintedShowRoute = showRoute;
    RefreshMarkers(picture);
    return repainted;
}

// Down is tested first, so a start cell open both ways gets marker 1.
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

cGridView::MarkerSpot cGridView::StartSpot(int marker) const
{
    switch (marker) {
    case 1:
        return {markers.down.get(), 2, 0};  // over the entrance gap at the start cell's top
    case 2:
        return {markers.right.get(), 2, 2};  // in the start cell
    default:
        return {nullptr, 0, 0};
    }
}

cGridView::MarkerSpot cGridView::ExitSpot() const
{
    // The marker's top-left corner lies 8 pixels in from the picture's right and bottom edges.
    const int exitCorner = CELL_PIXELS * n - 8;
    return {markers.right.get(), exitCorner, exitCorner};
}

void cGridView::RefreshMarkers(SDL_Surface* picture)
{
    // A marker is blended over the cells under it, so when one of those cells was painted
    // again, or the start marker changes, all cells under the markers are painted afresh
    // and both markers drawn over them, in the order of a full drawing.
    const int marker = StartMarker();
    const MarkerSpot drawn = StartSpot(marker);
    const MarkerSpot exit = ExitSpot();
    // The old start marker's area is included so that its cells are repainted and it disappears.
    // For -1 or 0 the area is empty at the origin and overlaps no cell.
    const SDL_Rect areas[] = {StartSpot(paintedStartMarker).Area(), drawn.Area(), exit.Area()};
    bool due = marker != paintedStartMarker;
    for (const SDL_Rect& cell : repainted) {
        for (const SDL_Rect& area : areas) {
            due = due || Overlap(cell, area);
        }
    }
    if (!due) {
        return;
    }
    // Repaint under all areas before drawing either marker, or a later cell could cover a marker
    // just drawn. Areas sharing a cell list it more than once in repainted.
    for (const SDL_Rect& area : areas) {
        RepaintCellsUnder(picture, area);
    }
    for (const MarkerSpot& spot : {drawn, exit}) {
        if (spot.picture != nullptr) {
            ApplySurface(spot.picture, picture, spot.x, spot.y);
        }
    }
    paintedStartMarker = marker;
}

void cGridView::RepaintCellsUnder(SDL_Surface* picture, const SDL_Rect& area)
{
    if (area.w == 0 || area.h == 0) {
        return;
    }
    const int last = n - 1;
    const int left = std::max(0, area.x / CELL_PIXELS);
    const int top = std::max(0, area.y / CELL_PIXELS);
    // The -1 gives the last pixel covered: with cells of 10 pixels, an area at x 2 and 8 wide ends
    // at pixel 9, in cell 0, where 10 / 10 would add cell 1.
    const int right = std::min(last, (area.x + area.w - 1) / CELL_PIXELS);
    const int bottom = std::min(last, (area.y + area.h - 1) / CELL_PIXELS);
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            // The stored look is current, because PaintChangedCells has already run in this Paint.
            PaintCellLook(picture, x, y, paintedLook[grid.CellIndex(x, y)]);
            repainted.push_back(CellRect(x, y));
        }
    }
}
