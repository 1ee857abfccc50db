// The explanation screen: the topic on entry, choosing topics with their examples and
// speeds, the chosen topic's button ignoring the mouse, the example's restart 5.5 s after
// it was solved, "Terug", and where Render puts everything.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "LiveMazeSupport.h"
#include "ScreenTestSupport.h"
#include "app/Random.h"
#include "app/Display.h"
#include "gfx/cButton.h"
#include "screens/gsHowTo.h"

namespace {

constexpr Point AWAY = {200, 300};  // where no widget reacts
constexpr Uint32 STREAM_SEED = 2024;

struct TopicInfo {
    const char* generator;
    int speed;
    Uint32 delay;  // between two steps at that speed
};

// Topic k is TOPICS[k - 1]; its button is layout::TOPICS[k - 1].
const TopicInfo TOPICS[] = {
    {"mg", 6, 183}, {"hk", 6, 183}, {"bin", 6, 183}, {"prims", 6, 183}, {"bin", 8, 20},
};

const char* Caption(int topic)
{
    return layout::TOPICS[topic - 1].text;
}

SDL_Rect TopicRect(int topic)
{
    return CaptionRect(layout::TOPICS[topic - 1]);
}

// A point on topic button k left of every later button: where captions overlap, the
// later topic is chosen last in a frame, so k is the topic that stays chosen.
Point TopicPoint(int topic)
{
    return {TopicRect(topic).x + 3, 84};
}

class HowToScreen : public ::testing::Test {
protected:
    HowToScreen() { screen = std::make_unique<gsHowTo>(); }

    const cMaze& Example() const { return screen->GetExample(); }
    Uint8 Look(int topic) const { return static_cast<Uint8>(screen->GetTopicButton(topic).GetMouseState()); }
    void Frame() { RunLogic(*screen, AWAY.x, AWAY.y, 0); }
    // One frame with the left button held over topic k.
    void Choose(int topic)
    {
        Point p = TopicPoint(topic);
        RunLogic(*screen, p.x, p.y, LEFT);
    }
    // One frame; true when it took a step of the example. A wall grower's step may leave
    // the grid as it was, but every early step of every generator draws a random value.
    bool FrameSteps()
    {
        SeedRandomWith(STREAM_SEED);
        Frame();
        const Uint32 next = RandomU32();
        SeedRandomWith(STREAM_SEED);
        return next != RandomU32();
    }
    // Frames at the example's own pace until it is solved; answers the time of the frame
    // in which it became solved.
    Uint32 RunUntilSolved(Uint32 step)
    {
        EXPECT_TRUE(RunUntilPhase(Example(), MAZE_SOLVED, 10000, [&] {
            clock.Advance(step);
            Frame();
        }));
        return clock.Now();
    }

    cTempWorkDir workDir;
    cFakeClock clock{10000};
    cManagerGuard guard{GS_HOWTO};
    std::unique_ptr<gsHowTo> screen;
};

TEST_F(HowToScreen, EntryShowsTheWallGrowerInTheNormalLook)
{
    EXPECT_EQ(screen->GetChoice(), 1);
    EXPECT_EQ(GeneratorName(Example()), "mg");
    EXPECT_EQ(Example().GetGrid().Size(), 10);
    EXPECT_TRUE(LooksFresh(Example()));
    for (int topic = 1; topic <= 5; ++topic) {
        EXPECT_EQ(Look(topic), BTN_IDLE) << Caption(topic);
    }
    Frame();
    EXPECT_FALSE(LooksFresh(Example())) << "the example runs from the first frame";
}

class HowToTopics : public HowToScreen, public ::testing::WithParamInterface<int> {};

TEST_P(HowToTopics, ChoosingATopicStartsItsExampleAtItsSpeed)
{
    const int topic = GetParam();
    const TopicInfo& t = TOPICS[topic - 1];
    if (topic == 1) {
        Choose(5);  // topic 1 is chosen on entry
    }
    Choose(topic);
    EXPECT_EQ(screen->GetChoice(), topic);
    EXPECT_EQ(GeneratorName(Example()), t.generator);
    EXPECT_EQ(Example().GetGrid().Size(), 10);
    EXPECT_TRUE(LooksFresh(Example()));
    EXPECT_EQ(Look(topic), BTN_HOVER) << "the chosen button keeps the look it was given";

    // The first step comes at once; the next one after the topic's delay and not before.
    clock.Advance(1000);
    EXPECT_TRUE(FrameSteps());
    EXPECT_FALSE(LooksFresh(Example()));
    clock.Advance(t.delay - 1);
    EXPECT_FALSE(FrameSteps()) << "one millisecond early";
    clock.Advance(1);
    EXPECT_TRUE(FrameSteps()) << "a step after " << t.delay << " ms";
}

INSTANTIATE_TEST_SUITE_P(EveryTopic, HowToTopics, ::testing::Range(1, 6),
                         [](const auto& info) {
                             std::string name = Caption(info.param);
                             return name.substr(0, name.find_first_of("&'"));
                         });

TEST_F(HowToScreen, DijkstrasStepsAfterTwentyMillisecondsBinairDoesNot)
{
    for (int topic : {5, 3}) {
        Choose(topic);
        clock.Advance(1000);
        ASSERT_TRUE(FrameSteps());
        clock.Advance(20);
        EXPECT_EQ(FrameSteps(), topic == 5) << Caption(topic);
        EXPECT_EQ(GeneratorName(Example()), "bin");
    }
}

TEST_F(HowToScreen, PressingTheChosenTopicDoesNothing)
{
    Point p = TopicPoint(1);
    for (int frame = 0; frame < 3; ++frame) {
        clock.Advance(200);
        RunLogic(*screen, p.x, p.y, LEFT);
        EXPECT_EQ(screen->GetChoice(), 1);
        EXPECT_FALSE(LooksFresh(Example())) << "not replaced after its step, frame " << frame;
        EXPECT_EQ(Look(1), BTN_IDLE) << "not updated: no press look, no hover look";
    }
}

TEST_F(HowToScreen, HeldPressChoosesOnceAndTheButtonKeepsTheHoverLook)
{
    Choose(5);
    // Muurgroeier lies alone left of x 145, whatever the font.
    const Point muur = {13, 84};
    ASSERT_TRUE(InRange(muur.x, TopicRect(1).x, TopicRect(1).x + TopicRect(1).w));
    clock.Advance(200);
    RunLogic(*screen, muur.x, muur.y, LEFT);
    EXPECT_EQ(screen->GetChoice(), 1);
    EXPECT_EQ(GeneratorName(Example()), "mg");
    EXPECT_TRUE(LooksFresh(Example())) << "chosen in the first frame of the press";
    for (int frame = 0; frame < 3; ++frame) {
        clock.Advance(200);
        RunLogic(*screen, muur.x, muur.y, LEFT);
        EXPECT_EQ(screen->GetChoice(), 1);
        EXPECT_FALSE(LooksFresh(Example())) << "the example runs on, frame " << frame;
        EXPECT_EQ(Look(1), BTN_HOVER);
    }
    Frame();
    EXPECT_EQ(Look(1), BTN_HOVER) << "kept after the pointer leaves";
    EXPECT_EQ(Look(5), BTN_IDLE) << "the previous topic follows the mouse again";
}

class HowToRestart : public HowToScreen, public ::testing::WithParamInterface<Uint32> {};

TEST_P(HowToRestart, SolvedExampleIsReplacedWhenMoreThan5499MillisecondsHavePassed)
{
    clock.Set(GetParam());
    screen = std::make_unique<gsHowTo>();
    const Uint32 solvedAt = RunUntilSolved(183);
    const size_t routeLength = Example().GetRoute().size();

    clock.Set(solvedAt + 5499);  // unsigned: may wrap past zero
    Frame();
    EXPECT_EQ(Example().GetPhase(), MAZE_SOLVED) << "still showing its route";
    EXPECT_EQ(Example().GetRoute().size(), routeLength);

    clock.Set(solvedAt + 5500);
    Frame();
    EXPECT_EQ(GeneratorName(Example()), "mg") << "a new example of the same topic";
    EXPECT_TRUE(LooksFresh(Example()));
    EXPECT_EQ(screen->GetChoice(), 1);

    const Uint32 solvedAgain = RunUntilSolved(183);
    clock.Set(solvedAgain + 5500);
    Frame();
    EXPECT_TRUE(LooksFresh(Example())) << "the cycle repeats without end";
}

// Times at which the screen is built: an ordinary one, one that becomes solved past
// 2^31 ms, and one whose clock wraps past zero on the way.
INSTANTIATE_TEST_SUITE_P(StartTimes, HowToRestart,
                         ::testing::Values(Uint32{10000}, Uint32{0x7FFFF000u}, Uint32{0xFFFFF000u}));

TEST_F(HowToScreen, ChoosingATopicCancelsAPendingRestart)
{
    const Uint32 solvedAt = RunUntilSolved(183);
    clock.Set(solvedAt + 100);
    Choose(3);
    ASSERT_EQ(screen->GetChoice(), 3);
    while (clock.Now() - solvedAt < 7000) {
        clock.Advance(183);
        Frame();
        ASSERT_FALSE(LooksFresh(Example())) << (clock.Now() - solvedAt) << " ms after the old example was solved";
    }
    EXPECT_EQ(Example().GetPhase(), MAZE_GENERATING) << "a binary tree of 100 cells takes 100 steps";
}

TEST_F(HowToScreen, TerugRequestsTheMenu)
{
    SDL_Rect back = CaptionRect(layout::PAGE_BACK);
    Point p = VisibleCentre(back);
    RunLogic(*screen, p.x, p.y, 0);
    EXPECT_EQ(guard.Manager().GetNextState(), GS_NONE);
    RunLogic(*screen, p.x, p.y, LEFT);
    EXPECT_EQ(guard.Manager().GetNextState(), GS_MENU);
    EXPECT_FALSE(LooksFresh(Example())) << "the frame goes on";
}

constexpr Rgb WALL_GROWER_PAGE = {120, 200, 240};
constexpr Rgb ROUTE_SEARCH_PAGE = {240, 220, 120};

TEST_F(HowToScreen, RenderDrawsThePageUnderTitleBarsButtonsAndExample)
{
    workDir.WritePicture("mg.png", WINDOW_WIDTH, WINDOW_HEIGHT, WALL_GROWER_PAGE);
    workDir.WritePicture("dstr.png", WINDOW_WIDTH, WINDOW_HEIGHT, ROUTE_SEARCH_PAGE);
    screen = std::make_unique<gsHowTo>();  // no page for "Binair"

    struct Page {
        int topic;
        Rgb colour;
    };
    const layout::Rect example = layout::EXAMPLE_AREA;
    for (const Page& page : {Page{1, WALL_GROWER_PAGE}, Page{5, ROUTE_SEARCH_PAGE}, Page{3, WHITE}}) {
        if (page.topic != 1) {
            Choose(page.topic);
        }
        screen->Render();
        const char* caption = Caption(page.topic);
        EXPECT_EQ(PixelRgb(gScreen, 2, 300), page.colour) << caption;
        EXPECT_EQ(PixelRgb(gScreen, 499, 400), page.colour) << caption;
        // The example covers exactly its area.
        EXPECT_EQ(PixelRgb(gScreen, example.x - 1, 150), page.colour) << caption;
        EXPECT_EQ(PixelRgb(gScreen, example.x + example.w, 150), page.colour) << caption;
        EXPECT_EQ(PixelRgb(gScreen, 450, example.y + example.h), page.colour) << caption;
    }

    for (const layout::Rect& bar : {layout::UPPER_BAR, layout::LOWER_BAR}) {
        EXPECT_EQ(CountPixels(gScreen, MakeRect(bar.x, bar.y, bar.w, bar.h), BLACK), bar.w * bar.h) << "bar at " << bar.y;
        EXPECT_LT(CountPixels(gScreen, MakeRect(bar.x, bar.y - 1, bar.w, 1), BLACK), bar.w) << "above the bar";
        EXPECT_LT(CountPixels(gScreen, MakeRect(bar.x, bar.y + bar.h, bar.w, 1), BLACK), bar.w) << "below the bar";
    }
    EXPECT_EQ(CountPixels(gScreen, MakeRect(example.x, example.y, 2, 2), BLACK), 4) << "the example's corner post";
    EXPECT_EQ(CountPixels(gScreen, MakeRect(example.x + example.w - 2, example.y + example.h - 2, 2, 2), BLACK), 4)
        << "its far corner post";
    EXPECT_FALSE(PixelRgb(gScreen, example.x + 4, example.y) == BLACK) << "the entrance at the top of the start cell";

    const SDL_Rect title = CaptionRect(layout::HOWTO_TITLE);
    EXPECT_GT(CountPixels(gScreen, MakeRect(title.x, title.y, title.w, layout::UPPER_BAR.y - title.y), BLACK), 0)
        << "the title above the bar";
    EXPECT_EQ(PixelRgb(gScreen, title.x, title.y), WHITE) << "the title's opaque box";

    SDL_Rect back = CaptionRect(layout::PAGE_BACK);
    EXPECT_GT(CountPixels(gScreen, back, BLACK), 0) << "Terug";
}


TEST_F(HowToScreen, EveryExampleLoadsTheMarkersItShows)
{
    // Each example's grid loads the marker pictures when it is built: one built while the
    // picture is there shows it, one built after it is gone shows none.
    const Rgb markerColour = {10, 200, 30};  // a colour no cell uses
    workDir.WritePicture("r.png", 4, 4, markerColour);
    screen = std::make_unique<gsHowTo>();
    const layout::Rect example = layout::EXAMPLE_AREA;
    const int exitCorner = 10 * 10 - 8;  // the exit marker's place in a 10-cell example
    const auto exitMarker = [&] { return PixelRgb(gScreen, example.x + exitCorner, example.y + exitCorner); };
    Choose(2);
    screen->Render();
    EXPECT_EQ(exitMarker(), markerColour) << Caption(2);
    ASSERT_EQ(std::remove((workDir.Path() + "/Media/r.png").c_str()), 0);
    for (int topic : {5, 1}) {
        Choose(topic);
        screen->Render();
        EXPECT_FALSE(exitMarker() == markerColour) << Caption(topic);
    }
}

}  // namespace
