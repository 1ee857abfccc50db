#pragma once
// One square check box: a black square with a white interior and, while checked, a
// black mark in the middle. It toggles once per press of the left button over it.
#include "SDL.h"

// Results of cCheckBox::HandleEvent.
constexpr int BOX_UNCHANGED = 0;
constexpr int BOX_CHECKED = 1;    // the box became checked
constexpr int BOX_UNCHECKED = 2;  // the box became unchecked

class cCheckBox {
public:
    cCheckBox(int x, int y, int size, int border, bool checked);

    // Toggles when the left button goes down over the box (far edges included) after a
    // pass in which no mouse button was held at all.
    int HandleEvent(int mouseX, int mouseY, Uint8 mouseButtons);
    void Draw();
    // A change of look marks the box on the window's damage list.
    void SetChecked(bool value);
    bool IsChecked() const { return checked; }
    // The whole box, which also reacts to the mouse.
    SDL_Rect GetRect() const { return outer; }

private:
    SDL_Rect outer;
    SDL_Rect inner;
    SDL_Rect mark;
    bool checked;
    Uint8 prevButtons = 0;
};
