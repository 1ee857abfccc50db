#pragma once
// A caption as the program draws it: the text rendered by SDL_ttf in the program's font at
// its point size, black (or grey while the pointer rests on a button) on white, placed at
// its place in the layout. Lets a test see whether the caption is on screen, in which look,
// and where to click to hit it.
#include <string>
#include <vector>

#include "cShot.h"

class cCaption {
public:
    enum Look { ABSENT, NORMAL, HOVER };
    // Whether `x` is the caption's left edge or the x at which it ends.
    enum Anchor { LEFT_EDGE, RIGHT_EDGE };

    // Only the part inside `visible` is compared: where the program draws over a caption
    // (a maze below y 50, black bars), the caption cannot be seen.
    cCaption(const std::string& fontFile, const std::string& text, int pointSize, int x, int y,
             Anchor anchor, Area visible);

    bool Rendered() const { return !ink.empty(); }
    const std::string& Text() const { return text; }

    // NORMAL or HOVER when every visible ink pixel has that look's colour, else ABSENT.
    Look LookIn(const cShot& shot) const;
    bool ShownIn(const cShot& shot) const { return LookIn(shot) != ABSENT; }
    // True when nothing is drawn where the caption's ink would be: all white there.
    bool BlankIn(const cShot& shot) const;

    // A pixel of the caption's ink near the middle of its visible part: where a user
    // clicks to press it.
    int ClickX() const { return clickX; }
    int ClickY() const { return clickY; }

private:
    struct InkPixel {
        int x;
        int y;
        Rgb normal;
        Rgb hover;
    };

    std::string text;
    std::vector<InkPixel> ink;  // visible pixels that are not the white background
    int clickX = -1;
    int clickY = -1;
};
