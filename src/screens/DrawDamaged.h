#pragma once
// The one way every screen's Render brings the window up to date: only what changed in look
// is drawn again (the whole window when the screen is new or was uncovered), and presented
// at most once per display refresh.
#include <functional>

#include "app/cGameState.h"

// noteChanges(wholeWindow) lists on the damage list what changed in look since the last
// pass (widgets list their own) and brings retained pictures up to date; with wholeWindow
// they are to be drawn from scratch. drawScene draws the whole scene in the screen's fixed
// order; it is called once for each damaged piece, the window clipped to it and filled white.
void DrawDamaged(cGameState& screen, const std::function<void(bool wholeWindow)>& noteChanges,
                 const std::function<void()>& drawScene);
