#include "gfx/cButton.h"

#include "app/Display.h"
#include "gfx/cDamage.h"

namespace {
constexpr int RIGHT_EDGE = 470;  // where right-aligned captions end
constexpr SDL_Color NORMAL_COLOR = {0, 0, 0, 0};
constexpr SDL_Color HOVER_COLOR = {180, 180, 180, 0};
constexpr SDL_Color BOX_COLOR = {255, 255, 255, 0};
}  // namespace

cButton::cButton(const std::string& caption, int x, int y, bool alignRight, TTF_Font* font)
    : text(caption),
      normalText(TTF_RenderText_Shaded(font, caption.c_str(), NORMAL_COLOR, BOX_COLOR)),
      hoverText(TTF_RenderText_Shaded(font, caption.c_str(), HOVER_COLOR, BOX_COLOR))
{
    // A caption that did not render (an empty one) leaves a button of no size that
    // draws nothing and never reacts.
    int width = normalText ? normalText->w : 0;
    int height = normalText ? normalText->h : 0;
    rect.x = static_cast<Sint16>(alignRight ? RIGHT_EDGE - width : x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(width);
    rect.h = static_cast<Uint16>(height);
}

int cButton::Update(int mouseX, int mouseY, Uint8 mouseButtons)
{
    int state = BTN_IDLE;
    if (normalText && PointInRect(mouseX, mouseY, rect)) {
        state = (mouseButtons & SDL_BUTTON(SDL_BUTTON_LEFT)) ? BTN_PRESSED : BTN_HOVER;
    }
    SetMouseState(state);
    return mouseState;
}

void cButton::SetMouseState(int state)
{
    // Only the hover look differs from the others.
    if ((state == BTN_HOVER) != (mouseState == BTN_HOVER)) {
        gDamage.Add(rect);
    }
    mouseState = state;
}

void cButton::Draw()
{
    SDL_Surface* look = mouseState == BTN_HOVER ? hoverText.get() : normalText.get();
    if (look != nullptr) {
        ApplySurface(look, gScreen, rect.x, rect.y);
    }
}
