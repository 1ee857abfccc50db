// The parameter screen: what "Genereer" writes into the settings record and requests,
// that "Terug" writes nothing, and what Render puts on the window.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "gfx/Surface.h"
#include "gfx/cButton.h"
#include "app/cStateManager.h"
#include "screens/gsParams.h"

namespace {

constexpr Rgb PICTURE_COLOUR = {200, 20, 20};

// The box columns, in the order of the enum.
enum Column { ALGORITHM, SIZE, TEMPO };
const layout::BoxGroup COLUMNS[] = {layout::ALGORITHM_BOXES, layout::SIZE_BOXES, layout::TEMPO_BOXES};

Point BoxCentre(Column column, int number)
{
    return ToPoint(COLUMNS[column].Centre(number));
}

SDL_Rect ParamsBackRect()
{
    return CaptionRect(layout::PARAMS_BACK);
}

SDL_Rect GenerateRect()
{
    return CaptionRect(layout::GENERATE);
}

// A point on "Genereer" inside the window: the caption may reach past its right edge.
Point GeneratePoint()
{
    SDL_Rect r = GenerateRect();
    return {r.x + 10, VisibleCentre(r).y};
}

// The algorithm labels end at x 420 and may reach over the size column in a wide font;
// they are drawn after the boxes, so a box pixel under one is not probed.
bool UnderAlgorithmLabel(int x, int y)
{
    const SDL_Rect algorithmLabels[] = {
        CaptionRect(layout::PARAMS_LABELS[2]),  // "Muurgroei"
        CaptionRect(layout::PARAMS_LABELS[3]),  // "Hunt & Kill"
        CaptionRect(layout::PARAMS_LABELS[4]),  // "Binair"
    };
    for (const SDL_Rect& r : algorithmLabels) {
        if (InRange(x, r.x, r.x + r.w) && InRange(y, r.y, r.y + r.h)) {
            return true;
        }
    }
    return false;
}

// After a Render: in each column the mark shows in exactly the box given (0: in none).
void ExpectMarksShown(const std::array<int, 3>& checked)
{
    int probed = 0;
    for (Column column : {ALGORITHM, SIZE, TEMPO}) {
        for (int number = 1; number <= COLUMNS[column].count; ++number) {
            const Point centre = BoxCentre(column, number);
            if (UnderAlgorithmLabel(centre.x, centre.y)) {
                continue;
            }
            ++probed;
            EXPECT_EQ(PixelRgb(gScreen, centre.x, centre.y), number == checked[column] ? BLACK : WHITE)
                << "column " << column << " box " << number;
        }
    }
    EXPECT_GE(probed, 7) << "the algorithm and tempo columns are never covered";
}

const cSettings UNTOUCHED = {7, 8, 9};

void ExpectSettings(const cSettings& actual, const cSettings& expected)
{
    EXPECT_EQ(actual.algorithm, expected.algorithm);
    EXPECT_EQ(actual.size, expected.size);
    EXPECT_EQ(actual.tempo, expected.tempo);
}

class ParamsScreen : public ::testing::Test {
protected:
    ParamsScreen()
    {
        guard.Settings() = UNTOUCHED;
        params = std::make_unique<gsParams>();
    }

    void ClickBox(Column column, int number)
    {
        Point p = BoxCentre(column, number);
        Click(*params, p.x, p.y);
    }

    cTempWorkDir workDir;
    cManagerGuard guard{GS_PARAMS};
    std::unique_ptr<gsParams> params;
};

struct BoxClick {
    Column column;
    int number;
};

struct GenerateCase {
    const char* name;
    std::vector<BoxClick> clicks;
    bool requestsMaze;
    cSettings written;  // when requestsMaze
};

void PrintTo(const GenerateCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParamsGenerate : public ParamsScreen, public ::testing::WithParamInterface<GenerateCase> {};

TEST_P(ParamsGenerate, GenereerWritesTheCheckedBoxesAndRequestsTheMaze)
{
    const GenerateCase& c = GetParam();
    for (const BoxClick& click : c.clicks) {
        ClickBox(click.column, click.number);
    }
    EXPECT_EQ(guard.Manager().GetNextState(), GS_NONE) << "boxes request nothing";
    ExpectSettings(guard.Settings(), UNTOUCHED);

    Point generate = GeneratePoint();
    RunLogic(*params, generate.x, generate.y, LEFT);
    if (c.requestsMaze) {
        EXPECT_EQ(guard.Manager().GetNextState(), GS_MAZE);
        ExpectSettings(guard.Settings(), c.written);
    } else {
        EXPECT_EQ(guard.Manager().GetNextState(), GS_NONE);
        ExpectSettings(guard.Settings(), UNTOUCHED);
    }
}

const GenerateCase GENERATE_CASES[] = {
    {"Presets", {}, true, {3, 3, 2}},
    {"FirstPassPressOverABoxTogglesIt", {{ALGORITHM, 1}}, true, {1, 3, 2}},
    {"GroupsAreIndependent", {{ALGORITHM, 4}, {SIZE, 1}, {TEMPO, 1}}, true, {4, 1, 1}},
    {"OtherBoxesOfEachColumn", {{ALGORITHM, 2}, {SIZE, 2}, {TEMPO, 3}}, true, {2, 2, 3}},
    {"UncheckedSizeWritesZero", {{SIZE, 3}}, true, {3, 0, 2}},
    {"UncheckedTempoWritesZero", {{TEMPO, 2}}, true, {3, 3, 0}},
    {"UncheckedSizeAndTempo", {{SIZE, 3}, {TEMPO, 2}}, true, {3, 0, 0}},
    {"RecheckedAlgorithm", {{ALGORITHM, 3}, {ALGORITHM, 3}}, true, {3, 3, 2}},
    {"NoAlgorithmDoesNothing", {{ALGORITHM, 3}}, false, {}},
    {"NoAlgorithmWhateverTheOthers", {{SIZE, 1}, {ALGORITHM, 3}, {TEMPO, 3}}, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, ParamsGenerate, ::testing::ValuesIn(GENERATE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParamsScreen, TerugRequestsTheMenuAndWritesNothing)
{
    ClickBox(ALGORITHM, 1);
    ClickBox(SIZE, 1);
    Point generate = GeneratePoint();
    RunLogic(*params, generate.x, generate.y, 0);
    EXPECT_EQ(guard.Manager().GetNextState(), GS_NONE) << "hovering Genereer does nothing";

    Point back = VisibleCentre(ParamsBackRect());
    RunLogic(*params, back.x, back.y, LEFT);
    EXPECT_EQ(guard.Manager().GetNextState(), GS_MENU);
    ExpectSettings(guard.Settings(), UNTOUCHED);
}

// The boxes answer clicks with no state manager installed (the screen reaches for it only
// when a button is pressed): the choices show on the window, and they are what "Genereer"
// writes once a manager is there.
TEST(ParamsScreenAlone, NeedsNoStateManagerUntilGenereerIsPressed)
{
    cTempWorkDir workDir;
    ASSERT_EQ(gStateManager, nullptr);
    gsParams params;
    for (const BoxClick& click : {BoxClick{ALGORITHM, 1}, BoxClick{SIZE, 1}, BoxClick{TEMPO, 3}}) {
        const Point box = BoxCentre(click.column, click.number);
        Click(params, box.x, box.y);
    }
    const Point generate = GeneratePoint();
    RunLogic(params, generate.x, generate.y, 0);  // hovering "Genereer" asks for nothing
    params.Render();
    ExpectMarksShown({1, 1, 3});

    cManagerGuard guard(GS_PARAMS);
    guard.Settings() = UNTOUCHED;
    RunLogic(params, generate.x, generate.y, LEFT);
    EXPECT_EQ(guard.Manager().GetNextState(), GS_MAZE);
    ExpectSettings(guard.Settings(), {1, 1, 3});
}

TEST_F(ParamsScreen, RenderDrawsBoxesPictureAndLabels)
{
    workDir.WritePicture("instructies.png", 30, 20, PICTURE_COLOUR);
    params = std::make_unique<gsParams>();
    ClickBox(ALGORITHM, 1);  // algorithm 1, size 3, tempo 2 checked
    params->Render();

    const int checkedBox[] = {1, 3, 2};
    int probed = 0;
    for (Column column : {ALGORITHM, SIZE, TEMPO}) {
        for (int number = 1; number <= COLUMNS[column].count; ++number) {
            Point centre = BoxCentre(column, number);
            struct Probe {
                int x;
                int y;
                Rgb colour;
            };
            const Probe probes[] = {
                {centre.x - 10, centre.y - 10, BLACK},  // border
                {centre.x + 9, centre.y + 9, BLACK},
                {centre.x - 8, centre.y - 8, WHITE},  // interior
                {centre.x, centre.y, number == checkedBox[column] ? BLACK : WHITE},  // mark
            };
            for (const Probe& p : probes) {
                if (UnderAlgorithmLabel(p.x, p.y)) {
                    continue;
                }
                ++probed;
                EXPECT_EQ(PixelRgb(gScreen, p.x, p.y), p.colour)
                    << "column " << column << " box " << number << " at " << p.x << ", " << p.y;
            }
        }
    }
    EXPECT_GE(probed, 4 * 7) << "the algorithm and tempo columns are never covered";

    const layout::Spot picture = layout::INSTRUCTIONS_PICTURE;
    EXPECT_EQ(PixelRgb(gScreen, picture.x, picture.y), PICTURE_COLOUR);
    EXPECT_EQ(PixelRgb(gScreen, picture.x + 29, picture.y + 19), PICTURE_COLOUR);
    EXPECT_EQ(PixelRgb(gScreen, picture.x - 1, picture.y), WHITE);
    EXPECT_EQ(PixelRgb(gScreen, picture.x + 30, picture.y + 19), WHITE);

    // Labels drawn last in their area appear whole, box and all, right-aligned at their edge.
    for (const layout::Caption& label : {layout::PARAMS_LABELS[5], layout::PARAMS_LABELS[13]}) {  // "Prim's", "Snel"
        SurfacePtr expected(TTF_RenderText_Shaded(ProgramFont(label.pointSize), label.text, gTextColor, gBackColor));
        ASSERT_TRUE(expected);
        int left = label.x - expected->w;
        int mismatches = 0;
        for (int y = 0; y < expected->h; ++y) {
            for (int x = 0; x < expected->w; ++x) {
                mismatches += !(PixelRgb(gScreen, left + x, label.y + y) == PixelRgb(expected.get(), x, y));
            }
        }
        EXPECT_EQ(mismatches, 0) << label.text;
    }

    EXPECT_GT(CountPixels(gScreen, GenerateRect(), BLACK), 0) << "Genereer is drawn";
}

}  // namespace
