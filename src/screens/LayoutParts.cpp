/*
 * Turns the layout's plain captions, spots and rectangles into buttons, rendered labels and
 * drawing on gScreen. Fonts, colours and the screen surface are globals read at each call, so they
 * must be set up first. RenderCaption makes a label and DrawLabel places it, which needs the same
 * caption for both.
 */
#include "screens/LayoutParts.h"

#include "app/Display.h"

// A caption in a new point size needs a case here.
TTF_Font* LayoutFont(int pointSize)
{
    switch (pointSize) {
    case 40: return gFont40;
    case 50: return gFont50;
    case 60: return gFont60;
    case 80: return gFont80;
    case 100: return gFont100;
    case 230: return gFont230;
    default: return nullptr;
    }
}

cButton CaptionButton(const layout::Caption& caption)
{
    return cButton(caption.text, caption.x, caption.y, caption.rightAligned, LayoutFont(caption.pointSize));
}

SurfacePtr RenderCaption(const layout::Caption& caption)
{
    return SurfacePtr(TTF_RenderText_Shaded(LayoutFont(caption.pointSize), caption.text, gTextColor, gBackColor));
}

int LabelLeft(const SDL_Surface* label, const layout::Caption& caption)
{
    // A null label counts as width 0; a right-aligned caption at x 470 with a label 120 wide
    // starts at 350.
    const int width = label ? label->w : 0;
    return caption.rightAligned ? caption.x - width : caption.x;
}

void DrawLabel(SDL_Surface* label, const layout::Caption& caption)
{
    ApplySurface(label, gScreen, LabelLeft(label, caption), caption.y);
}

cCheckBoxGroup BoxGroupOf(const layout::BoxGroup& group)
{
    return cCheckBoxGroup(group.x, group.y, group.spacing, group.horizontal, group.count, layout::BOX_SIZE,
                          layout::BOX_BORDER);
}

SDL_Rect ToSdlRect(const layout::Rect& rect)
{
    return MakeRect(rect.x, rect.y, rect.w, rect.h);
}

void DrawPicture(SDL_Surface* picture, layout::Spot spot)
{
    ApplySurface(picture, gScreen, spot.x, spot.y);
}

void FillBlack(const SDL_Rect& rect)
{
    FillRect(gScreen, rect, 0, 0, 0);
}
