#pragma once
// Ids of the program's screens, as passed to cStateManager::RequestState.

constexpr int GS_NONE = 0;  // no request pending
constexpr int GS_INTRO = 1;
constexpr int GS_MENU = 2;
constexpr int GS_PARAMS = 3;
constexpr int GS_MAZE = 4;
constexpr int GS_HOWTO = 5;
constexpr int GS_ABOUT = 6;
constexpr int GS_EXIT = 7;  // no screen: the main loop ends
