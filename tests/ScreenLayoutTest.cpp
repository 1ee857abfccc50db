// The captions of the layout the tests share (ScreenLayout.h), held against what every
// screen draws: each button's and label's ink exactly where the copy puts it. The font fit,
// picture and window tests judge places from that copy, so a caption moved in a screen (say
// into an overlap) fails here until the copy follows it, and then there. The screens' own
// tests check the copy's boxes, pictures, bars and indicator where they render them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenLayout.h"
#include "ScreenTestSupport.h"
#include "gfx/Display.h"
#include "screens/gsAbout.h"
#include "screens/gsHowTo.h"
#include "screens/gsIntro.h"
#include "screens/gsMaze.h"
#include "screens/gsMenu.h"
#include "screens/gsParams.h"

namespace {

using namespace layout;

struct ScreenCase {
    const char* name;
    std::function<std::unique_ptr<cGameState>()> build;
    std::vector<Caption> captions;
};

void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.name;
}

bool InWindow(int x, int y)
{
    return x >= 0 && y >= 0 && x < WINDOW_WIDTH && y < WINDOW_HEIGHT;
}

// Ink pixels of the caption, rendered as the screens render it, that the window does not
// show at the copy's place; -1 when the caption has no ink in the window at all.
int InkMissing(const Caption& caption)
{
    SurfacePtr text(TTF_RenderText_Shaded(ProgramFont(caption.pointSize), caption.text, gTextColor, gBackColor));
    if (!text) {
        return -1;
    }
    const SDL_Rect box = CaptionRect(caption);
    int seen = 0;
    int missing = 0;
    for (int y = 0; y < text->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(text->pixels) + y * text->pitch;
        for (int x = 0; x < text->w; ++x) {
            if (row[x] == 0 || !InWindow(box.x + x, box.y + y)) {
                continue;  // the box's background, or cut off by the window's edge
            }
            const SDL_Color& ink = text->format->palette->colors[row[x]];
            ++seen;
            missing += PixelRgb(gScreen, box.x + x, box.y + y) == Rgb{ink.r, ink.g, ink.b} ? 0 : 1;
        }
    }
    return seen == 0 ? -1 : missing;
}

std::vector<Caption> Join(std::vector<Caption> first, const Caption* more, int count)
{
    first.insert(first.end(), more, more + count);
    return first;
}

// The menu's "Over Tarvo" shows only with the header picture, which the test writes.
const ScreenCase SCREEN_CASES[] = {
    {"Intro", Make<gsIntro>, {START}},
    {"Menu", Make<gsMenu>, Join({}, MENU_ENTRIES, MENU_ENTRY_COUNT)},
    {"Parameters", Make<gsParams>, Join({PARAMS_BACK, GENERATE}, PARAMS_LABELS, PARAMS_LABEL_COUNT)},
    {"Maze", Make<gsMaze>, Join({MAZE_BACK}, MAZE_LABELS, MAZE_LABEL_COUNT)},
    {"Explanation", Make<gsHowTo>, Join({HOWTO_TITLE, PAGE_BACK}, TOPICS, TOPIC_COUNT)},
    {"About", Make<gsAbout>, {PAGE_BACK}},
};

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    cTempWorkDir workDir;
    cManagerGuard guard{GS_INTRO};
};

TEST_P(ScreenLayoutTest, EveryCaptionIsDrawnWhereTheSharedCopyPutsIt)
{
    const ScreenCase& c = GetParam();
    workDir.WritePicture("header.png", 40, 30, {200, 30, 30});
    std::unique_ptr<cGameState> screen = c.build();
    screen->Render();
    for (const Caption& caption : c.captions) {
        EXPECT_EQ(InkMissing(caption), 0) << "\"" << caption.text << "\" at " << caption.x << ", " << caption.y;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayoutTest, ::testing::ValuesIn(SCREEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
