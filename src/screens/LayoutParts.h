#pragma once
// The screens' buttons, labels, check boxes, pictures and bars, made and drawn at the
// places their layout (ScreenLayout.h) gives.
#include "SDL.h"
#include "SDL_ttf.h"
#include "gfx/Surface.h"
#include "gfx/cButton.h"
#include "gfx/cCheckBoxGroup.h"
#include "screens/ScreenLayout.h"

// The program's font at one of the point sizes it opens; null for any other size.
TTF_Font* LayoutFont(int pointSize);

cButton CaptionButton(const layout::Caption& caption);
// The caption's text as a label: black on an opaque white box; null when it did not render.
SurfacePtr RenderCaption(const layout::Caption& caption);
// The left edge of a label rendered from the caption (a right-aligned one ends at its x).
int LabelLeft(const SDL_Surface* label, const layout::Caption& caption);
void DrawLabel(SDL_Surface* label, const layout::Caption& caption);

// The group's boxes, box 1 checked.
cCheckBoxGroup BoxGroupOf(const layout::BoxGroup& group);

SDL_Rect ToSdlRect(const layout::Rect& rect);
void DrawPicture(SDL_Surface* picture, layout::Spot spot);
void FillBlack(const SDL_Rect& rect);
