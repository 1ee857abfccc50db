#pragma once
// One of the program's pictures, loaded by the test from the same file, to tell whether
// the window shows it where the layout puts it. The program blends each picture's
// transparent parts with the white it draws on; the comparison does the same.
#include <string>
#include <vector>

#include "cShot.h"

class cPicture {
public:
    explicit cPicture(const std::string& file);

    bool Loaded() const { return width > 0; }

    // Whether the picture, its top-left corner at (x, y), is what the shot shows inside
    // `compared` (window pixels; where other things are drawn over it, leave it out).
    bool ShownIn(const cShot& shot, int x, int y, Area compared) const;

private:
    int width = 0;
    int height = 0;
    std::vector<Rgb> onWhite;  // each pixel blended with white by its alpha
};
