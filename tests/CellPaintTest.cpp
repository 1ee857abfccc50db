// One cell painting itself: whole when nothing says what the target shows of it; given the
// look it last painted there, only when its look differs from that one, keeping the new one.
// A skipped paint that should have happened leaves a stale cell on the maze; a paint that
// should have been skipped costs a whole grid's painting every pass.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "gfx/Surface.h"
#include "maze/cCell.h"
#include "maze/cGrid.h"

namespace cell_paint_test {
namespace {

const Rgb kGrey = {128, 128, 128};
const Rgb kPink = {255, 179, 209};
const Rgb kGreen = {0, 255, 0};  // no cell has it: what was there before

class CellPaint : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(target, nullptr);
        Clear();
    }
    void Clear() { FillRect(target.get(), MakeRect(0, 0, 30, 30), kGreen.r, kGreen.g, kGreen.b); }
    // The middle of cell (1, 1) and one of its corner posts.
    Rgb Middle() { return PixelRgb(target.get(), 15, 15); }
    Rgb Post() { return PixelRgb(target.get(), 10, 10); }

    cTempWorkDir dir;  // no marker pictures
    cGrid grid{3};
    cCell cell{1, 1};
    SurfacePtr target{CreateScreenLikeSurface(30, 30)};
};

TEST_F(CellPaint, WithoutARecordItPaintsEveryTime)
{
    for (int time = 1; time <= 2; ++time) {
        EXPECT_TRUE(cell.Paint(target.get(), grid));
        EXPECT_EQ(Middle(), kGrey) << "paint " << time;
        EXPECT_EQ(Post(), (Rgb{0, 0, 0})) << "paint " << time;
        Clear();
    }
}

TEST_F(CellPaint, WithARecordItPaintsOnlyALookTheRecordDoesNotHold)
{
    struct Pass {
        bool reached;
        bool showRoute;
        bool paints;
        Rgb middle;  // green: left as it was
    };
    const Pass passes[] = {
        {false, true, true, kGrey},    // nothing painted yet
        {false, true, false, kGreen},  // the same look
        {true, false, false, kGreen},  // the mark hidden: still the same look
        {true, true, true, kPink},     // the mark shown
        {true, true, false, kGreen},
        {true, false, true, kGrey},    // hidden again
    };
    Uint8 shown = LOOK_NONE;
    for (const Pass& pass : passes) {
        SCOPED_TRACE(::testing::Message() << "reached " << pass.reached << ", showRoute " << pass.showRoute);
        cell.SetReached(pass.reached);
        const Uint8 before = shown;
        EXPECT_EQ(cell.Paint(target.get(), grid, pass.showRoute, &shown), pass.paints);
        EXPECT_EQ(Middle(), pass.middle);
        if (pass.paints) {
            EXPECT_NE(shown, before) << "the new look is kept";
        } else {
            EXPECT_EQ(shown, before);
        }
        Clear();
    }
}

TEST_F(CellPaint, ANeighboursWallChangesTheLook)
{
    Uint8 shown = LOOK_NONE;
    ASSERT_TRUE(cell.Paint(target.get(), grid, true, &shown));
    Clear();
    grid.SetWall(1, 1, DIR_RIGHT, false);  // stored on the neighbour (2, 1)
    EXPECT_TRUE(cell.Paint(target.get(), grid, true, &shown));
    EXPECT_EQ(PixelRgb(target.get(), 18, 15), kGrey) << "no right strip any more";
}

}  // namespace
}  // namespace cell_paint_test
