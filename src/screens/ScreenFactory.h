#pragma once
// Builds the screen object for a state id; the state manager owns the result.
#include <vector>

#include "app/cGameState.h"

// GS_INTRO to GS_ABOUT build their screens; any other id builds the intro screen.
cGameState* CreateScreen(int id);
// The ids of every screen the program has, in id order.
std::vector<int> ScreenStates();
