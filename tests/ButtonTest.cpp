// The text button: hit testing with inclusive far edges, press while held, the hover
// look, right alignment, and a caption that does not render.
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "gfx/cButton.h"

namespace {

constexpr Rgb GREY = {180, 180, 180};
// Backdrop colour that the button does not use, so pixels it leaves alone stay recognisable.
constexpr Rgb BLUE = {0, 0, 255};

// A point given relative to the button's rectangle: from its left or right edge
// (x + w) and from its top or bottom edge (y + h).
enum Edge { NEAR_EDGE, FAR_EDGE };
// A row names an edge and an offset instead of a fixed point, because the button's size follows
// from the font. FAR_EDGE with offset 0 is the last coordinate that still hits, with offset 1 the
// first that misses.
struct HitCase {
    const char* name;
    Edge fromX;
    int dx;
    Edge fromY;
    int dy;
    Uint8 buttons;
    int expected;
};

// GoogleTest finds this overload by the argument's type and prints the row's name instead of its
// raw bytes when a case fails.
void PrintTo(const HitCase& c, std::ostream* out)
{
    *out << c.name;
}

class ButtonHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(ButtonHit, UpdateReportsWhereThePointerIs)
{
    const HitCase& c = GetParam();
    cButton button("Terug", 20, 100, false, gFont60);
    SDL_Rect r = button.GetRect();
    ASSERT_EQ(r.x, 20);
    ASSERT_EQ(r.y, 100);
    // With an empty rectangle the near and far edges would coincide and the rows would no longer
    // test different places.
    ASSERT_GT(r.w, 0);
    ASSERT_GT(r.h, 0);
    int x = (c.fromX == NEAR_EDGE ? r.x : r.x + r.w) + c.dx;
    int y = (c.fromY == NEAR_EDGE ? r.y : r.y + r.h) + c.dy;

    EXPECT_EQ(button.Update(x, y, c.buttons), c.expected) << "at (" << x << ", " << y << ")";
    EXPECT_EQ(button.GetMouseState(), c.expected);
}

const HitCase HIT_CASES[] = {
    {"TopLeftCornerHovers", NEAR_EDGE, 0, NEAR_EDGE, 0, 0, BTN_HOVER},
    {"FarCornerHovers", FAR_EDGE, 0, FAR_EDGE, 0, 0, BTN_HOVER},
    {"FarRightEdgeHovers", FAR_EDGE, 0, NEAR_EDGE, 5, 0, BTN_HOVER},
    {"FarBottomEdgeHovers", NEAR_EDGE, 5, FAR_EDGE, 0, 0, BTN_HOVER},
    {"PastRightEdgeIsIdle", FAR_EDGE, 1, NEAR_EDGE, 5, 0, BTN_IDLE},
    {"PastBottomEdgeIsIdle", NEAR_EDGE, 5, FAR_EDGE, 1, 0, BTN_IDLE},
    {"LeftOfButtonIsIdle", NEAR_EDGE, -1, NEAR_EDGE, 5, 0, BTN_IDLE},
    {"AboveButtonIsIdle", NEAR_EDGE, 5, NEAR_EDGE, -1, 0, BTN_IDLE},
    {"LeftHeldInsideIsPressed", NEAR_EDGE, 5, NEAR_EDGE, 5, LEFT, BTN_PRESSED},
    {"LeftHeldOnFarCornerIsPressed", FAR_EDGE, 0, FAR_EDGE, 0, LEFT, BTN_PRESSED},
    {"LeftHeldOutsideIsIdle", FAR_EDGE, 1, FAR_EDGE, 1, LEFT, BTN_IDLE},
    {"RightHeldInsideHovers", NEAR_EDGE, 5, NEAR_EDGE, 5, RIGHT, BTN_HOVER},
    {"MiddleHeldInsideHovers", NEAR_EDGE, 5, NEAR_EDGE, 5, MIDDLE, BTN_HOVER},
    {"LeftAndRightHeldInsideIsPressed", NEAR_EDGE, 5, NEAR_EDGE, 5, LEFT | RIGHT, BTN_PRESSED},
};

// The row's name becomes part of the test's name, so it must be unique within the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ButtonHit, ::testing::ValuesIn(HIT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike a check box, the button keeps no memory of earlier passes: its state follows from the
// current pointer and buttons alone. A press dragged in from outside counts, and holding it
// reports BTN_PRESSED again in each pass.
TEST(Button, PressCountsEveryPassWhileHeldAndNeedsNoRelease)
{
    cButton button("Genereer", 100, 200, false, gFont60);
    SDL_Rect r = button.GetRect();
    int inX = r.x + 10;
    int inY = r.y + 10;
    // With the left edge at 100 the pointer moves between x 110, inside, and x 90, outside, at a
    // constant y of 210.
    int outX = r.x - 10;
    struct Pass {
        int x;
        Uint8 buttons;
        int expected;
    };
    // The press starts outside and is dragged in, stays held, leaves, and comes back released.
    const Pass passes[] = {
        {outX, LEFT, BTN_IDLE},    {inX, LEFT, BTN_PRESSED}, {inX, LEFT, BTN_PRESSED},
        {inX, LEFT, BTN_PRESSED},  {outX, LEFT, BTN_IDLE},   {inX, 0, BTN_HOVER},
        {inX, LEFT, BTN_PRESSED},
    };
    for (size_t i = 0; i < std::size(passes); ++i) {
        EXPECT_EQ(button.Update(passes[i].x, inY, passes[i].buttons), passes[i].expected)
            << "pass " << i;
    }
}

// The colours inside the caption box after a Draw with the button in a given state.
struct LookCase {
    const char* name;
    Uint8 buttons;      // Update with the pointer inside and this mask...
    bool pointerInside;
    int forcedState;    // ...or, when not 0, SetMouseState afterwards
    bool grey;
};

void PrintTo(const LookCase& c, std::ostream* out)
{
    *out << c.name;
}

class ButtonLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(ButtonLook, HoveredCaptionIsGreyOtherwiseBlack)
{
    const LookCase& c = GetParam();
    cButton button("Sluiten", 40, 60, false, gFont60);
    SDL_Rect r = button.GetRect();
    int x = c.pointerInside ? r.x + 5 : r.x - 5;
    button.Update(x, r.y + 5, c.buttons);
    // Runs after Update so that the forced state is the one Draw sees. As 0 means no forcing, the
    // row that forces BTN_IDLE needs that constant to be other than 0.
    if (c.forcedState != 0) {
        button.SetMouseState(c.forcedState);
    }
    FillSurface(gScreen, BLUE);
    button.Draw();

    int black = CountPixels(gScreen, r, BLACK);
    int grey = CountPixels(gScreen, r, GREY);
    // Smoothed edges of grey text on white lie between 180 and 255, so nothing below 180 may
    // occur. Blue has a red part of 0 and would be counted as well, which means the box must also
    // cover the backdrop.
    int darkerThanGrey = CountPixelsWhere(gScreen, r, [](Rgb p) { return p.r < 180; });
    if (c.grey) {
        EXPECT_EQ(black, 0);
        EXPECT_EQ(darkerThanGrey, 0);
        EXPECT_GT(grey, 0);
    } else {
        EXPECT_GT(black, 0);
    }
    // The caption box is white and covers exactly the rectangle.
    EXPECT_EQ(CountPixels(gScreen, r, BLUE), 0);
    EXPECT_EQ(PixelRgb(gScreen, r.x, r.y), WHITE);
    EXPECT_EQ(PixelRgb(gScreen, r.x - 1, r.y), BLUE);
    // The column at x + w stays unpainted although Update still counts it as inside: the area that
    // reacts is one pixel larger than the drawn box to the right and below.
    EXPECT_EQ(PixelRgb(gScreen, r.x + r.w, r.y), BLUE);
    EXPECT_EQ(PixelRgb(gScreen, r.x, r.y + r.h), BLUE);
}

const LookCase LOOK_CASES[] = {
    {"Idle", 0, false, 0, false},
    {"Hovered", 0, true, 0, true},
    {"Pressed", LEFT, true, 0, false},
    {"HoverLookSetByHand", 0, false, BTN_HOVER, true},
    {"IdleLookSetByHand", 0, true, BTN_IDLE, false},
};

INSTANTIATE_TEST_SUITE_P(Table, ButtonLook, ::testing::ValuesIn(LOOK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// With right alignment the given x is ignored and the left edge becomes 470 minus the text width:
// a caption 120 pixels wide starts at 350. The given y is kept.
TEST(Button, RightAlignedCaptionEndsAtX470WhateverItsWidth)
{
    for (const char* caption : {"Genereer doolhof", "Algoritme uitleg", "Over Tarvo", "Sluiten", "i"}) {
        for (int givenX : {0, 300}) {
            cButton button(caption, givenX, 428, true, gFont60);
            SDL_Rect r = button.GetRect();
            int width = 0;
            TTF_SizeText(gFont60, caption, &width, nullptr);
            EXPECT_EQ(r.w, width) << caption;
            EXPECT_EQ(r.x + r.w, 470) << caption << " given x " << givenX;
            EXPECT_EQ(r.y, 428);
        }
    }
}

TEST(Button, CaptionThatDoesNotRenderGivesAHarmlessButton)
{
    cButton button("", 50, 60, false, gFont60);
    SDL_Rect r = button.GetRect();
    EXPECT_EQ(r.w, 0);
    EXPECT_EQ(r.h, 0);
    // As far edges are inclusive, a rectangle of 0 by 0 at (50, 60) would still contain that very
    // point; a button without a size must stay idle even there.
    EXPECT_EQ(button.Update(50, 60, LEFT), BTN_IDLE);
    // Forces the hover look so that Draw is tried in a state Update did not give. The 40 by 40
    // area around the given position must keep its 1600 blue pixels.
    button.SetMouseState(BTN_HOVER);
    FillSurface(gScreen, BLUE);
    button.Draw();
    EXPECT_EQ(CountPixels(gScreen, MakeRect(40, 50, 40, 40), BLUE), 40 * 40);
}

}  // namespace
