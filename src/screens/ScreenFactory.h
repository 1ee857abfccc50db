#pragma once
// Builds the screen object for a state id; the state manager owns the result.
#include <string>
#include <vector>

#include "app/cGameState.h"

// GS_INTRO to GS_ABOUT build their screens; any other id builds the intro screen.
cGameState* CreateScreen(int id);
// The ids of every screen the program has, in id order.
std::vector<int> ScreenStates();
// The screen built for state id, told as JSON for keyboard and screen-reader users (see
// screens/cScreenDescription.h); a screen of no such id (a test's stand-in, the state after
// GS_EXIT) is told as one without name, picture or controls.
std::string DescribeScreen(int id, const cGameState& screen);
// Asks the screen built for state id for one step of its paused maze (gsMaze::RequestStep);
// any other screen, or a screen of no such id, ignores it.
void RequestScreenStep(int id, cGameState& screen);
