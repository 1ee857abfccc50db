// The screens told in words (cStateManager::DescribeScreen), as the browser page reads them
// for keyboard and screen-reader users: every control the screen draws, in reading order,
// where it is drawn (a click at its centre does what that control does, and nothing else),
// named as the window labels it; the maze's progress with the route's length; and JSON that
// a browser reads.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ReadJson.h"
#include "LiveMazeSupport.h"
#include "RouteCheck.h"
#include "ScreenTestSupport.h"
#include "app/Display.h"
#include "app/Random.h"
#include "maze/Generators.h"
#include "screens/ScreenFactory.h"
#include "screens/cScreenDescription.h"
#include "screens/gsHowTo.h"
#include "screens/gsMaze.h"

namespace description_test {
namespace {

// The program's own state manager and screens, installed as gStateManager while alive, on
// the screen of `state` (the maze screen built from `settings`, as "Genereer" has it).
class cRealScreens {
public:
    explicit cRealScreens(int state, cSettings settings = {}) : manager(GS_MENU)
    {
        gStateManager = &manager;
        manager.GetSettings() = settings;
        if (state != GS_MENU) {
            manager.RequestState(state);
            manager.ChangeState();
        }
    }
    ~cRealScreens() { gStateManager = nullptr; }
    cRealScreens(const cRealScreens&) = delete;
    cRealScreens& operator=(const cRealScreens&) = delete;

    cGameState& Screen() { return *manager.GetScreen(); }
    cJsonValue Description() const
    {
        const std::string text = manager.DescribeScreen();
        std::optional<cJsonValue> read = ReadJson(text);
        EXPECT_TRUE(read.has_value()) << "not JSON: " << text;
        return read.value_or(cJsonValue());
    }

    cStateManager manager;
};

// What a click on a control must do: ask for a screen, choose an explanation topic, or
// toggle the control itself (a check box).
constexpr int TOGGLES = -1;
struct Effect {
    int state = TOGGLES;
    int topic = 0;
};

struct Expected {
    std::string kind;
    std::string group;  // check boxes only
    std::string name;
    // Where the window has it: a button's caption box (clipped to the window), found once
    // the fonts are open; a check box's square.
    const layout::Caption* caption;
    SDL_Rect box;
    bool checked;  // check boxes: on entry; buttons: whether it is "back"
    Effect effect;
};

struct ScreenCase {
    const char* label;
    int state;
    cSettings settings;
    std::vector<Expected> controls;
};

void PrintTo(const ScreenCase& screen, std::ostream* out)
{
    *out << screen.label;
}

SDL_Rect ExpectedRect(const Expected& control)
{
    return control.caption != nullptr ? InWindow(CaptionRect(*control.caption)) : control.box;
}

Expected Button(const std::string& name, const layout::Caption& caption, int state, bool back = false)
{
    return {"button", "", name, &caption, {}, back, {state, 0}};
}

Expected Topic(int topic)
{
    const layout::Caption& caption = layout::TOPICS[topic - 1];
    return {"button", "", caption.text, &caption, {}, false, {GS_NONE, topic}};
}

// The boxes of a group as the layout places them, named in order, box `checked` checked.
void AddBoxes(std::vector<Expected>& controls, const std::string& group, const layout::BoxGroup& boxes,
              const std::vector<std::string>& names, int checked)
{
    for (int n = 1; n <= boxes.count; ++n) {
        const layout::Spot corner = boxes.Box(n);
        controls.push_back({"checkbox", group, names[n - 1], nullptr,
                            MakeRect(corner.x, corner.y, layout::BOX_SIZE, layout::BOX_SIZE), n == checked, {}});
    }
}

std::vector<ScreenCase> Cases()
{
    std::vector<ScreenCase> cases;
    cases.push_back({"intro", GS_INTRO, {}, {Button("Start Tarvo", layout::START, GS_MENU)}});

    const int menuStates[] = {GS_PARAMS, GS_HOWTO, GS_ABOUT, GS_EXIT};
    ScreenCase menu = {"menu", GS_MENU, {}, {}};
    for (int i = 0; i < layout::MENU_ENTRY_COUNT; ++i) {
        menu.controls.push_back(Button(layout::MENU_ENTRIES[i].text, layout::MENU_ENTRIES[i], menuStates[i]));
    }
    cases.push_back(menu);

    ScreenCase params = {"params", GS_PARAMS, {}, {}};
    AddBoxes(params.controls, "Algoritme", layout::ALGORITHM_BOXES, {"Muurgroei", "Hunt & Kill", "Binair", "Prim's"}, 3);
    AddBoxes(params.controls, "Grootte", layout::SIZE_BOXES, {"Klein", "Normaal", "Groot"}, 3);
    AddBoxes(params.controls, "Tempo", layout::TEMPO_BOXES, {"Langzaam", "Normaal", "Snel"}, 2);
    params.controls.push_back(Button("Terug", layout::PARAMS_BACK, GS_MENU, true));
    params.controls.push_back(Button("Genereer", layout::GENERATE, GS_MAZE));
    cases.push_back(params);

    // Prim's, "Klein", "Snel": speed box 9.
    ScreenCase maze = {"maze", GS_MAZE, {4, 1, 3}, {Button("Terug", layout::MAZE_BACK, GS_MENU, true)}};
    AddBoxes(maze.controls, "Pad", layout::ROUTE_BOXES, {"Pad"}, 1);
    AddBoxes(maze.controls, "Snelheid", layout::SPEED_BOXES,
             {"Pauze", "Snelheid 1", "Snelheid 2", "Snelheid 3", "Snelheid 4", "Snelheid 5", "Snelheid 6",
              "Snelheid 7", "Snelheid 8 (snel)"},
             9);
    cases.push_back(maze);

    ScreenCase howTo = {"howto", GS_HOWTO, {}, {}};
    for (int topic = 1; topic <= layout::TOPIC_COUNT; ++topic) {
        howTo.controls.push_back(Topic(topic));
    }
    howTo.controls.push_back(Button("Terug", layout::PAGE_BACK, GS_MENU, true));
    cases.push_back(howTo);

    cases.push_back({"about", GS_ABOUT, {}, {Button("Terug", layout::PAGE_BACK, GS_MENU, true)}});
    return cases;
}

class ScreenDescription : public ::testing::TestWithParam<ScreenCase> {};

std::string RectText(int x, int y, int w, int h)
{
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
}

TEST_P(ScreenDescription, ListsTheScreensControlsInReadingOrder)
{
    const ScreenCase& screen = GetParam();
    cRealScreens screens(screen.state, screen.settings);
    const cJsonValue description = screens.Description();
    EXPECT_EQ(description["screen"].Int(), screen.state);
    EXPECT_FALSE(description["name"].text.empty());
    EXPECT_FALSE(description["picture"].text.empty());
    EXPECT_EQ(description.Has("maze"), screen.state == GS_MAZE);
    const std::vector<cJsonValue>& controls = description["controls"].items;
    ASSERT_EQ(controls.size(), screen.controls.size());
    for (size_t i = 0; i < controls.size(); ++i) {
        const cJsonValue& told = controls[i];
        const Expected& expected = screen.controls[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(told["kind"].text, expected.kind);
        EXPECT_EQ(told["name"].text, expected.name);
        const SDL_Rect drawn = ExpectedRect(expected);
        EXPECT_EQ(RectText(told["x"].Int(), told["y"].Int(), told["w"].Int(), told["h"].Int()),
                  RectText(drawn.x, drawn.y, drawn.w, drawn.h));
        if (expected.kind == "checkbox") {
            EXPECT_EQ(told["group"].text, expected.group);
            EXPECT_EQ(told["checked"].kind, cJsonValue::BOOLEAN);
            EXPECT_EQ(told["checked"].boolean, expected.checked);
        } else {
            EXPECT_EQ(told["back"].kind, cJsonValue::BOOLEAN);
            EXPECT_EQ(told["back"].boolean, expected.checked);
        }
    }
}

std::vector<bool> CheckedStates(const cJsonValue& description)
{
    std::vector<bool> checked;
    for (const cJsonValue& control : description["controls"].items) {
        checked.push_back(control["checked"].boolean);
    }
    return checked;
}

// The check boxes after a click on box `clicked`: it toggles; when it becomes checked, the
// others of its group are unchecked.
std::vector<bool> AfterToggle(const cJsonValue& description, size_t clicked)
{
    const std::vector<cJsonValue>& controls = description["controls"].items;
    std::vector<bool> checked = CheckedStates(description);
    const bool becomesChecked = !checked[clicked];
    for (size_t i = 0; i < controls.size(); ++i) {
        if (i == clicked) {
            checked[i] = becomesChecked;
        } else if (becomesChecked && controls[i]["group"].text == controls[clicked]["group"].text) {
            checked[i] = false;
        }
    }
    return checked;
}

int ChosenTopic(cRealScreens& screens)
{
    const auto* howTo = dynamic_cast<const gsHowTo*>(&screens.Screen());
    return howTo != nullptr ? howTo->GetChoice() : 0;
}

// A click where the page's keyboard click goes: the middle of the control as told.
void ClickControl(cRealScreens& screens, const cJsonValue& control)
{
    Click(screens.Screen(), control["x"].Int() + control["w"].Int() / 2, control["y"].Int() + control["h"].Int() / 2);
}

TEST_P(ScreenDescription, AClickAtAControlsCentreDoesWhatThatControlDoes)
{
    const ScreenCase& screen = GetParam();
    for (size_t i = 0; i < screen.controls.size(); ++i) {
        const Expected& expected = screen.controls[i];
        SCOPED_TRACE(expected.name);
        cRealScreens screens(screen.state, screen.settings);
        cJsonValue before = screens.Description();
        ASSERT_EQ(before["controls"].items.size(), screen.controls.size());
        if (expected.effect.topic != 0 && expected.effect.topic == ChosenTopic(screens)) {
            // The chosen topic's button does nothing: choose another first.
            ClickControl(screens, before["controls"].items[i + 1]);
            ASSERT_NE(ChosenTopic(screens), expected.effect.topic);
            before = screens.Description();
        }
        ClickControl(screens, before["controls"].items[i]);
        const cJsonValue after = screens.Description();
        if (expected.effect.state == TOGGLES) {
            EXPECT_EQ(screens.manager.GetNextState(), GS_NONE);
            EXPECT_EQ(CheckedStates(after), AfterToggle(before, i));
        } else {
            EXPECT_EQ(screens.manager.GetNextState(), expected.effect.state);
            EXPECT_EQ(CheckedStates(after), CheckedStates(before)) << "a button toggled a box";
        }
        if (expected.effect.topic != 0) {
            EXPECT_EQ(ChosenTopic(screens), expected.effect.topic);
            EXPECT_NE(after["picture"].text.find(expected.name), std::string::npos) << after["picture"].text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenDescription, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.label); });

TEST(ScreenDescriptionSpeeds, TheCheckedSpeedBoxIsTheOneTheTempoSelects)
{
    struct Case {
        int tempo;
        const char* checked;
    };
    const Case cases[] = {{1, "Snelheid 1"}, {2, "Snelheid 7"}, {3, "Snelheid 8 (snel)"}, {0, "Pauze"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tempo);
        cRealScreens screens(GS_MAZE, {3, 1, c.tempo});
        std::vector<std::string> checked;
        const cJsonValue description = screens.Description();
        for (const cJsonValue& control : description["controls"].items) {
            if (control["group"].text == "Snelheid" && control["checked"].boolean) {
                checked.push_back(control["name"].text);
            }
        }
        EXPECT_EQ(checked, std::vector<std::string>{c.checked});
    }
}

// A pass of a screen's Logic with the pointer resting where no control is.
void RestingPass(cGameState& screen)
{
    RunLogic(screen, WINDOW_WIDTH - 1, WINDOW_HEIGHT - 1, 0);
}

// The route as the grid holds it: its cells from the exit back along the flood's links to
// the start cell, both included.
int RouteCellsInGrid(const cGrid& grid)
{
    int x = grid.Size() - 1;
    int y = grid.Size() - 1;
    int cells = 1;
    while ((x != 0 || y != 0) && cells <= grid.Size() * grid.Size()) {
        const int previousX = grid.PreviousX(x, y);
        y = grid.PreviousY(x, y);
        x = previousX;
        ++cells;
    }
    return cells;
}

class SolvedMazeDescription : public ::testing::TestWithParam<cGeneratorEntry> {};

TEST_P(SolvedMazeDescription, TellsThePhasesInOrderAndTheRoutesCells)
{
    SeedRandomWith(4711);
    cRealScreens screens(GS_MAZE, {GeneratorNumber(GetParam().key), 1, 3});
    const auto& mazeScreen = dynamic_cast<const gsMaze&>(screens.Screen());
    // The phases by the names the page reads, each step of the run once, in this order.
    const std::vector<std::string> order = {"bouwen", "zoeken", "teruglopen", "opgelost"};
    std::vector<std::string> seen;
    cJsonValue maze;
    for (int pass = 0; pass < 10000 && maze["phase"].text != "opgelost"; ++pass) {
        RestingPass(screens.Screen());
        maze = screens.Description()["maze"];
        ASSERT_EQ(maze["phase"].kind, cJsonValue::STRING);
        const std::string& phase = maze["phase"].text;
        if (seen.empty() || seen.back() != phase) {
            seen.push_back(phase);
        }
        ASSERT_EQ(maze["tracing"].kind, cJsonValue::BOOLEAN);
        ASSERT_EQ(maze["tracing"].boolean, phase == "teruglopen") << phase;
        if (phase != "opgelost") {
            ASSERT_EQ(maze["route"].Int(), 0) << "a route before the maze is solved";
        }
    }
    EXPECT_EQ(seen, order);
    ASSERT_EQ(maze["phase"].text, "opgelost");
    RestingPass(screens.Screen());  // the solved maze's marks follow the route box
    const cMaze& solved = mazeScreen.GetMaze();
    EXPECT_TRUE(SolvedWithShortestRoute(solved));
    EXPECT_EQ(maze["route"].Int(), RouteCellsInGrid(solved.GetGrid()));
    EXPECT_EQ(maze["route"].Int(), CountReached(solved.GetGrid())) << "the pink cells a pupil counts";
    const std::string said = "de kortste route telt " + std::to_string(maze["route"].Int()) + " cellen";
    EXPECT_NE(screens.Description()["picture"].text.find(said), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryGenerator, SolvedMazeDescription, ::testing::ValuesIn(GENERATORS),
                         [](const ::testing::TestParamInfo<cGeneratorEntry>& info) { return std::string(info.param.key); });

// The description without the maze's numbers, which change with nearly every step.
std::string WithoutMazeNumbers(const std::string& description)
{
    static const std::regex numbers(R"(,"steps":[0-9]+,"deadEnds":([0-9]+|null),"searched":([0-9]+|null))");
    return std::regex_replace(description, numbers, "");
}

// The page builds the description again only after input, on a new screen, or when the
// screen counts a change of its own: so a screen left alone must count every change of it.
// Every change but that of a moving maze's numbers alone is told at once (a prompt change);
// those numbers change with nearly every step, and the page hears of them a few times a
// second.
TEST(ScreenDescriptionChanges, AScreenLeftAloneCountsEveryChangeOfItsDescription)
{
    struct Case {
        const char* label;
        int state;
        cSettings settings;
        Uint32 passMs;
        int passes;
        int leastChanges;  // the changes the run must show at least
    };
    const Case cases[] = {
        {"intro demo", GS_INTRO, {}, 90, 4000, 3},
        {"maze of 25 cells at a step every 20 ms", GS_MAZE, {2, 2, 2}, 25, 4000, 3},
        {"explanation examples", GS_HOWTO, {}, 200, 300, 0},
        {"menu", GS_MENU, {}, 1000, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        cFakeClock clock(1000);
        cRealScreens screens(c.state, c.settings);
        std::string told = screens.manager.DescribeScreen();
        unsigned counted = screens.Screen().GetDescriptionChanges();
        unsigned countedPrompt = screens.Screen().GetPromptDescriptionChanges();
        int changes = 0;
        int numbersAlone = 0;
        for (int pass = 0; pass < c.passes; ++pass) {
            clock.Advance(c.passMs);
            RestingPass(screens.Screen());
            const std::string now = screens.manager.DescribeScreen();
            const unsigned count = screens.Screen().GetDescriptionChanges();
            const unsigned prompt = screens.Screen().GetPromptDescriptionChanges();
            if (now != told) {
                ASSERT_NE(count, counted) << "pass " << pass << ": uncounted change to " << now;
                ++changes;
                if (WithoutMazeNumbers(now) != WithoutMazeNumbers(told)) {
                    ASSERT_NE(prompt, countedPrompt) << "pass " << pass << ": a change that waits: " << now;
                } else {
                    ASSERT_EQ(prompt, countedPrompt) << "pass " << pass << ": numbers alone told at once";
                    ++numbersAlone;
                }
            }
            told = now;
            counted = count;
            countedPrompt = prompt;
        }
        EXPECT_GE(changes, c.leastChanges);
        if (c.state == GS_MAZE) {
            EXPECT_GT(numbersAlone, changes / 2) << "most steps change the numbers alone";
        }
    }
}

TEST(ScreenDescriptionText, TheAboutScreenIsThisJson)
{
    cRealScreens screens(GS_ABOUT);
    const SDL_Rect back = InWindow(CaptionRect(layout::PAGE_BACK));
    const std::string expected =
        "{\"screen\":6,\"name\":\"Over Tarvo\",\"picture\":\"Over Tarvo: wat het programma laat zien, wie het "
        "maakte en met welke bibliotheken, naast een klein opgelost doolhof.\",\"controls\":[{\"kind\":\"button\","
        "\"name\":\"Terug\",\"x\":10,\"y\":508,\"w\":"
        + std::to_string(back.w) + ",\"h\":" + std::to_string(back.h) + ",\"back\":true}]}";
    EXPECT_EQ(screens.manager.DescribeScreen(), expected);
}

TEST(ScreenDescriptionText, AScreenOfNoKnownKindIsToldWithoutControls)
{
    cManagerGuard guard(GS_MENU);  // the tests' stand-in screens
    const std::optional<cJsonValue> told = ReadJson(guard.Manager().DescribeScreen());
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ((*told)["screen"].Int(), GS_MENU);
    EXPECT_EQ((*told)["controls"].kind, cJsonValue::ARRAY);
    EXPECT_TRUE((*told)["controls"].items.empty());
}

// The description's name as read back from its JSON text.
std::string NameAfterRoundTrip(const std::string& name)
{
    const std::string text = cScreenDescription(GS_ABOUT, name, "").Json();
    const std::optional<cJsonValue> read = ReadJson(text);
    EXPECT_TRUE(read.has_value()) << text;
    EXPECT_EQ((*read)["name"].kind, cJsonValue::STRING) << text;
    return read ? (*read)["name"].text : "";
}

TEST(ScreenDescriptionText, StringsSurviveTheRoundTripThroughJson)
{
    const std::string texts[] = {
        "Prim's", "Hunt & Kill", "Snelheid 8 (snel)", "\"aanhalingstekens\"", "schuine\\streep", "regel\nregel",
        std::string("nul\0teken", 9), "\x01\x1f tab\t", "één café", "</script>",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NameAfterRoundTrip(text), text);
    }
    // A byte that is no UTF-8 (a text in Latin-1, a sequence cut short) becomes U+FFFD, and
    // the rest of the text stays: the page still gets a description it can read.
    const struct {
        std::string text;
        std::string read;
    } broken[] = {
        {"caf\xe9", "caf\uFFFD"},
        {"caf\xe9 au lait", "caf\uFFFD au lait"},
        {"\xff\xfe", "\uFFFD\uFFFD"},
    };
    for (const auto& text : broken) {
        SCOPED_TRACE(text.text);
        EXPECT_EQ(NameAfterRoundTrip(text.text), text.read);
    }
    // The reader refuses what a browser refuses, so the round trip proves something.
    for (const char* bad : {"\"a\"b\"", "\"regel\nregel\"", "\"\\x41\"", "{\"a\":1,}", "[1 2]", "'a'"}) {
        EXPECT_FALSE(ReadJson(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace description_test
