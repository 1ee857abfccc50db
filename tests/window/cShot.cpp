/*
 * Keeps the window's pixels row by row in one vector and answers questions about rectangles of
 * them. The area questions read through At(), so an area may reach past the edges without a bad
 * index.
 */
#include "cShot.h"

#include <fstream>

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

cShot::cShot(int width, int height, std::vector<Rgb> pixels)
    : width(width), height(height), pixels(std::move(pixels))
{
}

Rgb cShot::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return BLACK;
    }
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

bool cShot::AllOf(Area area, Rgb colour) const
{
    // An area without pixels gives 0 == 0 and so counts as having the colour.
    return Count(area, colour) == area.w * area.h;
}

int cShot::Count(Area area, Rgb colour) const
{
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            count += At(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

bool cShot::SameIn(const cShot& other, Area area) const
{
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (At(x, y) != other.At(x, y)) {
                return false;
            }
        }
    }
    return true;
}

bool cShot::SavePpm(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (const Rgb& p : pixels) {
        // Binary PPM wants three bytes a pixel, so the channels must lie within 0 to 255.
        out.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
    }
    // A stream keeps its failure state, so this one check also covers a failed opening.
    return static_cast<bool>(out);
}
