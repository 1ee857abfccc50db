// A single check box: toggling once per press of the left button over it, and its look.
#include <gtest/gtest.h>

#include <vector>

#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "gfx/cCheckBox.h"

namespace {


// The box under test covers x 100..120 and y 200..220 (size 20, far edges included).
constexpr int BOX_X = 100;
constexpr int BOX_Y = 200;

// The mouse as one pass sees it; a sequence of these plays a press, a drag or a release.
struct Snapshot {
    int x;
    int y;
    Uint8 buttons;
};
constexpr Snapshot IN_UP = {110, 210, 0};
constexpr Snapshot IN_LEFT = {110, 210, LEFT};
constexpr Snapshot IN_RIGHT = {110, 210, RIGHT};
constexpr Snapshot IN_MIDDLE = {110, 210, MIDDLE};
constexpr Snapshot IN_LEFT_RIGHT = {110, 210, LEFT | RIGHT};
constexpr Snapshot OUT_UP = {50, 50, 0};
constexpr Snapshot OUT_LEFT = {50, 50, LEFT};

// Passes and results belong together by index. Rows write 0 for a pass without a change, which the
// test compares with BOX_UNCHANGED, so the two must be equal.
struct PassCase {
    const char* name;
    bool checkedAtStart;
    std::vector<Snapshot> passes;
    std::vector<int> results;  // HandleEvent's result in each pass
};

void PrintTo(const PassCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckBoxPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(CheckBoxPasses, TogglesOnlyWhenTheLeftButtonGoesDownOverIt)
{
    const PassCase& c = GetParam();
    ASSERT_EQ(c.passes.size(), c.results.size());
    cCheckBox box(BOX_X, BOX_Y, 20, 2, c.checkedAtStart);
    bool checked = c.checkedAtStart;
    for (size_t i = 0; i < c.passes.size(); ++i) {
        const Snapshot& s = c.passes[i];
        EXPECT_EQ(box.HandleEvent(s.x, s.y, s.buttons), c.results[i]) << "pass " << i;
        // A result other than BOX_UNCHANGED names the new state; otherwise the earlier one carries
        // over. In HeldPressTogglesOnce checked becomes true in pass 0 and stays true through
        // passes 1 and 2.
        if (c.results[i] != BOX_UNCHANGED) {
            checked = c.results[i] == BOX_CHECKED;
        }
        EXPECT_EQ(box.IsChecked(), checked) << "pass " << i;
    }
}

// The rows fit one rule: a box toggles when the left button is down over it and no button was down
// in the pass before, wherever the pointer was then. So a drag onto the box does nothing, and
// neither does a left press while the right or middle button is held. A new box counts the pass
// before its first as having no button down.
const PassCase PASS_CASES[] = {
    {"HeldPressTogglesOnce", false, {IN_LEFT, IN_LEFT, IN_LEFT}, {BOX_CHECKED, 0, 0}},
    {"SecondPressUnchecks", false, {IN_LEFT, IN_UP, IN_LEFT, IN_UP, IN_LEFT},
     {BOX_CHECKED, 0, BOX_UNCHECKED, 0, BOX_CHECKED}},
    {"FirstPassOfNewBoxToggles", true, {IN_LEFT}, {BOX_UNCHECKED}},
    {"TopLeftCorner", false, {{100, 200, LEFT}}, {BOX_CHECKED}},
    {"FarCornerIncluded", false, {{120, 220, LEFT}}, {BOX_CHECKED}},
    {"FarRightEdgeIncluded", false, {{120, 205, LEFT}}, {BOX_CHECKED}},
    {"PastFarRightEdge", false, {{121, 210, LEFT}}, {0}},
    {"PastFarBottomEdge", false, {{110, 221, LEFT}}, {0}},
    {"LeftOfBox", false, {{99, 210, LEFT}}, {0}},
    {"AboveBox", false, {{110, 199, LEFT}}, {0}},
    {"DraggedOntoBox", false, {OUT_LEFT, IN_LEFT, IN_LEFT}, {0, 0, 0}},
    {"ReleasedOutsideThenPressedOver", false, {OUT_LEFT, OUT_UP, IN_LEFT}, {0, 0, BOX_CHECKED}},
    {"LeftPressedWhileRightHeld", false, {IN_RIGHT, IN_LEFT_RIGHT, IN_LEFT}, {0, 0, 0}},
    {"LeftPressedWhileMiddleHeld", true, {IN_MIDDLE, {110, 210, MIDDLE | LEFT}, IN_UP, IN_LEFT},
     {0, 0, 0, BOX_UNCHECKED}},
    {"OtherButtonsAloneDoNothing", false, {IN_RIGHT, IN_UP, IN_MIDDLE}, {0, 0, 0}},
    {"LeftAndRightTogetherFromNothing", false, {IN_LEFT_RIGHT}, {BOX_CHECKED}},
};

INSTANTIATE_TEST_SUITE_P(Table, CheckBoxPasses, ::testing::ValuesIn(PASS_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProbeCase {
    int x;
    int y;
    Rgb whenChecked;
    Rgb whenUnchecked;
};

// The fourth constructor argument, 2, is the width of both the border and the white ring. From x
// 100 the border takes 100 and 101, the ring 102 and 103, and the mark 104 to 115, which is 20 - 4
// * 2 = 12 pixels; ring and border then end at 117 and 119.
TEST(CheckBox, DrawsBlackSquareWhiteInteriorAndMarkWhileChecked)
{
    constexpr Rgb BLUE = {0, 0, 255};
    const ProbeCase probes[] = {
        {100, 200, BLACK, BLACK},  // border, all four corners
        {119, 200, BLACK, BLACK},
        {100, 219, BLACK, BLACK},
        {119, 219, BLACK, BLACK},
        {101, 210, BLACK, BLACK},
        {102, 202, WHITE, WHITE},  // interior ring
        {117, 217, WHITE, WHITE},
        {103, 210, WHITE, WHITE},
        {104, 204, BLACK, WHITE},  // mark, 12 pixels from (104, 204)
        {115, 215, BLACK, WHITE},
        {110, 210, BLACK, WHITE},
        {116, 210, WHITE, WHITE},
        {120, 210, BLUE, BLUE},  // outside: a 20-pixel box ends at 119
        {110, 220, BLUE, BLUE},
        {99, 199, BLUE, BLUE},
    };
    for (bool checked : {true, false}) {
        cCheckBox box(BOX_X, BOX_Y, 20, 2, checked);
        // Wipes the previous round's drawing, so the white found in the unchecked box must come
        // from its own Draw and not from what lay there.
        FillSurface(gScreen, BLUE);
        box.Draw();
        for (const ProbeCase& p : probes) {
            EXPECT_EQ(PixelRgb(gScreen, p.x, p.y), checked ? p.whenChecked : p.whenUnchecked)
                << "at (" << p.x << ", " << p.y << "), checked " << checked;
        }
    }
}

}  // namespace
