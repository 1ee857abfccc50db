#pragma once
// Where the screens put their captions, check boxes, pictures and bars, in window pixels
// (origin top left). The one copy that the headless tests and the window tests share (the
// window tests include it without the program's library, so it holds plain data only and
// reads the generators' texts from their catalogue at compile time only);
// ScreenLayoutTest checks it against what the screens themselves draw.
#include "maze/Generators.h"

namespace layout {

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

// ---- Intro screen
constexpr Caption START = {">> Start Tarvo <<", 100, 70, -5, false};
// The live maze fills the window from y 50 down, on the intro and on the maze screen.
constexpr Rect MAZE_AREA = {0, 50, 500, 500};

// ---- Menu: entries right-aligned at x 470, 64 pixels apart, under the header picture
constexpr int MENU_ENTRY_COUNT = 4;
constexpr Caption MENU_ENTRIES[MENU_ENTRY_COUNT] = {
    {"Genereer doolhof", 60, 470, 300, true},
    {"Algoritme uitleg", 60, 470, 364, true},
    {"Over Tarvo", 60, 470, 428, true},
    {"Sluiten", 60, 470, 492, true},
};
constexpr Spot HEADER_PICTURE = {15, 15};

// ---- Parameter screen
constexpr Caption PARAMS_BACK = {"Terug", 60, 20, 500, false};
constexpr Caption GENERATE = {"Genereer", 60, 355, 500, false};
// The heading and choices of the three columns, with the generators' names in the first.
constexpr int PARAMS_LABEL_COUNT = 14;
static_assert(PARAMS_LABEL_COUNT == 10 + GENERATOR_COUNT, "a label place for each generator");
constexpr Caption PARAMS_LABELS[PARAMS_LABEL_COUNT] = {
    {"Genereer doolhof", 100, 485, 10, true},
    {"Algoritme", 80, 420, 90, true},
    {GENERATORS[0].name, 50, 420, 150, true},
    {GENERATORS[1].name, 50, 420, 202, true},
    {GENERATORS[2].name, 50, 420, 250, true},
    {GENERATORS[3].name, 50, 420, 300, true},
    {"Grootte", 80, 160, 90, true},
    {"Klein", 50, 160, 150, true},
    {"Normaal", 50, 160, 201, true},
    {"Groot", 50, 160, 251, true},
    {"Tempo", 80, 160, 295, true},
    {"Langzaam", 50, 160, 355, true},
    {"Normaal", 50, 160, 405, true},
    {"Snel", 50, 160, 455, true},
};
constexpr BoxGroup ALGORITHM_BOXES = {440, 158, 50, false, GENERATOR_COUNT};  // catalogue order
constexpr BoxGroup SIZE_BOXES = {180, 158, 50, false, 3};       // "Klein" to "Groot"
constexpr BoxGroup TEMPO_BOXES = {180, 362, 50, false, 3};      // "Langzaam" to "Snel"
constexpr Spot INSTRUCTIONS_PICTURE = {262, 385};

// ---- Maze screen
constexpr Caption MAZE_BACK = {"Terug", 60, 10, 5, false};
constexpr int MAZE_LABEL_COUNT = 4;
constexpr Caption MAZE_LABELS[MAZE_LABEL_COUNT] = {
    {"Snelheid", 40, 310, 0, false},
    {"Pauze", 40, 200, 22, false},
    {"Snel", 40, 450, 22, false},
    {"Pad", 40, 151, 0, false},
};
constexpr BoxGroup SPEED_BOXES = {260, 25, 21, true, 9};  // 1 (pause) to 9
constexpr BoxGroup ROUTE_BOXES = {159, 25, 0, true, 1};
// The status indicator: two pause bars with a gap, or the check picture in their place.
constexpr Rect PAUSE_BAR_LEFT = {110, 13, 6, 25};
constexpr Rect PAUSE_BAR_GAP = {116, 13, 6, 25};
constexpr Rect PAUSE_BAR_RIGHT = {122, 13, 6, 25};
constexpr Spot CHECK_PICTURE = {110, 13};

// ---- Explanation screen: the title, two black bars across with the topic strip between
// them, the live example of 10 cells a side at its own size, the topic's picture behind
// everything at (0, 0).
constexpr Caption HOWTO_TITLE = {"Kies een algoritme:", 100, 10, 0, false};
constexpr Rect UPPER_BAR = {0, 63, 500, 8};
constexpr Rect LOWER_BAR = {0, 104, 500, 8};
constexpr Rect TOPIC_STRIP = {0, UPPER_BAR.y + UPPER_BAR.h, 500, LOWER_BAR.y - UPPER_BAR.y - UPPER_BAR.h};
// A topic for each generator, then the route search.
constexpr int TOPIC_COUNT = 5;
static_assert(TOPIC_COUNT == GENERATOR_COUNT + 1, "a topic button place for each generator");
constexpr Caption TOPICS[TOPIC_COUNT] = {
    {GENERATORS[0].topicCaption, 40, 10, 74, false},
    {GENERATORS[1].topicCaption, 40, 145, 74, false},
    {GENERATORS[2].topicCaption, 40, 247, 74, false},
    {GENERATORS[3].topicCaption, 40, 315, 74, false},
    {"Dijkstra's", 40, 390, 74, false},
};
// The pictures of topics 1 to 5, from the program's folder.
constexpr const char* TOPIC_PICTURES[TOPIC_COUNT] = {GENERATORS[0].picture, GENERATORS[1].picture,
                                                     GENERATORS[2].picture, GENERATORS[3].picture,
                                                     "Media/dstr.png"};
constexpr Rect EXAMPLE_AREA = {392, 120, 100, 100};

// ---- Explanation and about screens: "Terug" in the bottom-left corner, over the picture
constexpr Caption PAGE_BACK = {"Terug", 60, 10, 508, false};

}  // namespace layout
