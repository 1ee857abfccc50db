#pragma once
// What changed on the window: the one list that widgets, mazes and screens add rectangles
// to when their look changes, and that the end of every pass reads. A pass redraws only
// those rectangles (the whole scene, clipped to each, so the result equals a full redraw)
// and presents only what it redrew, at most once per display refresh.
#include <functional>
#include <vector>

#include "SDL.h"
#include "app/Ticks.h"

// Presents come at least this far apart (one refresh of a 60 Hz display); changes in
// between wait and go out together.
constexpr Uint32 PRESENT_INTERVAL_MS = 16;

class cDamage {
public:
    // Marks a rectangle of the window (clipped to it) to be redrawn and presented.
    void Add(const SDL_Rect& rect);
    // Marks the whole window.
    void AddWindow();
    bool RedrawPending() const { return !toRedraw.empty(); }

    // Redraws every marked rectangle: clips the window to it, fills it white and calls
    // drawScene, which draws the whole scene in its fixed order.
    void Redraw(const std::function<void()>& drawScene);
    // Presents what was redrawn when the last present is at least PRESENT_INTERVAL_MS
    // old (by the clock value now); answers whether it presented.
    bool Present(Uint32 now);
    // Milliseconds until held-back changes may be presented; NOTHING_DUE without any.
    Uint32 TimeUntilPresent(Uint32 now) const;

    // Forgets everything marked and drawn; the next present is not held back.
    void Reset();
    // The rectangles of the last present, for tests.
    const std::vector<SDL_Rect>& LastPresented() const { return lastPresented; }

private:
    std::vector<SDL_Rect> toRedraw;
    std::vector<SDL_Rect> toPresent;
    std::vector<SDL_Rect> lastPresented;
    Uint32 lastPresentTime = 0;
    bool presentedBefore = false;
};

// The window's list.
extern cDamage gDamage;

// Adds rect to the list: dropped when an entry holds it, joined with an entry it touches
// along a whole side, and replacing the entries it holds. Many scattered rectangles are
// joined into their bounding box, which costs less to draw than hundreds of pieces.
void AddToRectList(std::vector<SDL_Rect>& list, const SDL_Rect& rect);
