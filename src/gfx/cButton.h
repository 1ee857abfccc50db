#pragma once
// A one-line text button: black caption on a white box, grey while the pointer rests on
// it, pressed for as long as the left button is held over it. A change of look marks the
// caption box on the window's damage list.
#include <string>

#include "SDL.h"
#include "SDL_ttf.h"
#include "gfx/Surface.h"

constexpr int BTN_IDLE = 1;     // pointer not over the button
constexpr int BTN_HOVER = 2;    // pointer over it, left button up
constexpr int BTN_PRESSED = 3;  // pointer over it, left button held

class cButton {
public:
    // With alignRight the caption ends at x 470 and x is ignored.
    cButton(const std::string& caption, int x, int y, bool alignRight, TTF_Font* font);

    // Tests the pointer against the caption box (far edges included) and remembers the result.
    int Update(int mouseX, int mouseY, Uint8 mouseButtons);
    // Grey caption while hovered, black otherwise (a pressed button looks normal).
    void Draw();
    int GetMouseState() const { return mouseState; }
    // Holds a look until the next Update.
    void SetMouseState(int state);
    SDL_Rect GetRect() const { return rect; }
    const std::string& GetCaption() const { return text; }

private:
    SDL_Rect rect;
    std::string text;
    int mouseState = BTN_IDLE;
    SurfacePtr normalText;
    SurfacePtr hoverText;
};
