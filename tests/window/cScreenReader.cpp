/*
 * Decides from a shot's pixels which screen is up and what state its boxes, route and status marks
 * are in. The constructor renders the captions and loads the pictures that serve as references.
 * Identify() and Describe() both run every screen through Shows(), which hands over to one test
 * per screen, and those tests combine captions, pictures, boxes and plain colour areas. Nothing is
 * remembered between shots, so each answer depends only on the shot passed in and the references.
 * Ready() should be asked first, because the screen tests rely on rendered captions.
 */
#include "cScreenReader.h"

#include <sstream>

namespace {

const char* const FONT = "/Media/db_quarz_mix.ttf";
constexpr Area WHOLE_WINDOW = {0, 0, WINDOW_W, WINDOW_H};
// On the intro and maze screens the maze covers whatever reaches below its top edge.
constexpr Area ABOVE_MAZE = {0, 0, WINDOW_W, layout::MAZE_AREA.y};
// On the explanation screen the upper bar is drawn over the title.
constexpr Area ABOVE_UPPER_BAR = {0, 0, WINDOW_W, layout::UPPER_BAR.y};
// The about picture, less the corner where "Terug" is drawn over it.
constexpr Area ABOUT_PICTURE_FREE = {0, 0, WINDOW_W, 500};

const ScreenId SCREENS[] = {ScreenId::INTRO, ScreenId::MENU, ScreenId::PARAMS,
                          ScreenId::MAZE,  ScreenId::HOWTO, ScreenId::ABOUT};

struct CaptionPlace {
    CaptionId id;
    layout::Caption caption;
    Area visible;
};

// Each id passed to Caption() needs a row here, since the constructor fills the map from this
// table and Caption() throws for an id it does not find. `visible` is the part of the window in
// which the caption can be compared.
const CaptionPlace CAPTIONS[] = {
    {CaptionId::START, layout::START, ABOVE_MAZE},
    {CaptionId::MENU_PARAMS, layout::MENU_ENTRIES[0], WHOLE_WINDOW},
    {CaptionId::MENU_HOWTO, layout::MENU_ENTRIES[1], WHOLE_WINDOW},
    {CaptionId::MENU_ABOUT, layout::MENU_ENTRIES[2], WHOLE_WINDOW},
    {CaptionId::MENU_EXIT, layout::MENU_ENTRIES[3], WHOLE_WINDOW},
    {CaptionId::PARAMS_BACK, layout::PARAMS_BACK, WHOLE_WINDOW},
    {CaptionId::GENERATE, layout::GENERATE, WHOLE_WINDOW},
    {CaptionId::MAZE_BACK, layout::MAZE_BACK, ABOVE_MAZE},
    {CaptionId::PAGE_BACK, layout::PAGE_BACK, WHOLE_WINDOW},
};

std::unique_ptr<cCaption> MakeCaption(const std::string& font, const layout::Caption& c, Area visible)
{
    return std::make_unique<cCaption>(font, c.text, c.pointSize, c.x, c.y,
                                      c.rightAligned ? cCaption::RIGHT_EDGE : cCaption::LEFT_EDGE, visible);
}

// A box is 20 pixels square, and the inset is taken off on all four sides: inset 2 leaves 16 by 16
// pixels starting at (x + 2, y + 2), and inset 4 leaves 12 by 12.
Area Inset(BoxPlace box, int inset)
{
    return {box.x + inset, box.y + inset, 20 - 2 * inset, 20 - 2 * inset};
}

// Whether all pixels between the outer square and the inner square have the colour.
bool RingOf(const cShot& shot, Area outer, Area inner, Rgb colour)
{
    // `inner` must lie within `outer`, so that the difference of the counts is the count in the
    // ring alone. For squares of 20 and 16 pixels, 400 - 256 = 144 pixels must have the colour.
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
        captions[c.id] = MakeCaption(font, c.caption, c.visible);
    }
    paramsTitle = MakeCaption(font, layout::PARAMS_LABELS[0], WHOLE_WINDOW);
    howToTitle = MakeCaption(font, layout::HOWTO_TITLE, ABOVE_UPPER_BAR);
    for (int topic = 0; topic < TOPICS; ++topic) {
        // Topic captions are compared inside the topic strip only.
        topicCaptions.push_back(MakeCaption(font, layout::TOPICS[topic], ToArea(layout::TOPIC_STRIP)));
        topicPictures.push_back(std::make_unique<cPicture>(folder + "/" + layout::TOPIC_PICTURES[topic]));
    }
}

// Missing pictures do not count here: the menu and about tests have their own rule for a picture
// that is not loaded.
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

// Topics count from 1 and the vector from 0. Topic 0 becomes a huge index after the cast, so at()
// throws for it just as for a topic that is too high.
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
    // The loop goes on after a match, because a second match must turn the answer into NONE.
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

// The maze screen has the same frame, so the missing route box tells the two apart. MazeShown()
// demands that box, so both tests cannot pass on one shot.
bool cScreenReader::IntroShown(const cShot& shot) const
{
    return Caption(CaptionId::START).ShownIn(shot) && MazeFrameShown(shot)
        && BoxAt(shot, ROUTE_BOX) == BoxLook::NONE;
}

bool cScreenReader::MenuShown(const cShot& shot) const
{
    // "Over Tarvo" is drawn only together with the header picture.
    const cCaption& about = Caption(CaptionId::MENU_ABOUT);
    // Without the header picture the caption's place must be blank; merely ignoring the caption
    // would accept a menu that draws it wrongly.
    const bool withHeader = headerPicture.Loaded();
    return Caption(CaptionId::MENU_PARAMS).ShownIn(shot) && Caption(CaptionId::MENU_HOWTO).ShownIn(shot)
        && Caption(CaptionId::MENU_EXIT).ShownIn(shot)
        && (withHeader ? about.ShownIn(shot) && headerPicture.ShownIn(shot, 15, 15, WHOLE_WINDOW)
                       : about.BlankIn(shot));
}

bool cScreenReader::ParamsShown(const cShot& shot) const
{
    // A box may be checked or not, as the settings do not matter for recognising the screen; only
    // a place without a proper box rules it out.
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
    // The back caption is needed in both cases: without the picture, a window that is still all
    // white would otherwise pass as the about screen.
    return pictureShown && Caption(CaptionId::PAGE_BACK).ShownIn(shot);
}

BoxLook cScreenReader::BoxAt(const cShot& shot, BoxPlace box)
{
    // The three squares share a centre and measure 20, 16 and 12 pixels. The ring between the
    // first two is the black frame, the next ring is white, and the last square holds the mark.
    const Area outer = Inset(box, 0);
    const Area inner = Inset(box, 2);
    const Area mark = Inset(box, 4);
    if (!RingOf(shot, outer, inner, BLACK) || !RingOf(shot, inner, mark, WHITE)) {
        return BoxLook::NONE;
    }
    if (shot.AllOf(mark, BLACK)) {
        return BoxLook::CHECKED;
    }
    // A middle of mixed colours is no valid box state, so a half-drawn mark gives NONE and a
    // waiting caller looks again.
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
    // n must be above 0 and, as the division drops any rest, should divide the width of the maze
    // area, or the later cells drift from their places. A cell of 20 pixels has walls of 20 / 5 =
    // 4, which leaves an inside of 12 by 12.
    const int cellPixels = MAZE_AREA.w / n;
    const int wall = cellPixels / 5;  // a cell is 10 units wide, its wall strips 2
    std::vector<bool> reached;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Area inside = {MAZE_AREA.x + x * cellPixels + wall, MAZE_AREA.y + y * cellPixels + wall,
                                 cellPixels - 2 * wall, cellPixels - 2 * wall};
            // A single grey pixel marks the cell as unreached. The cell at (x, y) ends up at index
            // y * n + x.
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
