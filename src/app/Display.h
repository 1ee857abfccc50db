#pragma once
// Process-wide display objects shared by every widget and screen: the display surface, the
// fonts (one font file at six point sizes) and the label colours.
#include "SDL.h"
#include "SDL_ttf.h"

extern SDL_Surface* gScreen;

extern TTF_Font* gFont60;
extern TTF_Font* gFont50;
extern TTF_Font* gFont40;
extern TTF_Font* gFont230;
extern TTF_Font* gFont100;
extern TTF_Font* gFont80;

extern const SDL_Color gTextColor;  // black label text
extern const SDL_Color gBackColor;  // on an opaque white box

// The window and the one font file.
constexpr int WINDOW_WIDTH = 500;
constexpr int WINDOW_HEIGHT = 550;
constexpr int WINDOW_BPP = 32;
constexpr const char* FONT_FILE = "Media/db_quarz_mix.ttf";

// Rectangles of the window (what changed, what the page's canvas shows, where a control
// is): the part of rect inside the window (where none, an empty rectangle, with no width or
// no height, on the window's edge nearest to it), and the smallest rectangle holding both
// (an empty one holds nothing).
SDL_Rect InWindow(const SDL_Rect& rect);
SDL_Rect RectUnion(const SDL_Rect& a, const SDL_Rect& b);
