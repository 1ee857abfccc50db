/*
 * Holds the display globals, null until start-up fills them, and computes rectangles as int edges,
 * narrowing to SDL's 16-bit fields only in the last step.
 */
#include "app/Display.h"

#include <algorithm>

SDL_Surface* gScreen = nullptr;

TTF_Font* gFont60 = nullptr;
TTF_Font* gFont50 = nullptr;
TTF_Font* gFont40 = nullptr;
TTF_Font* gFont230 = nullptr;
TTF_Font* gFont100 = nullptr;
TTF_Font* gFont80 = nullptr;

const SDL_Color gTextColor = {0, 0, 0, 0};
const SDL_Color gBackColor = {255, 255, 255, 0};

namespace {
SDL_Rect FromEdges(int left, int top, int right, int bottom)
{
    return {static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
            static_cast<Uint16>(bottom - top)};
}
}  // namespace

SDL_Rect InWindow(const SDL_Rect& rect)
{
    const int left = std::clamp<int>(rect.x, 0, WINDOW_WIDTH);
    const int top = std::clamp<int>(rect.y, 0, WINDOW_HEIGHT);
    // Clamping from left instead of 0 keeps the width from going negative: x 510 with w 20 gives
    // left 500, right 500, width 0.
    const int right = std::clamp<int>(rect.x + rect.w, left, WINDOW_WIDTH);
    const int bottom = std::clamp<int>(rect.y + rect.h, top, WINDOW_HEIGHT);
    return FromEdges(left, top, right, bottom);
}

SDL_Rect RectUnion(const SDL_Rect& a, const SDL_Rect& b)
{
    // Without these two checks, an empty rectangle's position would still stretch the union
    // towards it.
    if (a.w == 0 || a.h == 0) {
        return b;
    }
    if (b.w == 0 || b.h == 0) {
        return a;
    }
    return FromEdges(std::min<int>(a.x, b.x), std::min<int>(a.y, b.y), std::max(a.x + a.w, b.x + b.w),
                     std::max(a.y + a.h, b.y + b.h));
}
