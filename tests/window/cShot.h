#pragma once
// The pixels of the program's window at one moment, read from the X server.
#include <ostream>
#include <string>
#include <vector>

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

constexpr Rgb BLACK = {0, 0, 0};
constexpr Rgb WHITE = {255, 255, 255};

// A rectangle of window pixels: x, y of the top-left corner, width and height.
struct Area {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class cShot {
public:
    cShot() = default;
    cShot(int width, int height, std::vector<Rgb> pixels);

    bool Empty() const { return pixels.empty(); }
    int Width() const { return width; }
    int Height() const { return height; }
    // Colour at (x, y); black outside the picture, so that no probe passes by accident.
    Rgb At(int x, int y) const;

    // Whether every pixel of the area has the colour.
    bool AllOf(Area area, Rgb colour) const;
    // How many pixels of the area have the colour.
    int Count(Area area, Rgb colour) const;
    // Whether the area holds the same pixels in both shots.
    bool SameIn(const cShot& other, Area area) const;

    // Writes the shot as a binary PPM picture, for looking at a failure.
    bool SavePpm(const std::string& path) const;

private:
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};
