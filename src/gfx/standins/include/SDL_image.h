#ifndef TARVO_STANDIN_SDL_IMAGE_H
#define TARVO_STANDIN_SDL_IMAGE_H
/* The part of SDL_image's interface the program uses, for the Windows and browser
 * builds (and a Linux build with TARVO_STANDINS), which read pictures with the program's
 * own loader (PngImage.c): PNG, and BMP through SDL itself. */
#include "SDL.h"

#ifdef __cplusplus
extern "C" {
#endif

SDL_Surface* IMG_Load(const char* file);

#define IMG_GetError SDL_GetError

#ifdef __cplusplus
}
#endif

#endif
