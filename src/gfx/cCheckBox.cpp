#include "gfx/cCheckBox.h"

#include "app/Display.h"
#include "gfx/Surface.h"
#include "gfx/cDamage.h"

namespace {
// A square inset from (x, y, size) by `inset` on every side.
SDL_Rect InsetSquare(int x, int y, int size, int inset)
{
    SDL_Rect square;
    square.x = static_cast<Sint16>(x + inset);
    square.y = static_cast<Sint16>(y + inset);
    square.w = static_cast<Uint16>(size - 2 * inset);
    square.h = square.w;
    return square;
}
}  // namespace

cCheckBox::cCheckBox(int x, int y, int size, int border, bool checked)
    : outer(InsetSquare(x, y, size, 0)),
      inner(InsetSquare(x, y, size, border)),
      mark(InsetSquare(x, y, size, 2 * border)),
      checked(checked)
{
}

int cCheckBox::HandleEvent(int mouseX, int mouseY, Uint8 mouseButtons)
{
    bool wasChecked = checked;
    bool leftDown = (mouseButtons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
    if (PointInRect(mouseX, mouseY, outer) && prevButtons == 0 && leftDown) {
        SetChecked(!checked);
    }
    prevButtons = mouseButtons;
    if (checked == wasChecked) {
        return BOX_UNCHANGED;
    }
    return checked ? BOX_CHECKED : BOX_UNCHECKED;
}

void cCheckBox::SetChecked(bool value)
{
    if (value != checked) {
        gDamage.Add(outer);
    }
    checked = value;
}

void cCheckBox::Draw()
{
    // FillRect works on copies: SDL clips the rectangle it is given to the clip rectangle.
    FillRect(gScreen, outer, 0, 0, 0);
    FillRect(gScreen, inner, 255, 255, 255);
    if (checked) {
        FillRect(gScreen, mark, 0, 0, 0);
    }
}
