#pragma once
// Where the screens put their captions, check boxes, pictures and bars, in window pixels
// (origin top left), with each caption's text and point size. The screens build their
// widgets from it and the tests judge the window by it, so a place is changed here alone.
// Plain data: the window tests include it without the program's library. What
// the screens show of each generator is here too, in the catalogue's order (GENERATOR_LOOKS),
// with the speeds the screens run their mazes at.
#include <array>
#include <iterator>
#include <string_view>

#include "maze/Generators.h"
#include "maze/Speeds.h"

namespace layout {

// ---- Speeds the screens choose on the maze's scale (maze/Speeds.h)
// Selected for the parameter screen's tempo choices "Langzaam", "Normaal" and "Snel".
constexpr int TEMPO_SPEEDS[] = {SPEED_SLOWEST, 8, SPEED_FASTEST};
// The intro's demo maze: a step at most every 81 ms.
constexpr int INTRO_DEMO_SPEED = 7;
// The explanation screen's examples: a generator slow enough to follow (every 183 ms), the
// route search faster (every 20 ms), since its steps show less at a time.
constexpr int GENERATOR_EXAMPLE_SPEED = 6;
constexpr int ROUTE_EXAMPLE_SPEED = 8;

// ---- What the screens show of each generator, in the catalogue's order (maze/Generators.h):
// its label on the parameter screen, its topic button and picture on the explanation screen
// (the captions differ from the labels on purpose) and the speed of that topic's example.
struct GeneratorLook {
    const char* key;  // the catalogue's key of the generator it shows
    const char* label;
    const char* topicCaption;
    const char* picture;
    int exampleSpeed;
};
constexpr GeneratorLook GENERATOR_LOOKS[] = {
    {"mg", "Muurgroei", "Muurgroeier", "Media/mg.png", GENERATOR_EXAMPLE_SPEED},
    {"hk", "Hunt & Kill", "Hunt&Kill", "Media/hk.png", GENERATOR_EXAMPLE_SPEED},
    {"bin", "Binair", "Binair", "Media/bin.png", GENERATOR_EXAMPLE_SPEED},
    {"prims", "Prim's", "Prim's", "Media/prms.png", GENERATOR_EXAMPLE_SPEED},
};

constexpr bool LooksFollowTheCatalogue()
{
    if (static_cast<int>(std::size(GENERATOR_LOOKS)) != GENERATOR_COUNT) {
        return false;
    }
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        if (std::string_view(GENERATOR_LOOKS[number - 1].key) != GENERATORS[number - 1].key) {
            return false;
        }
    }
    return true;
}
static_assert(LooksFollowTheCatalogue(), "one look for each generator of the catalogue, in its order");

// What the screens show of generator `number` (from 1, as the catalogue counts).
constexpr const GeneratorLook& LookOf(int number)
{
    return GENERATOR_LOOKS[number - 1];
}

struct Spot {
    int x;
    int y;
};

struct Rect {
    int x;
    int y;
    int w;
    int h;
};

// A caption of a button or label in the program's font: its box starts at x, or ends at
// x when right-aligned, and starts at y.
struct Caption {
    const char* text;
    int pointSize;
    int x;
    int y;
    bool rightAligned;
};

// Check boxes are squares of this size: a 2-pixel black frame, a 2-pixel white ring, and
// a black mark in the middle while checked.
constexpr int BOX_SIZE = 20;
constexpr int BOX_BORDER = 2;

// A row or column of check boxes, box 1 at (x, y), each next one `spacing` further.
struct BoxGroup {
    int x;
    int y;
    int spacing;
    bool horizontal;
    int count;

    // Top-left corner of box n, from 1.
    constexpr Spot Box(int n) const
    {
        return horizontal ? Spot{x + spacing * (n - 1), y} : Spot{x, y + spacing * (n - 1)};
    }
    // A point in the middle of box n, where a click hits it.
    constexpr Spot Centre(int n) const { return {Box(n).x + BOX_SIZE / 2, Box(n).y + BOX_SIZE / 2}; }
};

// ---- Intro screen: the caption box starts above the window, so its top rows are cut off.
constexpr Caption START = {">> Start Tarvo <<", 100, 70, -5, false};
// The live maze fills the window from y 50 down, on the intro and on the maze screen (where
// the maze's Draw places it, below the control strip).
constexpr Rect MAZE_AREA = {MAZE_AREA_X, MAZE_AREA_Y, MAZE_AREA_SIDE, MAZE_AREA_SIDE};

// ---- Menu: entries right-aligned at x 470 (where buttons end such captions), 64 pixels
// apart, under the header picture
constexpr int MENU_ENTRY_COUNT = 4;
constexpr Caption MENU_ENTRIES[MENU_ENTRY_COUNT] = {
    {"Genereer doolhof", 60, 470, 300, true},
    {"Algoritme uitleg", 60, 470, 364, true},
    {"Over Tarvo", 60, 470, 428, true},
    {"Sluiten", 60, 470, 492, true},
};
constexpr Spot HEADER_PICTURE = {15, 15};

// ---- Parameter screen: two buttons, and the labels of two columns, all right-aligned
constexpr Caption PARAMS_BACK = {"Terug", 60, 20, 500, false};
constexpr Caption GENERATE = {"Genereer", 60, 355, 500, false};
constexpr Caption PARAMS_TITLE = {"Genereer doolhof", 100, 485, 10, true};
constexpr Caption ALGORITHM_HEADING = {"Algoritme", 80, 420, 90, true};
// The generators' names under their heading, beside their boxes: one top for each, in the
// catalogue's order.
constexpr int ALGORITHM_LABEL_SIZE = 50;
constexpr int ALGORITHM_LABEL_RIGHT = 420;
constexpr int ALGORITHM_LABEL_TOPS[] = {150, 202, 250, 300};
static_assert(static_cast<int>(std::size(ALGORITHM_LABEL_TOPS)) == GENERATOR_COUNT, "a label top for each generator");
// The second column: size and tempo, each a heading and its choices.
constexpr Caption SIZE_AND_TEMPO_LABELS[] = {
    {"Grootte", 80, 160, 90, true},
    {"Klein", 50, 160, 150, true},
    {"Normaal", 50, 160, 201, true},
    {"Groot", 50, 160, 251, true},
    {"Tempo", 80, 160, 295, true},
    {"Langzaam", 50, 160, 355, true},
    {"Normaal", 50, 160, 405, true},
    {"Snel", 50, 160, 455, true},
};
constexpr int PARAMS_LABEL_COUNT = 2 + GENERATOR_COUNT + static_cast<int>(std::size(SIZE_AND_TEMPO_LABELS));

// Every label of the screen: the title, the first column, the second column.
constexpr std::array<Caption, PARAMS_LABEL_COUNT> ParamsLabels()
{
    std::array<Caption, PARAMS_LABEL_COUNT> labels{};
    int next = 0;
    labels[next++] = PARAMS_TITLE;
    labels[next++] = ALGORITHM_HEADING;
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        labels[next++] = {LookOf(number).label, ALGORITHM_LABEL_SIZE, ALGORITHM_LABEL_RIGHT,
                          ALGORITHM_LABEL_TOPS[number - 1], true};
    }
    for (const Caption& label : SIZE_AND_TEMPO_LABELS) {
        labels[next++] = label;
    }
    return labels;
}
constexpr std::array<Caption, PARAMS_LABEL_COUNT> PARAMS_LABELS = ParamsLabels();

constexpr BoxGroup ALGORITHM_BOXES = {440, 158, 50, false, GENERATOR_COUNT};  // catalogue order
constexpr BoxGroup SIZE_BOXES = {180, 158, 50, false, 3};       // "Klein" to "Groot"
constexpr BoxGroup TEMPO_BOXES = {180, 362, 50, false, 3};      // "Langzaam" to "Snel"
// Where the size and the tempo part of the second column begin: a heading, then a label for
// each box of the part's group.
constexpr int SIZE_HEADING_INDEX = 0;
constexpr int TEMPO_HEADING_INDEX = SIZE_HEADING_INDEX + 1 + SIZE_BOXES.count;
static_assert(TEMPO_HEADING_INDEX + TEMPO_BOXES.count + 1 == static_cast<int>(std::size(SIZE_AND_TEMPO_LABELS)),
              "the second column is the size part, then the tempo part");
static_assert(TEMPO_BOXES.count == static_cast<int>(std::size(TEMPO_SPEEDS)), "a tempo box for each tempo");
constexpr Spot INSTRUCTIONS_PICTURE = {262, 385};

// ---- Maze screen: "Terug", the speed row with its labels, the route box
constexpr Caption MAZE_BACK = {"Terug", 60, 10, 5, false};
constexpr Caption SPEED_LABEL = {"Snelheid", 40, 310, 0, false};
constexpr Caption PAUSE_LABEL = {"Pauze", 40, 200, 22, false};
constexpr Caption FAST_LABEL = {"Snel", 40, 450, 22, false};
constexpr Caption ROUTE_LABEL = {"Pad", 40, 151, 0, false};
constexpr int MAZE_LABEL_COUNT = 4;
constexpr Caption MAZE_LABELS[MAZE_LABEL_COUNT] = {SPEED_LABEL, PAUSE_LABEL, FAST_LABEL, ROUTE_LABEL};
constexpr BoxGroup SPEED_BOXES = {260, 25, 21, true, SPEED_COUNT};  // 1 (pause) to 9
constexpr BoxGroup ROUTE_BOXES = {159, 25, 0, true, 1};
// The status indicator, between "Terug" and the route box: two pause bars with a gap, the
// check picture in their place, or a square that hops to and fro over its places (left,
// middle, right, middle).
constexpr Rect PAUSE_BAR_LEFT = {110, 13, 6, 25};
constexpr Rect PAUSE_BAR_RIGHT = {122, 13, 6, 25};
constexpr Rect PAUSE_BAR_GAP = {PAUSE_BAR_LEFT.x + PAUSE_BAR_LEFT.w, PAUSE_BAR_LEFT.y,
                                PAUSE_BAR_RIGHT.x - PAUSE_BAR_LEFT.x - PAUSE_BAR_LEFT.w, PAUSE_BAR_LEFT.h};
constexpr Spot CHECK_PICTURE = {110, 13};
constexpr int BUSY_SQUARE_X[] = {108, 117, 126, 117};
constexpr int BUSY_SQUARE_Y = 20;
constexpr int BUSY_SQUARE_SIZE = 8;

// ---- Explanation screen: the title, two black bars across with the topic strip between
// them, the live example of 10 cells a side at its own size, the topic's picture behind
// everything.
constexpr Caption HOWTO_TITLE = {"Kies een algoritme:", 100, 10, 0, false};
constexpr Rect UPPER_BAR = {0, 63, 500, 8};
constexpr Rect LOWER_BAR = {0, 104, 500, 8};
constexpr Rect TOPIC_STRIP = {0, UPPER_BAR.y + UPPER_BAR.h, 500, LOWER_BAR.y - UPPER_BAR.y - UPPER_BAR.h};
// A topic for each generator, then the route search: its button's left edge, in topic order.
constexpr int TOPIC_COUNT = GENERATOR_COUNT + 1;
constexpr int TOPIC_BUTTON_X[] = {10, 145, 247, 315, 390};
static_assert(static_cast<int>(std::size(TOPIC_BUTTON_X)) == TOPIC_COUNT, "a topic button place for each topic");
constexpr int TOPIC_BUTTON_Y = 74;
constexpr int TOPIC_POINT_SIZE = 40;
constexpr const char* ROUTE_SEARCH_CAPTION = "Dijkstra's";
constexpr const char* ROUTE_SEARCH_PICTURE = "Media/dstr.png";

constexpr std::array<Caption, TOPIC_COUNT> TopicCaptions()
{
    std::array<Caption, TOPIC_COUNT> topics{};
    for (int topic = 1; topic <= TOPIC_COUNT; ++topic) {
        const char* text = topic > GENERATOR_COUNT ? ROUTE_SEARCH_CAPTION : LookOf(topic).topicCaption;
        topics[topic - 1] = {text, TOPIC_POINT_SIZE, TOPIC_BUTTON_X[topic - 1], TOPIC_BUTTON_Y, false};
    }
    return topics;
}
constexpr std::array<Caption, TOPIC_COUNT> TOPICS = TopicCaptions();

// The pictures of topics 1 to TOPIC_COUNT, from the program's folder.
constexpr std::array<const char*, TOPIC_COUNT> TopicPictures()
{
    std::array<const char*, TOPIC_COUNT> pictures{};
    for (int topic = 1; topic <= TOPIC_COUNT; ++topic) {
        pictures[topic - 1] = topic > GENERATOR_COUNT ? ROUTE_SEARCH_PICTURE : LookOf(topic).picture;
    }
    return pictures;
}
constexpr std::array<const char*, TOPIC_COUNT> TOPIC_PICTURES = TopicPictures();

constexpr Rect EXAMPLE_AREA = {MAZE_EXAMPLE_X, MAZE_EXAMPLE_Y, CELL_PIXELS * MAZE_EXAMPLE_CELLS,
                                CELL_PIXELS * MAZE_EXAMPLE_CELLS};

// ---- Explanation and about screens: the picture fills the window from its top-left
// corner, "Terug" in the bottom-left corner over it
constexpr Spot PAGE_PICTURE = {0, 0};
constexpr Caption PAGE_BACK = {"Terug", 60, 10, 508, false};

// ---- What a screen reader is told of each screen: its name, and the names of the controls
// whose captions and labels above do not name them well by themselves. The speed boxes go by
// the labels of the speed row: "Pauze", then "Snelheid 1" to "Snelheid 8", the last with the
// note of the row's fast end.
constexpr const char* INTRO_NAME = "Tarvo";
constexpr const char* START_NAME = "Start Tarvo";  // the start caption without its arrows
constexpr const char* MENU_NAME = "Hoofdmenu";
constexpr const char* PARAMS_NAME = PARAMS_TITLE.text;
constexpr const char* MAZE_NAME = "Doolhof";
constexpr const char* HOWTO_NAME = MENU_ENTRIES[1].text;
constexpr const char* ABOUT_NAME = MENU_ENTRIES[2].text;
constexpr const char* FASTEST_SPEED_NOTE = "(snel)";

}  // namespace layout
