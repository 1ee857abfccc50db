#pragma once
// PNG pictures read with libpng into SDL surfaces of the formats SDL_image gives them: the
// picture loader (include/SDL_image.h) of the Windows and browser builds, and of a Linux
// build with TARVO_STANDINS. Written in C: libpng reports errors by jumping out of the
// reader, which must cross no C++ frames.
#include "SDL.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Whether the stream starts with the PNG signature; the stream is left where it was. */
int StandinIsPng(SDL_RWops* source);

/* The picture, or NULL (with SDL's error set) when the data is no complete PNG. */
SDL_Surface* StandinLoadPng(SDL_RWops* source);

#ifdef __cplusplus
}
#endif
