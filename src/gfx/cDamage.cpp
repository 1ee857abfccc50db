#include "gfx/cDamage.h"

#include <algorithm>

#include "app/Display.h"
#include "gfx/Surface.h"

cDamage gDamage;

namespace {

// Beyond this many pieces a list is joined into its bounding box.
constexpr size_t MAX_PIECES = 64;

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
};

Box ToBox(const SDL_Rect& r)
{
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

SDL_Rect ToRect(const Box& b)
{
    return MakeRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
}

bool Holds(const Box& outer, const Box& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right
           && inner.bottom <= outer.bottom;
}

// Side by side or stacked with a whole side in common: their union is a rectangle.
bool JoinsExactly(const Box& a, const Box& b)
{
    const bool sameRows = a.top == b.top && a.bottom == b.bottom;
    const bool sameColumns = a.left == b.left && a.right == b.right;
    return (sameRows && a.right >= b.left && b.right >= a.left)
           || (sameColumns && a.bottom >= b.top && b.bottom >= a.top);
}

Box Union(const Box& a, const Box& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

void AddToRectList(std::vector<SDL_Rect>& list, const SDL_Rect& rect)
{
    Box added = ToBox(rect);
    if (added.right <= added.left || added.bottom <= added.top) {
        return;
    }
    // Joining may make a piece that holds or joins others, so look again after each join.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < list.size(); ++i) {
            const Box present = ToBox(list[i]);
            if (Holds(present, added)) {
                return;
            }
            if (Holds(added, present) || JoinsExactly(present, added)) {
                added = Union(present, added);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
    }
    list.push_back(ToRect(added));
    if (list.size() > MAX_PIECES) {
        Box bounds = ToBox(list.front());
        for (const SDL_Rect& piece : list) {
            bounds = Union(bounds, ToBox(piece));
        }
        list.assign(1, ToRect(bounds));
    }
}

void cDamage::Add(const SDL_Rect& rect)
{
    const Box window = {0, 0, WINDOW_WIDTH, WINDOW_HEIGHT};
    const Box wanted = ToBox(rect);
    const Box inside = {std::max(wanted.left, window.left), std::max(wanted.top, window.top),
                        std::min(wanted.right, window.right), std::min(wanted.bottom, window.bottom)};
    if (inside.right > inside.left && inside.bottom > inside.top) {
        AddToRectList(toRedraw, ToRect(inside));
    }
}

void cDamage::AddWindow()
{
    Add(MakeRect(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT));
}

void cDamage::Redraw(const std::function<void()>& drawScene)
{
    // Taken out of the list first: anything marked while the scene is drawn waits for the
    // next pass instead of changing the list under the loop.
    std::vector<SDL_Rect> pieces;
    pieces.swap(toRedraw);
    if (gScreen == nullptr || pieces.empty()) {
        return;
    }
    for (const SDL_Rect& piece : pieces) {
        SDL_SetClipRect(gScreen, &piece);
        FillWhite(gScreen);  // fills the clip rectangle only
        drawScene();
        AddToRectList(toPresent, piece);
    }
    SDL_SetClipRect(gScreen, nullptr);
}

bool cDamage::Present(Uint32 now)
{
    if (toPresent.empty() || TimeUntilPresent(now) > 0 || gScreen == nullptr) {
        return false;
    }
    SDL_UpdateRects(gScreen, static_cast<int>(toPresent.size()), toPresent.data());
    lastPresented.swap(toPresent);
    toPresent.clear();
    lastPresentTime = now;
    presentedBefore = true;
    return true;
}

Uint32 cDamage::TimeUntilPresent(Uint32 now) const
{
    if (toPresent.empty()) {
        return NOTHING_DUE;
    }
    const Uint32 since = now - lastPresentTime;  // unsigned: the clock's wrap is harmless
    if (!presentedBefore || since >= PRESENT_INTERVAL_MS) {
        return 0;
    }
    return PRESENT_INTERVAL_MS - since;
}

void cDamage::Reset()
{
    toRedraw.clear();
    toPresent.clear();
    lastPresented.clear();
    presentedBefore = false;
}
