#include "app/Display.h"

SDL_Surface* gScreen = nullptr;

TTF_Font* gFont60 = nullptr;
TTF_Font* gFont50 = nullptr;
TTF_Font* gFont40 = nullptr;
TTF_Font* gFont230 = nullptr;
TTF_Font* gFont100 = nullptr;
TTF_Font* gFont80 = nullptr;

const SDL_Color gTextColor = {0, 0, 0, 0};
const SDL_Color gBackColor = {255, 255, 255, 0};
