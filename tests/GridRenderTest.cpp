// The grid's drawing, probed pixel by pixel: cell colours, corner posts, wall strips, the
// entrance and exit gaps and the two markers.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "TestSupport.h"
#include "maze/Generators.h"
#include "maze/cGrid.h"
#include "maze/cMaze.h"

namespace {

const Rgb kBlack = {0, 0, 0};
const Rgb kWhite = {255, 255, 255};
const Rgb kGrey = {128, 128, 128};
const Rgb kBlue = {56, 51, 189};
const Rgb kPink = {255, 179, 209};
// Marker pictures in colours that no cell uses.
const Rgb kRightColour = {10, 200, 30};
const Rgb kDownColour = {200, 20, 220};
const int kMarkerSide = 4;

// Counts the pixels of a rectangle that differ from the colour, and names the first.
testing::AssertionResult RectIs(SDL_Surface* s, int x, int y, int w, int h, Rgb colour)
{
    int wrong = 0;
    std::string first;
    for (int px = x; px < x + w; ++px) {
        for (int py = y; py < y + h; ++py) {
            Rgb got = PixelRgb(s, px, py);
            if (!(got == colour)) {
                if (wrong++ == 0) {
                    first = "(" + std::to_string(px) + ", " + std::to_string(py) + ") is " +
                            std::to_string(got.r) + "," + std::to_string(got.g) + "," + std::to_string(got.b);
                }
            }
        }
    }
    if (wrong == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << wrong << " pixels of (" << x << ", " << y << ", " << w << "x" << h
                                       << ") are not " << colour << ", first " << first;
}

// A grid (loading the marker pictures when it is made) and its drawing.
struct ShownGrid {
    explicit ShownGrid(int n) : grid(n) {}
    SDL_Surface* Render(bool showRoute) { return grid.Render(showRoute); }
    cGrid grid;
};

class GridPaint : public testing::Test {
protected:
    cTempWorkDir dir;  // no pictures unless a test writes them before building its grid
};

TEST_F(GridPaint, CellColourFollowsCurrentThenReachedThenVisited)
{
    struct Case {
        bool visited, current, reached, showRoute;
        Rgb expected;
    };
    const Case cases[] = {
        {false, false, false, true, kGrey},   {true, false, false, true, kWhite},
        {false, false, true, true, kPink},    {true, false, true, true, kPink},
        {false, false, true, false, kGrey},   {true, false, true, false, kWhite},
        {false, true, false, true, kBlue},    {true, true, true, true, kBlue},
        {true, true, true, false, kBlue},     {false, true, true, false, kBlue},
    };
    for (const Case& c : cases) {
        ShownGrid shown(5);
        cGrid& g = shown.grid;
        if (c.visited) g.SetVisited(2, 2);
        if (c.current) g.SetCurrent(2, 2);
        if (c.reached) g.SetReached(2, 2);
        SDL_Surface* s = shown.Render(c.showRoute);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(RectIs(s, 22, 22, 6, 6, c.expected))
            << "visited " << c.visited << " current " << c.current << " reached " << c.reached << " showRoute "
            << c.showRoute;
        // Drawing never changes the marks.
        EXPECT_EQ(g.IsReached(2, 2), c.reached);
        EXPECT_EQ(g.IsCurrent(2, 2), c.current);
        // The neighbours keep their own colour.
        EXPECT_TRUE(RectIs(s, 12, 22, 6, 6, kGrey));
        EXPECT_TRUE(RectIs(s, 32, 22, 6, 6, kGrey));
    }
}

TEST_F(GridPaint, ANewGridIsWalledEverywhereWithTheEntranceAndExitOpen)
{
    const int n = 5;
    ShownGrid shown(n);
    SDL_Surface* s = shown.Render(true);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 50);
    ASSERT_EQ(s->h, 50);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const int X = 10 * x, Y = 10 * y;
            SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
            EXPECT_TRUE(RectIs(s, X + 2, Y + 2, 6, 6, kGrey));
            for (auto [px, py] : {std::pair{0, 0}, {0, 8}, {8, 0}, {8, 8}}) {
                EXPECT_TRUE(RectIs(s, X + px, Y + py, 2, 2, kBlack)) << "post";
            }
            const bool start = x == 0 && y == 0;
            const bool exit = x == n - 1 && y == n - 1;
            EXPECT_TRUE(RectIs(s, X + 2, Y, 6, 2, start ? kGrey : kBlack)) << "top strip";
            EXPECT_TRUE(RectIs(s, X, Y + 2, 2, 6, kBlack)) << "left strip";
            EXPECT_TRUE(RectIs(s, X + 8, Y + 2, 2, 6, exit ? kGrey : kBlack)) << "right strip";
            EXPECT_TRUE(RectIs(s, X + 2, Y + 8, 6, 2, kBlack)) << "bottom strip";
        }
    }
}

TEST_F(GridPaint, AnOpenSideRemovesTheStripsOfBothCells)
{
    struct Case {
        int direction;
        // The 2-pixel strip of cell (2, 2) on that side and of its neighbour on the other side.
        int x1, y1, x2, y2, w, h;
    };
    const Case cases[] = {
        {DIR_UP, 22, 20, 22, 18, 6, 2},
        {DIR_DOWN, 22, 28, 22, 30, 6, 2},
        {DIR_LEFT, 20, 22, 18, 22, 2, 6},
        {DIR_RIGHT, 28, 22, 30, 22, 2, 6},
    };
    for (const Case& c : cases) {
        ShownGrid shown(5);
        cGrid& g = shown.grid;
        // White cells, so the gap shows the cell colour and not the grey of an unvisited one.
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) g.SetVisited(x, y);
        }
        g.SetWall(2, 2, c.direction, false);
        SDL_Surface* s = shown.Render(true);
        SCOPED_TRACE("side " + std::to_string(c.direction));
        EXPECT_TRUE(RectIs(s, c.x1, c.y1, c.w, c.h, kWhite));
        EXPECT_TRUE(RectIs(s, c.x2, c.y2, c.w, c.h, kWhite));
        // The posts at the ends of the opened wall stay.
        for (auto [px, py] : {std::pair{20, 20}, {28, 20}, {20, 28}, {28, 28}}) {
            EXPECT_TRUE(RectIs(s, px, py, 2, 2, kBlack));
        }
        // The other three sides still show a wall 4 pixels thick.
        const Case all[] = {{DIR_UP, 22, 20, 22, 18, 6, 2}, {DIR_DOWN, 22, 28, 22, 30, 6, 2},
                            {DIR_LEFT, 20, 22, 18, 22, 2, 6}, {DIR_RIGHT, 28, 22, 30, 22, 2, 6}};
        for (const Case& other : all) {
            if (other.direction == c.direction) continue;
            EXPECT_TRUE(RectIs(s, other.x1, other.y1, other.w, other.h, kBlack)) << "side " << other.direction;
            EXPECT_TRUE(RectIs(s, other.x2, other.y2, other.w, other.h, kBlack)) << "side " << other.direction;
        }
    }
}

TEST_F(GridPaint, TheOuterBorderIsTwoPixels)
{
    ShownGrid shown(5);
    cGrid& g = shown.grid;
    g.SetVisited(0, 2);
    g.SetVisited(4, 2);
    SDL_Surface* s = shown.Render(true);
    EXPECT_TRUE(RectIs(s, 0, 22, 2, 6, kBlack));
    EXPECT_TRUE(RectIs(s, 2, 22, 1, 6, kWhite));
    EXPECT_TRUE(RectIs(s, 48, 22, 2, 6, kBlack));
    EXPECT_TRUE(RectIs(s, 47, 22, 1, 6, kWhite));
    EXPECT_TRUE(RectIs(s, 22, 0, 6, 2, kBlack));
    EXPECT_TRUE(RectIs(s, 22, 48, 6, 2, kBlack));
}

// Start marker choice by the two ways out of the start cell.
struct StartCase {
    const char* name;
    bool downOpen, rightOpen;
    char marker;  // 'd', 'r' or 0
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartMarker : public testing::TestWithParam<StartCase> {
protected:
    cTempWorkDir dir;
};

TEST_P(StartMarker, ShowsTheWayOnFromTheStart)
{
    const StartCase c = GetParam();
    dir.WritePicture("r.png", kMarkerSide, kMarkerSide, kRightColour);
    dir.WritePicture("d.png", kMarkerSide, kMarkerSide, kDownColour);
    ShownGrid shown(5);
    cGrid& g = shown.grid;
    g.SetVisited(0, 0);
    if (c.downOpen) g.SetWall(0, 0, DIR_DOWN, false);
    if (c.rightOpen) g.SetWall(0, 0, DIR_RIGHT, false);
    SDL_Surface* s = shown.Render(true);

    const bool down = c.marker == 'd';
    const bool right = c.marker == 'r';
    // markerDown covers (2..5, 0..3), markerRight covers (2..5, 2..5).
    EXPECT_TRUE(RectIs(s, 2, 0, 4, 2, down ? kDownColour : kWhite)) << "entrance gap";
    EXPECT_TRUE(RectIs(s, 2, 2, 4, 2, down ? kDownColour : right ? kRightColour : kWhite));
    EXPECT_TRUE(RectIs(s, 2, 4, 4, 2, right ? kRightColour : kWhite));
    EXPECT_TRUE(RectIs(s, 6, 0, 2, 8, kWhite)) << "beyond the marker";
    // The exit marker is there in every case.
    EXPECT_TRUE(RectIs(s, 42, 42, kMarkerSide, kMarkerSide, kRightColour));
}

INSTANTIATE_TEST_SUITE_P(Ways, StartMarker,
                         testing::Values(StartCase{"BothClosed", false, false, 0},
                                         StartCase{"DownOnly", true, false, 'd'},
                                         StartCase{"RightOnly", false, true, 'r'},
                                         StartCase{"BothOpen", true, true, 'd'}),
                         [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

class ExitMarker : public testing::TestWithParam<int> {
protected:
    cTempWorkDir dir;
};

TEST_P(ExitMarker, SitsInTheExitCellEightPixelsFromTheFarCorner)
{
    const int n = GetParam();
    dir.WritePicture("r.png", kMarkerSide, kMarkerSide, kRightColour);
    ShownGrid shown(n);
    SDL_Surface* s = shown.Render(true);
    ASSERT_EQ(s->w, 10 * n);
    const int at = 10 * n - 8;  // 42, 92, 242, 492
    EXPECT_TRUE(RectIs(s, at, at, kMarkerSide, kMarkerSide, kRightColour));
    // It sits in the top-left corner of the exit cell's 6 by 6 interior; the rest stays grey.
    EXPECT_TRUE(RectIs(s, at + kMarkerSide, at, 6 - kMarkerSide, 6, kGrey)) << "right of the marker";
    EXPECT_TRUE(RectIs(s, at, at + kMarkerSide, kMarkerSide, 6 - kMarkerSide, kGrey)) << "below the marker";
    EXPECT_TRUE(RectIs(s, at - 2, at, 2, 6, kBlack)) << "the exit cell's left strip";
    // No start marker on a grid whose start cell is closed.
    EXPECT_TRUE(RectIs(s, 2, 2, 6, 6, kGrey));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExitMarker, testing::Values(5, 10, 25, 50));

TEST_F(GridPaint, MissingPicturesLeaveTheMarkersOut)
{
    ShownGrid shown(5);
    cGrid& g = shown.grid;
    g.SetVisited(0, 0);
    g.SetVisited(4, 4);
    g.SetWall(0, 0, DIR_DOWN, false);
    SDL_Surface* s = shown.Render(true);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(RectIs(s, 2, 0, 6, 8, kWhite));
    EXPECT_TRUE(RectIs(s, 42, 42, 6, 6, kWhite));
    EXPECT_TRUE(RectIs(s, 48, 42, 2, 6, kWhite)) << "the way out";
}

TEST_F(GridPaint, RenderRepaintsEverythingEachTime)
{
    ShownGrid shown(5);
    cGrid& g = shown.grid;
    g.SetReached(3, 3);
    EXPECT_TRUE(RectIs(shown.Render(true), 32, 32, 6, 6, kPink));
    EXPECT_TRUE(RectIs(shown.Render(false), 32, 32, 6, 6, kGrey));
    EXPECT_TRUE(g.IsReached(3, 3));
    g.ClearReached(3, 3);
    g.SetVisited(3, 3);
    EXPECT_TRUE(RectIs(shown.Render(true), 32, 32, 6, 6, kWhite));
}


// Pixels in which two pictures of one size differ.
int DifferingPixels(SDL_Surface* a, SDL_Surface* b)
{
    int differing = 0;
    for (int x = 0; x < a->w; ++x) {
        for (int y = 0; y < a->h; ++y) {
            differing += PixelRgb(a, x, y) == PixelRgb(b, x, y) ? 0 : 1;
        }
    }
    return differing;
}

TEST_F(GridPaint, ADrawingKeptUpToDateEqualsOneFromScratch)
{
    dir.WritePicture("r.png", kMarkerSide, kMarkerSide, kRightColour);
    dir.WritePicture("d.png", kMarkerSide, kMarkerSide, kDownColour);
    const int n = 10;
    // Drawn after every step, every seventh step, and only at the start and the end; the
    // route flag changes from one drawing to the next.
    for (const cGeneratorEntry& generator : GENERATORS) {
        for (const int every : {1, 7, 1 << 30}) {
            SCOPED_TRACE(std::string(generator.key) + ", drawn every " + std::to_string(every) + " steps");
            std::unique_ptr<cMaze> maze = generator.build(n);
            maze->RenderGrid(true);
            int step = 0;
            while (maze->GetPhase() != MAZE_SOLVED) {
                maze->GetPhase() == MAZE_GENERATING ? maze->GenerateStep() : maze->SolveStep();
                if (++step % every == 0) {
                    maze->RenderGrid(step % 2 == 0);
                }
            }
            for (bool showRoute : {true, false}) {
                SDL_Surface* kept = maze->RenderGrid(showRoute);
                SurfacePtr copy(CreateScreenLikeSurface(kept->w, kept->h));
                SDL_BlitSurface(kept, nullptr, copy.get(), nullptr);
                maze->RepaintAll();
                EXPECT_EQ(DifferingPixels(copy.get(), maze->RenderGrid(showRoute)), 0) << "route shown " << showRoute;
            }
        }
    }
}

}  // namespace
