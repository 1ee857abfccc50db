// Every caption of the screens' layout (screens/ScreenLayout.h) held against a rendered
// frame of its screen: each button's and label's ink exactly where the layout puts it. The
// screens build their widgets from the layout, but what lands in the window also rests on
// the font chosen for a point size, where a button ends a right-aligned caption, how a
// label is right-aligned, and the drawing order (a caption covered by what is drawn after
// it). The font fit, picture and window tests judge places by the layout, so they judge
// the window only while this holds. The screens' own tests check the layout's boxes,
// pictures, bars and indicator where they render them.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "screens/gsAbout.h"
#include "screens/gsHowTo.h"
#include "screens/gsIntro.h"
#include "screens/gsMaze.h"
#include "screens/gsMenu.h"
#include "screens/gsParams.h"

namespace {

struct ScreenCase {
    const char* name;
    std::function<std::unique_ptr<cGameState>()> build;
    std::vector<layout::Caption> captions;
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
// show at the layout's place; -1 when the caption has no ink in the window at all.
int InkMissing(const layout::Caption& caption)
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

template <class Captions>
std::vector<layout::Caption> Join(std::vector<layout::Caption> first, const Captions& more)
{
    first.insert(first.end(), std::begin(more), std::end(more));
    return first;
}

// The menu's "Over Tarvo" shows only with the header picture, which the test writes.
const ScreenCase SCREEN_CASES[] = {
    {"Intro", Make<gsIntro>, {layout::START}},
    {"Menu", Make<gsMenu>, Join({}, layout::MENU_ENTRIES)},
    {"Parameters", Make<gsParams>, Join({layout::PARAMS_BACK, layout::GENERATE}, layout::PARAMS_LABELS)},
    {"Maze", Make<gsMaze>, Join({layout::MAZE_BACK}, layout::MAZE_LABELS)},
    {"Explanation", Make<gsHowTo>, Join({layout::HOWTO_TITLE, layout::PAGE_BACK}, layout::TOPICS)},
    {"About", Make<gsAbout>, {layout::PAGE_BACK}},
};

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    cTempWorkDir workDir;
    cManagerGuard guard{GS_INTRO};
};

TEST_P(ScreenLayoutTest, EveryCaptionIsDrawnWhereTheLayoutPutsIt)
{
    const ScreenCase& c = GetParam();
    workDir.WritePicture("header.png", 40, 30, {200, 30, 30});
    std::unique_ptr<cGameState> screen = c.build();
    screen->Render();
    for (const layout::Caption& caption : c.captions) {
        EXPECT_EQ(InkMissing(caption), 0) << "\"" << caption.text << "\" at " << caption.x << ", " << caption.y;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayoutTest, ::testing::ValuesIn(SCREEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
