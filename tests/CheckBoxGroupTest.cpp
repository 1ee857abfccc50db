// The check box group: at most one box checked, selection by click and by Select, and
// the placement of its boxes.
#include <gtest/gtest.h>

#include <vector>

#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "gfx/cCheckBoxGroup.h"

namespace {


// A column of three boxes like the parameter screen's size column: box n covers
// x 180..200 and y 158 + 50 (n - 1) .. + 20.
constexpr int COLUMN_X = 180;
constexpr int COLUMN_Y = 158;
constexpr int COLUMN_SPACING = 50;

int BoxCentreY(int number)
{
    return COLUMN_Y + COLUMN_SPACING * (number - 1) + 10;
}

void ClickBox(cCheckBoxGroup& group, int number)
{
    group.HandleEvent(COLUMN_X + 10, BoxCentreY(number), LEFT);
    group.HandleEvent(COLUMN_X + 10, BoxCentreY(number), 0);
}

// Which boxes of the column show their mark, read from the screen after Draw.
std::vector<bool> MarkedBoxes(cCheckBoxGroup& group)
{
    FillSurface(gScreen, WHITE);
    group.Draw();
    std::vector<bool> marked;
    for (int number = 1; number <= group.GetCount(); ++number) {
        marked.push_back(PixelRgb(gScreen, COLUMN_X + 10, BoxCentreY(number)) == BLACK);
    }
    return marked;
}

std::vector<bool> OnlyMarked(int count, int number)
{
    std::vector<bool> marked(static_cast<size_t>(count), false);
    if (number >= 1 && number <= count) {
        marked[static_cast<size_t>(number - 1)] = true;
    }
    return marked;
}

TEST(CheckBoxGroup, StartsWithTheFirstBoxChecked)
{
    cCheckBoxGroup group(COLUMN_X, COLUMN_Y, COLUMN_SPACING, false, 3, 20, 2);
    EXPECT_EQ(group.GetCount(), 3);
    EXPECT_EQ(group.GetSelected(), 1);
    EXPECT_EQ(MarkedBoxes(group), OnlyMarked(3, 1));
}

struct ClickCase {
    const char* name;
    std::vector<int> clicks;    // box numbers clicked in turn
    std::vector<int> selected;  // GetSelected after each click
};

void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckBoxGroupClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(CheckBoxGroupClicks, AtMostOneBoxIsChecked)
{
    const ClickCase& c = GetParam();
    ASSERT_EQ(c.clicks.size(), c.selected.size());
    cCheckBoxGroup group(COLUMN_X, COLUMN_Y, COLUMN_SPACING, false, 3, 20, 2);
    for (size_t i = 0; i < c.clicks.size(); ++i) {
        ClickBox(group, c.clicks[i]);
        EXPECT_EQ(group.GetSelected(), c.selected[i]) << "after click " << i;
        EXPECT_EQ(MarkedBoxes(group), OnlyMarked(3, c.selected[i])) << "after click " << i;
    }
}

const ClickCase CLICK_CASES[] = {
    {"ClickOtherBoxMovesTheMark", {3}, {3}},
    {"ClickCheckedBoxLeavesNone", {1, 1}, {0, 1}},
    {"ClickThroughAllBoxes", {2, 3, 1}, {2, 3, 1}},
    {"UncheckThenCheckAnother", {2, 2, 3}, {2, 0, 3}},
};

INSTANTIATE_TEST_SUITE_P(Table, CheckBoxGroupClicks, ::testing::ValuesIn(CLICK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckBoxGroup, EveryBoxFollowsTheMouseSoADragAcrossBoxesTogglesOnlyTheFirst)
{
    cCheckBoxGroup group(COLUMN_X, COLUMN_Y, COLUMN_SPACING, false, 3, 20, 2);
    group.HandleEvent(COLUMN_X + 10, BoxCentreY(1), LEFT);  // unchecks box 1
    group.HandleEvent(COLUMN_X + 10, BoxCentreY(2), LEFT);  // still held on box 2
    group.HandleEvent(COLUMN_X + 10, BoxCentreY(3), LEFT);
    EXPECT_EQ(group.GetSelected(), 0);
    EXPECT_EQ(MarkedBoxes(group), OnlyMarked(3, 0));
}

TEST(CheckBoxGroup, SelectOutsideOneToCountChangesNothing)
{
    cCheckBoxGroup group(COLUMN_X, COLUMN_Y, COLUMN_SPACING, false, 4, 20, 2);
    group.Select(2);
    ASSERT_EQ(group.GetSelected(), 2);
    for (int number : {0, -1, -100, 5, 100}) {
        group.Select(number);
        EXPECT_EQ(group.GetSelected(), 2) << "Select(" << number << ")";
    }
    group.Select(4);
    EXPECT_EQ(group.GetSelected(), 4);
    EXPECT_EQ(MarkedBoxes(group), OnlyMarked(4, 4));
    ClickBox(group, 4);
    group.Select(0);
    EXPECT_EQ(group.GetSelected(), 0) << "Select(0) does not check anything either";
}

TEST(CheckBoxGroup, EmptyGroupSelectsNothing)
{
    for (int count : {0, -3}) {
        cCheckBoxGroup group(COLUMN_X, COLUMN_Y, COLUMN_SPACING, false, count, 20, 2);
        EXPECT_EQ(group.GetCount(), 0);
        EXPECT_EQ(group.GetSelected(), 0);
        group.Select(1);
        group.HandleEvent(COLUMN_X + 10, BoxCentreY(1), LEFT);
        EXPECT_EQ(group.GetSelected(), 0);
    }
}

// The maze screen's speed row: nine boxes at x 260 + 21 (n - 1), y 25. With inclusive
// far edges box n reacts to x 260 + 21 (n - 1) .. + 20, so neighbours do not overlap.
struct SpeedRowCase {
    int x;
    int selected;  // after one press at (x, 35), starting with box 9 checked
};

TEST(CheckBoxGroup, SpeedRowNeighboursDoNotOverlap)
{
    const SpeedRowCase cases[] = {
        {259, 9}, {260, 1}, {270, 1}, {280, 1}, {281, 2}, {301, 2}, {302, 3},
        {427, 8}, {428, 0}, {448, 0}, {449, 9},
    };
    for (const SpeedRowCase& c : cases) {
        cCheckBoxGroup row(260, 25, 21, true, 9, 20, 2);
        row.Select(9);
        row.HandleEvent(c.x, 35, LEFT);
        EXPECT_EQ(row.GetSelected(), c.selected) << "press at x " << c.x;
    }
}

TEST(CheckBoxGroup, HorizontalRowIsDrawnFromItsFirstBoxAtTheSpacing)
{
    cCheckBoxGroup row(260, 25, 21, true, 9, 20, 2);
    row.Select(5);
    FillSurface(gScreen, WHITE);
    row.Draw();
    for (int number = 1; number <= 9; ++number) {
        int x = 260 + 21 * (number - 1);
        EXPECT_EQ(PixelRgb(gScreen, x, 25), BLACK) << "box " << number;
        EXPECT_EQ(PixelRgb(gScreen, x + 19, 44), BLACK) << "box " << number;
        EXPECT_EQ(PixelRgb(gScreen, x + 20, 35), WHITE) << "gap after box " << number;
        EXPECT_EQ(PixelRgb(gScreen, x + 10, 35), number == 5 ? BLACK : WHITE) << "box " << number;
    }
}

}  // namespace
