/*
 * Renders a caption with SDL_ttf in its normal and its hover colour and keeps the place and both
 * colours of each visible pixel that is not background. Comparing with a shot then needs no SDL:
 * it walks that list and looks at the same window positions. If the font cannot be opened or the
 * text cannot be rendered, the list stays empty, and the caption counts as neither shown nor
 * blank.
 */
#include "cCaption.h"

#include <cstdlib>
#include <memory>

#include "SDL.h"
#include "SDL_ttf.h"

namespace {

constexpr SDL_Color NORMAL_TEXT = {0, 0, 0, 0};
constexpr SDL_Color HOVER_TEXT = {180, 180, 180, 0};
constexpr SDL_Color BOX = {255, 255, 255, 0};
// Ink at least this dark (of 255 palette steps) counts as a solid part of a letter.
constexpr int SOLID_INK = 200;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct FontClose {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using SurfaceHolder = std::unique_ptr<SDL_Surface, SurfaceFree>;

Rgb PaletteColour(SDL_Surface* surface, Uint8 index)
{
    const SDL_Color& c = surface->format->palette->colors[index];
    return {c.r, c.g, c.b};
}

bool Inside(Area area, int x, int y)
{
    return x >= area.x && y >= area.y && x < area.x + area.w && y < area.y + area.h;
}

}  // namespace

cCaption::cCaption(const std::string& fontFile, const std::string& caption, int pointSize, int x,
                   int y, Anchor anchor, Area visible)
    : text(caption)
{
    std::unique_ptr<TTF_Font, FontClose> font(TTF_OpenFont(fontFile.c_str(), pointSize));
    if (!font) {
        return;
    }
    // Shaded rendering gives 8-bit surfaces: index 0 is the box, higher indexes darker ink.
    SurfaceHolder normal(TTF_RenderText_Shaded(font.get(), caption.c_str(), NORMAL_TEXT, BOX));
    SurfaceHolder hover(TTF_RenderText_Shaded(font.get(), caption.c_str(), HOVER_TEXT, BOX));
    if (!normal || !hover) {
        return;
    }
    // With RIGHT_EDGE, x 600 and a width of 80, the caption starts at 520.
    const int left = anchor == RIGHT_EDGE ? x - normal->w : x;
    const int middleX = left + normal->w / 2;
    const int middleY = y + normal->h / 2;
    long bestDistance = -1;
    SDL_LockSurface(normal.get());
    SDL_LockSurface(hover.get());
    for (int row = 0; row < normal->h; ++row) {
        for (int column = 0; column < normal->w; ++column) {
            const int wx = left + column;
            const int wy = y + row;
            // A row takes pitch bytes, which can be more than its width: with pitch 84, column 2
            // of row 3 is byte 254.
            const Uint8 index = static_cast<const Uint8*>(normal->pixels)[row * normal->pitch + column];
            if (index == 0 || !Inside(visible, wx, wy)) {
                continue;
            }
            const Uint8 hoverIndex = static_cast<const Uint8*>(hover->pixels)[row * hover->pitch + column];
            ink.push_back({wx, wy, PaletteColour(normal.get(), index), PaletteColour(hover.get(), hoverIndex)});
            const long distance = std::labs(wx - middleX) + std::labs(wy - middleY);
            // Faint edge pixels are no click target. A bestDistance of -1 means none was found
            // yet; without solid visible ink, clickX and clickY stay -1.
            if (index >= SOLID_INK && (bestDistance < 0 || distance < bestDistance)) {
                bestDistance = distance;
                clickX = wx;
                clickY = wy;
            }
        }
    }
    SDL_UnlockSurface(hover.get());
    SDL_UnlockSurface(normal.get());
}

cCaption::Look cCaption::LookIn(const cShot& shot) const
{
    if (ink.empty()) {
        return ABSENT;
    }
    // Both looks stay possible until a pixel rules them out, so a mixture of the two ends as
    // ABSENT.
    bool normal = true;
    bool hover = true;
    for (const InkPixel& p : ink) {
        const Rgb seen = shot.At(p.x, p.y);
        normal = normal && seen == p.normal;
        hover = hover && seen == p.hover;
        if (!normal && !hover) {
            return ABSENT;
        }
    }
    return normal ? NORMAL : HOVER;
}

bool cCaption::BlankIn(const cShot& shot) const
{
    for (const InkPixel& p : ink) {
        if (shot.At(p.x, p.y) != WHITE) {
            return false;
        }
    }
    // A caption without ink has nothing to check, so it must not pass as blank.
    return !ink.empty();
}
