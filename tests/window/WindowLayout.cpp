/*
 * Keeps the screens as a graph in data and turns the layout's spots into check box places. The
 * transition table is the source for the path search, which finds a shortest way from the intro
 * screen. The full walk is a separate hand-written list, so a changed table row may need a changed
 * walk too. Both lists are built on first use and handed out by reference.
 */
#include "WindowLayout.h"

#include <map>
#include <queue>

const char* ScreenName(ScreenId screen)
{
    switch (screen) {
    case ScreenId::INTRO:
        return "intro";
    case ScreenId::MENU:
        return "menu";
    case ScreenId::PARAMS:
        return "parameters";
    case ScreenId::MAZE:
        return "maze";
    case ScreenId::HOWTO:
        return "explanation";
    case ScreenId::ABOUT:
        return "about";
    case ScreenId::EXIT:
        return "exit";
    case ScreenId::NONE:
        break;
    }
    return "no known screen";
}

std::ostream& operator<<(std::ostream& out, ScreenId screen)
{
    return out << ScreenName(screen);
}

const std::vector<Transition>& ScreenTable()
{
    static const std::vector<Transition> table = {
        {ScreenId::INTRO, CaptionId::START, ScreenId::MENU},
        {ScreenId::MENU, CaptionId::MENU_PARAMS, ScreenId::PARAMS},
        {ScreenId::MENU, CaptionId::MENU_HOWTO, ScreenId::HOWTO},
        {ScreenId::MENU, CaptionId::MENU_ABOUT, ScreenId::ABOUT},
        {ScreenId::MENU, CaptionId::MENU_EXIT, ScreenId::EXIT},
        {ScreenId::PARAMS, CaptionId::PARAMS_BACK, ScreenId::MENU},
        {ScreenId::PARAMS, CaptionId::GENERATE, ScreenId::MAZE},
        {ScreenId::MAZE, CaptionId::MAZE_BACK, ScreenId::MENU},
        {ScreenId::HOWTO, CaptionId::PAGE_BACK, ScreenId::MENU},
        {ScreenId::ABOUT, CaptionId::PAGE_BACK, ScreenId::MENU},
    };
    return table;
}

const std::vector<ScreenId>& WalkThroughEveryScreen()
{
    // The parameter screen comes up twice because it has two ways out, back to the menu and on to
    // the maze.
    static const std::vector<ScreenId> walk = {
        ScreenId::INTRO, ScreenId::MENU, ScreenId::PARAMS, ScreenId::MENU,  ScreenId::HOWTO, ScreenId::MENU,
        ScreenId::ABOUT, ScreenId::MENU, ScreenId::PARAMS, ScreenId::MAZE,  ScreenId::MENU,  ScreenId::EXIT,
    };
    return walk;
}

std::vector<ScreenId> WayTo(ScreenId target)
{
    // Breadth-first over the screen table.
    std::map<ScreenId, ScreenId> cameFrom;
    std::queue<ScreenId> open;
    open.push(ScreenId::INTRO);
    // The intro screen counts as its own predecessor, which marks it as visited before the search
    // starts.
    cameFrom[ScreenId::INTRO] = ScreenId::INTRO;
    while (!open.empty()) {
        ScreenId at = open.front();
        open.pop();
        for (const Transition& t : ScreenTable()) {
            // The first arrival at a screen is kept, and the queue serves nearer screens first, so
            // the recorded way is a shortest one.
            if (t.from == at && cameFrom.count(t.to) == 0) {
                cameFrom[t.to] = at;
                open.push(t.to);
            }
        }
    }
    std::vector<ScreenId> way;
    // This must come before the walk back: for NONE, cameFrom[at] would insert the zero value,
    // INTRO, and yield a false way of INTRO, NONE.
    if (cameFrom.count(target) == 0) {
        return way;
    }
    // Goes back from the target, putting each screen in front: MAZE, then PARAMS, then MENU, with
    // INTRO added after the loop.
    for (ScreenId at = target; at != ScreenId::INTRO; at = cameFrom[at]) {
        way.insert(way.begin(), at);
    }
    way.insert(way.begin(), ScreenId::INTRO);
    return way;
}

namespace {

BoxPlace Place(layout::Spot spot)
{
    return {spot.x, spot.y};
}

}  // namespace

BoxPlace AlgorithmBox(int number)
{
    return Place(layout::ALGORITHM_BOXES.Box(number));
}

BoxPlace SizeBox(int number)
{
    return Place(layout::SIZE_BOXES.Box(number));
}

BoxPlace TempoBox(int number)
{
    return Place(layout::TEMPO_BOXES.Box(number));
}

BoxPlace SpeedBox(int number)
{
    return Place(layout::SPEED_BOXES.Box(number));
}
