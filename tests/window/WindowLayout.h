#pragma once
// What the program's window shows where: the screens, the way from one screen to the next,
// the check boxes and the maze area, in window pixels (origin top left). The places come
// from the screens' own layout (read at compile time only: nothing of the program is linked).
#include <ostream>
#include <vector>

#include "cShot.h"
#include "screens/ScreenLayout.h"

constexpr Area ToArea(layout::Rect r)
{
    return {r.x, r.y, r.w, r.h};
}

constexpr int WINDOW_W = 500;
constexpr int WINDOW_H = 550;
constexpr const char* WINDOW_TITLE = "Tarvo by Quibrant";

enum class ScreenId { INTRO, MENU, PARAMS, MAZE, HOWTO, ABOUT, EXIT, NONE };
const char* ScreenName(ScreenId screen);
std::ostream& operator<<(std::ostream& out, ScreenId screen);

// The captions that lead from one screen to another.
enum class CaptionId {
    START,        // ">> Start Tarvo <<" on the intro screen
    MENU_PARAMS,  // "Genereer doolhof"
    MENU_HOWTO,   // "Algoritme uitleg"
    MENU_ABOUT,   // "Over Tarvo"
    MENU_EXIT,    // "Sluiten"
    PARAMS_BACK,  // "Terug" on the parameter screen
    GENERATE,     // "Genereer"
    MAZE_BACK,    // "Terug" on the maze screen
    PAGE_BACK,    // "Terug" on the explanation and about screens
};

// One row of the screen table: pressing `caption` on `from` leads to `to`.
struct Transition {
    ScreenId from;
    CaptionId caption;
    ScreenId to;
};
const std::vector<Transition>& ScreenTable();

// A walk from the intro screen that takes every transition of the table once and ends
// with "Sluiten".
const std::vector<ScreenId>& WalkThroughEveryScreen();
// The screens passed on the shortest way from the intro screen to `target` (the intro
// screen first, `target` last).
std::vector<ScreenId> WayTo(ScreenId target);

// Check boxes: the top-left corner of a 20 by 20 box.
struct BoxPlace {
    int x;
    int y;
};
BoxPlace AlgorithmBox(int number);  // parameter screen, 1 "Muurgroei" to 4 "Prim's"
BoxPlace SizeBox(int number);       // 1 "Klein", 2 "Normaal", 3 "Groot"
BoxPlace TempoBox(int number);      // 1 "Langzaam", 2 "Normaal", 3 "Snel"
BoxPlace SpeedBox(int number);      // maze screen, 1 (pause) to 9
constexpr BoxPlace ROUTE_BOX = {layout::ROUTE_BOXES.x, layout::ROUTE_BOXES.y};
constexpr int ALGORITHM_BOXES = layout::ALGORITHM_BOXES.count;
constexpr int SIZE_BOXES = layout::SIZE_BOXES.count;
constexpr int TEMPO_BOXES = layout::TEMPO_BOXES.count;
constexpr int SPEED_BOXES = layout::SPEED_BOXES.count;

// The maze fills the window from y 50 down.
constexpr Area MAZE_AREA = ToArea(layout::MAZE_AREA);
constexpr Rgb ROUTE_PINK = {255, 179, 209};
constexpr Rgb UNVISITED_GREY = {128, 128, 128};

// The status indicator's place on the maze screen.
constexpr Area PAUSE_BAR_LEFT = ToArea(layout::PAUSE_BAR_LEFT);
constexpr Area PAUSE_BAR_GAP = ToArea(layout::PAUSE_BAR_GAP);
constexpr Area PAUSE_BAR_RIGHT = ToArea(layout::PAUSE_BAR_RIGHT);
constexpr int CHECK_MARK_X = layout::CHECK_PICTURE.x;
constexpr int CHECK_MARK_Y = layout::CHECK_PICTURE.y;

// The explanation screen's topics, 1 "Muurgroeier" to 5 "Dijkstra's", and its live
// example of 10 cells a side, drawn as it is.
constexpr int TOPICS = layout::TOPIC_COUNT;
constexpr Area EXAMPLE_AREA = ToArea(layout::EXAMPLE_AREA);
// Where the topic's picture is seen under nothing else: below the example, above "Terug".
constexpr Area TOPIC_PICTURE_FREE = {0, 230, 500, 270};

// The black bars of the explanation screen, across the whole width.
constexpr Area UPPER_BAR = ToArea(layout::UPPER_BAR);
constexpr Area LOWER_BAR = ToArea(layout::LOWER_BAR);
