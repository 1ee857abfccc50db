#include "gfx/cDamage.h"

#include <cstddef>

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

}  // namespace

void AddToRectList(std::vector<SDL_Rect>& list, const SDL_Rect& rect)
{
    if (rect.w == 0 || rect.h == 0) {
        return;
    }
    SDL_Rect added = rect;
    // Joining may make a piece that holds or joins others, so look again after each join.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < list.size(); ++i) {
            const Box present = ToBox(list[i]);
            const Box box = ToBox(added);
            if (Holds(present, box)) {
                return;
            }
            if (Holds(box, present) || JoinsExactly(present, box)) {
                added = RectUnion(list[i], added);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
    }
    list.push_back(added);
    if (list.size() > MAX_PIECES) {
        SDL_Rect bounds = list.front();
        for (const SDL_Rect& piece : list) {
            bounds = RectUnion(bounds, piece);
        }
        list.assign(1, bounds);
    }
}

void cDamage::Add(const SDL_Rect& rect)
{
    AddToRectList(toRedraw, InWindow(rect));  // a rectangle outside the window adds nothing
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
