#ifndef TARVO_STANDIN_SDL_TTF_H
#define TARVO_STANDIN_SDL_TTF_H
/* The part of SDL_ttf's interface the program and its tests use, for the Windows and browser
 * builds (and a Linux build with TARVO_STANDINS), which draw text with the program's own
 * FreeType renderer (cTextFont). */
#include "SDL.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TarvoTextFont TTF_Font;

int TTF_Init(void);
int TTF_WasInit(void);
void TTF_Quit(void);
TTF_Font* TTF_OpenFont(const char* file, int ptsize);
void TTF_CloseFont(TTF_Font* font);
int TTF_SizeText(TTF_Font* font, const char* text, int* w, int* h);
SDL_Surface* TTF_RenderText_Shaded(TTF_Font* font, const char* text, SDL_Color fg, SDL_Color bg);

#define TTF_GetError SDL_GetError

#ifdef __cplusplus
}
#endif

#endif
