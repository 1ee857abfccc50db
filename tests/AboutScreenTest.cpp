// The about screen: its picture under the "Terug" button, which leads back to the menu.
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "gfx/cButton.h"
#include "screens/gsAbout.h"

namespace {

// Differs from the white caption box and the black text, so a single pixel tells which of them was
// drawn last.
constexpr Rgb PICTURE_COLOUR = {30, 60, 90};

SDL_Rect BackRect()
{
    return CaptionRect(layout::PAGE_BACK);
}

TEST(AboutScreen, TerugRequestsTheMenuOnlyWhilePressed)
{
    cTempWorkDir workDir;
    cManagerGuard guard(GS_ABOUT);
    gsAbout about;
    Point back = VisibleCentre(BackRect());
    // Each row gives x, y, the buttons held and the expected request: hovering over the button is
    // not enough, nor is the left button elsewhere.
    ExpectRequests(about, guard, {
        {back.x, back.y, 0, GS_NONE},
        {250, 200, LEFT, GS_NONE},
        {back.x, back.y, LEFT, GS_MENU},
    });
}

TEST(AboutScreen, RenderDrawsThePictureThenTheButton)
{
    for (bool withPicture : {true, false}) {
        cTempWorkDir workDir;
        if (withPicture) {
            workDir.WritePicture("over.png", WINDOW_WIDTH, WINDOW_HEIGHT, PICTURE_COLOUR);
        }
        cManagerGuard guard(GS_ABOUT);
        gsAbout about;
        RunLogic(about, 0, 0, 0);
        about.Render();

        Rgb background = withPicture ? PICTURE_COLOUR : WHITE;
        SDL_Rect back = BackRect();
        EXPECT_EQ(PixelRgb(gScreen, 0, 0), background) << "picture " << withPicture;
        EXPECT_EQ(PixelRgb(gScreen, 499, 300), background);
        // One pixel left of the caption box the background shows, while the box's own corner is
        // white. Only the round with a picture proves the drawing order, since without one the
        // background is white too.
        EXPECT_EQ(PixelRgb(gScreen, back.x - 1, back.y), background);
        EXPECT_EQ(PixelRgb(gScreen, back.x, back.y), WHITE) << "the caption box lies over the picture";
        EXPECT_GT(CountPixels(gScreen, back, BLACK), 0);
    }
}

}  // namespace
