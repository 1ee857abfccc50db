#include "cScreenReader.h"

#include <sstream>

namespace {

const char* const FONT = "/Media/db_quarz_mix.ttf";
constexpr Area WHOLE_WINDOW = {0, 0, WINDOW_W, WINDOW_H};
// On the intro and maze screens the maze covers whatever reaches below its top edge.
constexpr Area ABOVE_MAZE = {0, 0, WINDOW_W, 50};
// On the explanation screen the upper bar is drawn over the title.
constexpr Area ABOVE_UPPER_BAR = {0, 0, WINDOW_W, 63};
// The about picture, less the corner where "Terug" is drawn over it.
constexpr Area ABOUT_PICTURE_FREE = {0, 0, WINDOW_W, 500};

constexpr cCaption::Anchor LEFT = cCaption::LEFT_EDGE;
constexpr cCaption::Anchor RIGHT = cCaption::RIGHT_EDGE;
constexpr int MENU_RIGHT_EDGE = 470;  // the menu entries end here

const ScreenId SCREENS[] = {ScreenId::INTRO, ScreenId::MENU, ScreenId::PARAMS,
                          ScreenId::MAZE,  ScreenId::HOWTO, ScreenId::ABOUT};

struct CaptionPlace {
    CaptionId id;
    const char* text;
    int pointSize;
    int x;
    int y;
    cCaption::Anchor anchor;
    Area visible;
};

const CaptionPlace CAPTIONS[] = {
    {CaptionId::START, ">> Start Tarvo <<", 100, 70, -5, LEFT, ABOVE_MAZE},
    {CaptionId::MENU_PARAMS, "Genereer doolhof", 60, MENU_RIGHT_EDGE, 300, RIGHT, WHOLE_WINDOW},
    {CaptionId::MENU_HOWTO, "Algoritme uitleg", 60, MENU_RIGHT_EDGE, 364, RIGHT, WHOLE_WINDOW},
    {CaptionId::MENU_ABOUT, "Over Tarvo", 60, MENU_RIGHT_EDGE, 428, RIGHT, WHOLE_WINDOW},
    {CaptionId::MENU_EXIT, "Sluiten", 60, MENU_RIGHT_EDGE, 492, RIGHT, WHOLE_WINDOW},
    {CaptionId::PARAMS_BACK, "Terug", 60, 20, 500, LEFT, WHOLE_WINDOW},
    {CaptionId::GENERATE, "Genereer", 60, 355, 500, LEFT, WHOLE_WINDOW},
    {CaptionId::MAZE_BACK, "Terug", 60, 10, 5, LEFT, ABOVE_MAZE},
    {CaptionId::PAGE_BACK, "Terug", 60, 10, 508, LEFT, WHOLE_WINDOW},
};

struct Topic {
    const char* caption;
    int x;
    const char* picture;
};

const Topic TOPIC_TABLE[TOPICS] = {
    {"Muurgroeier", 10, "mg.png"}, {"Hunt&Kill", 145, "hk.png"}, {"Binair", 247, "bin.png"},
    {"Prim's", 315, "prms.png"},   {"Dijkstra's", 390, "dstr.png"},
};
constexpr int TOPIC_Y = 74;
// Between the two black bars.
constexpr Area TOPIC_STRIP = {0, 71, WINDOW_W, 33};

Area Inset(BoxPlace box, int inset)
{
    return {box.x + inset, box.y + inset, 20 - 2 * inset, 20 - 2 * inset};
}

// Whether all pixels between the outer square and the inner square have the colour.
bool RingOf(const cShot& shot, Area outer, Area inner, Rgb colour)
{
    return shot.Count(outer, colour) - shot.Count(inner, colour) == outer.w * outer.h - inner.w * inner.h;
}

}  // namespace

cScreenReader::cScreenReader(const std::string& folder)
    : checkPicture(folder + "/Media/check.png"),
      headerPicture(folder + "/Media/header.png"),
      aboutPicture(folder + "/Media/over.png")
{
    const std::string font = folder + FONT;
    for (const CaptionPlace& c : CAPTIONS) {
        captions[c.id] = std::make_unique<cCaption>(font, c.text, c.pointSize, c.x, c.y, c.anchor, c.visible);
    }
    paramsTitle = std::make_unique<cCaption>(font, "Genereer doolhof", 100, 485, 10, RIGHT, WHOLE_WINDOW);
    howToTitle = std::make_unique<cCaption>(font, "Kies een algoritme:", 100, 10, 0, LEFT, ABOVE_UPPER_BAR);
    for (const Topic& topic : TOPIC_TABLE) {
        topicCaptions.push_back(std::make_unique<cCaption>(font, topic.caption, 40, topic.x, TOPIC_Y, LEFT, TOPIC_STRIP));
        topicPictures.push_back(std::make_unique<cPicture>(folder + "/Media/" + topic.picture));
    }
}

bool cScreenReader::Ready() const
{
    for (const auto& entry : captions) {
        if (!entry.second->Rendered()) {
            return false;
        }
    }
    for (const auto& topic : topicCaptions) {
        if (!topic->Rendered()) {
            return false;
        }
    }
    return paramsTitle->Rendered() && howToTitle->Rendered();
}

const cCaption& cScreenReader::Caption(CaptionId id) const
{
    return *captions.at(id);
}

const cCaption& cScreenReader::TopicCaption(int topic) const
{
    return *topicCaptions.at(static_cast<size_t>(topic - 1));
}

bool cScreenReader::TopicPictureShown(const cShot& shot, int topic) const
{
    return topicPictures.at(static_cast<size_t>(topic - 1))->ShownIn(shot, 0, 0, TOPIC_PICTURE_FREE);
}

ScreenId cScreenReader::Identify(const cShot& shot) const
{
    ScreenId found = ScreenId::NONE;
    for (ScreenId screen : SCREENS) {
        if (Shows(shot, screen)) {
            if (found != ScreenId::NONE) {
                return ScreenId::NONE;  // two screens' marks at once: no screen draws that
            }
            found = screen;
        }
    }
    return found;
}

std::string cScreenReader::Describe(const cShot& shot) const
{
    if (shot.Empty()) {
        return "no picture of the window";
    }
    std::ostringstream out;
    out << "marks of:";
    bool any = false;
    for (ScreenId screen : SCREENS) {
        if (Shows(shot, screen)) {
            out << " " << screen;
            any = true;
        }
    }
    if (!any) {
        out << " no screen";
    }
    return out.str();
}

bool cScreenReader::Shows(const cShot& shot, ScreenId screen) const
{
    switch (screen) {
    case ScreenId::INTRO:
        return IntroShown(shot);
    case ScreenId::MENU:
        return MenuShown(shot);
    case ScreenId::PARAMS:
        return ParamsShown(shot);
    case ScreenId::MAZE:
        return MazeShown(shot);
    case ScreenId::HOWTO:
        return HowToShown(shot);
    case ScreenId::ABOUT:
        return AboutShown(shot);
    default:
        return false;
    }
}

bool cScreenReader::IntroShown(const cShot& shot) const
{
    return Caption(CaptionId::START).ShownIn(shot) && MazeFrameShown(shot)
        && BoxAt(shot, ROUTE_BOX) == BoxLook::NONE;
}

bool cScreenReader::MenuShown(const cShot& shot) const
{
    // "Over Tarvo" is drawn only together with the header picture.
    const cCaption& about = Caption(CaptionId::MENU_ABOUT);
    const bool withHeader = headerPicture.Loaded();
    return Caption(CaptionId::MENU_PARAMS).ShownIn(shot) && Caption(CaptionId::MENU_HOWTO).ShownIn(shot)
        && Caption(CaptionId::MENU_EXIT).ShownIn(shot)
        && (withHeader ? about.ShownIn(shot) && headerPicture.ShownIn(shot, 15, 15, WHOLE_WINDOW)
                       : about.BlankIn(shot));
}

bool cScreenReader::ParamsShown(const cShot& shot) const
{
    for (int n = 1; n <= ALGORITHM_BOXES; ++n) {
        if (BoxAt(shot, AlgorithmBox(n)) == BoxLook::NONE) {
            return false;
        }
    }
    for (int n = 1; n <= SIZE_BOXES; ++n) {
        if (BoxAt(shot, SizeBox(n)) == BoxLook::NONE || BoxAt(shot, TempoBox(n)) == BoxLook::NONE) {
            return false;
        }
    }
    return paramsTitle->ShownIn(shot) && Caption(CaptionId::PARAMS_BACK).ShownIn(shot)
        && Caption(CaptionId::GENERATE).ShownIn(shot);
}

bool cScreenReader::MazeShown(const cShot& shot) const
{
    for (int n = 1; n <= SPEED_BOXES; ++n) {
        if (BoxAt(shot, SpeedBox(n)) == BoxLook::NONE) {
            return false;
        }
    }
    return BoxAt(shot, ROUTE_BOX) != BoxLook::NONE && Caption(CaptionId::MAZE_BACK).ShownIn(shot)
        && MazeFrameShown(shot);
}

bool cScreenReader::HowToShown(const cShot& shot) const
{
    return shot.AllOf(UPPER_BAR, BLACK) && shot.AllOf(LOWER_BAR, BLACK) && howToTitle->ShownIn(shot)
        && Caption(CaptionId::PAGE_BACK).ShownIn(shot);
}

bool cScreenReader::AboutShown(const cShot& shot) const
{
    // Without its picture the about screen is white but for "Terug".
    const bool pictureShown = aboutPicture.Loaded()
        ? aboutPicture.ShownIn(shot, 0, 0, ABOUT_PICTURE_FREE)
        : shot.AllOf(ABOUT_PICTURE_FREE, WHITE);
    return pictureShown && Caption(CaptionId::PAGE_BACK).ShownIn(shot);
}

BoxLook cScreenReader::BoxAt(const cShot& shot, BoxPlace box)
{
    const Area outer = Inset(box, 0);
    const Area inner = Inset(box, 2);
    const Area mark = Inset(box, 4);
    if (!RingOf(shot, outer, inner, BLACK) || !RingOf(shot, inner, mark, WHITE)) {
        return BoxLook::NONE;
    }
    if (shot.AllOf(mark, BLACK)) {
        return BoxLook::CHECKED;
    }
    return shot.AllOf(mark, WHITE) ? BoxLook::UNCHECKED : BoxLook::NONE;
}

bool cScreenReader::MazeFrameShown(const cShot& shot)
{
    return shot.AllOf({0, MAZE_AREA.y, 2, MAZE_AREA.h}, BLACK);
}

int cScreenReader::RoutePixels(const cShot& shot)
{
    return shot.Count(MAZE_AREA, ROUTE_PINK);
}

std::vector<bool> cScreenReader::ReachedCells(const cShot& shot, int n)
{
    const int cellPixels = MAZE_AREA.w / n;
    const int wall = cellPixels / 5;  // a cell is 10 units wide, its wall strips 2
    std::vector<bool> reached;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Area inside = {MAZE_AREA.x + x * cellPixels + wall, MAZE_AREA.y + y * cellPixels + wall,
                                 cellPixels - 2 * wall, cellPixels - 2 * wall};
            reached.push_back(shot.Count(inside, UNVISITED_GREY) == 0);
        }
    }
    return reached;
}

bool cScreenReader::PauseBarsShown(const cShot& shot)
{
    return shot.AllOf(PAUSE_BAR_LEFT, BLACK) && shot.AllOf(PAUSE_BAR_GAP, WHITE)
        && shot.AllOf(PAUSE_BAR_RIGHT, BLACK);
}

bool cScreenReader::CheckMarkShown(const cShot& shot) const
{
    return checkPicture.ShownIn(shot, CHECK_MARK_X, CHECK_MARK_Y, WHOLE_WINDOW);
}
