/*
 * Builds a maze from the settings and steps it at the speed the player checks. In each pass Logic
 * handles the controls first, then ticks the maze, then derives the indicator from the resulting
 * phase and speed. Render compares that indicator with the one last drawn, adds damage where they
 * differ and paints the scene. The change timer announces the next maze step or indicator hop,
 * whichever comes first.
 */
#include "screens/gsMaze.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "app/Ticks.h"
#include "gfx/cDamage.h"
#include "screens/DrawDamaged.h"
#include "maze/Generators.h"
#include "maze/Speeds.h"
#include "app/GameStates.h"
#include "screens/LayoutParts.h"
#include "app/cStateManager.h"

namespace {

// Cells per side for the size choices "Klein", "Normaal" and "Groot".
constexpr int SIZE_CELLS[] = {5, 25, 50};
constexpr int DEFAULT_CELLS = 50;
static_assert(static_cast<int>(std::size(SIZE_CELLS)) == layout::SIZE_BOXES.count, "a maze size for each size box");

constexpr Uint32 BUSY_HOP_MS = 400;
// Phase picks an index into BUSY_SQUARE_X from the time since startTime, moving on every 400 ms;
// the count given here keeps that index within the array.
constexpr cCyclePace BUSY_HOPS(BUSY_HOP_MS, std::size(layout::BUSY_SQUARE_X));

// "Pauze", then "Snelheid 1" for the slowest that moves up to the fastest, with its note.
std::vector<std::string> SpeedBoxNames()
{
    std::vector<std::string> names = {layout::PAUSE_LABEL.text};
    // Box 1 is the pause, so the numbers lag one behind the boxes: box 2 is "Snelheid 1" and box 9
    // "Snelheid 8".
    for (int box = 2; box <= layout::SPEED_BOXES.count; ++box) {
        names.push_back(std::string(layout::SPEED_LABEL.text) + " " + std::to_string(box - 1));
    }
    names.back() += std::string(" ") + layout::FASTEST_SPEED_NOTE;
    return names;
}

// Choices count from 1: size 1 gives 5 cells and size 3 gives 50. Anything outside 1 to 3, such as
// 0 for no choice, gives the default of 50.
int CellsForSize(int size)
{
    return size >= 1 && size <= static_cast<int>(std::size(SIZE_CELLS)) ? SIZE_CELLS[size - 1] : DEFAULT_CELLS;
}

// The bounding box of the pause bars, the busy square's places and the check picture.
SDL_Rect IndicatorArea(const SDL_Surface* check)
{
    using namespace layout;
    // Searched rather than read from the ends, so the hop places may be listed in any order.
    const auto [leftmostBusy, rightmostBusy] =
        std::minmax_element(std::begin(BUSY_SQUARE_X), std::end(BUSY_SQUARE_X));
    int left = std::min(PAUSE_BAR_LEFT.x, *leftmostBusy);
    int top = std::min(PAUSE_BAR_LEFT.y, BUSY_SQUARE_Y);
    int right = std::max(PAUSE_BAR_RIGHT.x + PAUSE_BAR_RIGHT.w, *rightmostBusy + BUSY_SQUARE_SIZE);
    int bottom = std::max(PAUSE_BAR_LEFT.y + PAUSE_BAR_LEFT.h, BUSY_SQUARE_Y + BUSY_SQUARE_SIZE);
    // The check picture's size is known only once it is loaded; when it is missing, the bars and
    // the square alone set the area.
    if (check != nullptr) {
        left = std::min(left, CHECK_PICTURE.x);
        top = std::min(top, CHECK_PICTURE.y);
        right = std::max(right, CHECK_PICTURE.x + check->w);
        bottom = std::max(bottom, CHECK_PICTURE.y + check->h);
    }
    return MakeRect(left, top, right - left, bottom - top);
}

}  // namespace

gsMaze::gsMaze()
{
    backButton = std::make_unique<cButton>(CaptionButton(layout::MAZE_BACK));
    checkPicture.reset(LoadImage("Media/check.png"));
    pauseLabel = RenderCaption(layout::PAUSE_LABEL);
    fastLabel = RenderCaption(layout::FAST_LABEL);
    speedLabel = RenderCaption(layout::SPEED_LABEL);
    routeLabel = RenderCaption(layout::ROUTE_LABEL);
    speedGroup = std::make_unique<cCheckBoxGroup>(BoxGroupOf(layout::SPEED_BOXES));
    // Its one box starts checked, so the route is shown by default.
    routeGroup = std::make_unique<cCheckBoxGroup>(BoxGroupOf(layout::ROUTE_BOXES));

    const cSettings& settings = gStateManager->GetSettings();
    // Without a valid algorithm choice the screen still needs a maze: the catalogue's preset.
    maze = GeneratorFor(settings.algorithm).build(CellsForSize(settings.size));
    // Any other tempo leaves box 1 checked: the maze starts paused.
    if (settings.tempo >= 1 && settings.tempo <= static_cast<int>(std::size(layout::TEMPO_SPEEDS))) {
        speedGroup->Select(layout::TEMPO_SPEEDS[settings.tempo - 1]);
    }
    startTime = GetTicks();
    // The maze as built is what the first description tells: only what follows is a change.
    NoteDescribedProgress(MazeProgress(*maze));
    // Needs checkPicture loaded, because its width and height count towards the area.
    indicatorArea = IndicatorArea(checkPicture.get());
    SetChangeTimer([this](Uint32 now) { return UntilOwnChange(now); });
}

gsMaze::~gsMaze() = default;

// The group has a single box, so a selection of 0 means it is unchecked and the route hidden.
bool gsMaze::RouteShown() const
{
    return routeGroup->GetSelected() != 0;
}

void gsMaze::Logic()
{
    if (backButton->Update(mouseX, mouseY, mouseButtons) == BTN_PRESSED) {
        gStateManager->RequestState(GS_MENU);
    }
    speedGroup->HandleEvent(mouseX, mouseY, mouseButtons);
    routeGroup->HandleEvent(mouseX, mouseY, mouseButtons);
    // Read after the groups have handled the mouse, so a click on a speed box already counts for
    // this pass's Tick.
    const int speed = speedGroup->GetSelected();
    int phase = maze->Tick(speed, RouteShown());
    // A requested step runs only where Tick ran none: while the maze is paused.
    if (stepRequested && speed < SPEED_SLOWEST) {
        // Replaces the phase Tick answered, so the indicator shows the state after the requested
        // step, for instance when that step solves the maze.
        phase = maze->StepOnRequest();
    }
    // Cleared whether or not the step ran; otherwise a request made while the maze was running
    // would fire at a later pause.
    stepRequested = false;
    UpdateIndicator(phase, speed);
    NoteDescribedProgress(MazeProgress(*maze));
    NoteDescribedCount(maze->GetSteps());  // every number of the maze changes with a step
}

cScreenDescription gsMaze::Describe() const
{
    std::string picture = MazeSentence(*maze) + ". " + MazePhaseSentence(*maze);
    // MazeSentence starts in lower case because the intro uses it in mid-sentence. The cast to
    // unsigned char is needed since toupper is undefined for negative char values.
    picture[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(picture[0])));
    // A solved maze stands still at any speed, so the remark is kept for one that is paused before
    // it is done.
    if (maze->GetPhase() != MAZE_SOLVED && speedGroup->GetSelected() <= 1) {
        picture += " Het doolhof staat stil.";
    }
    if (!RouteShown()) {
        picture += " Het pad wordt niet getoond.";
    }
    cScreenDescription description(GS_MAZE, layout::MAZE_NAME, picture);
    description.AddButton(*backButton, true);
    description.AddBoxes(layout::ROUTE_LABEL.text, *routeGroup, {layout::ROUTE_LABEL.text});
    description.AddBoxes(layout::SPEED_LABEL.text, *speedGroup, SpeedBoxNames());
    description.SetMaze(*maze, speedGroup->GetSelected() < SPEED_SLOWEST);
    return description;
}

// True exactly when UpdateIndicator would choose the hopping square; the change timer relies on
// this to count hops only while the square is showing.
bool gsMaze::Busy() const
{
    const int phase = maze->GetPhase();
    return (phase == MAZE_GENERATING || phase == MAZE_SOLVING) && speedGroup->GetSelected() > 1;
}

Uint32 gsMaze::UntilOwnChange(Uint32 now) const
{
    Uint32 until = maze->TimeUntilStep(now, speedGroup->GetSelected(), RouteShown());
    if (Busy()) {
        // The square also hops between maze steps, so at a slow speed the next hop can come before
        // the next step.
        until = std::min(until, BUSY_HOPS.Until(now, startTime));
    }
    return until;
}

// Turns phase and speed into the indicator's look. The rectangle is set afresh in each pass
// because DrawIndicator overwrites it with the pause bars; x is set only for the busy square, and
// a phase that matches no case keeps the previous look.
void gsMaze::UpdateIndicator(int phase, int speed)
{
    indicatorRect.y = layout::BUSY_SQUARE_Y;
    indicatorRect.w = layout::BUSY_SQUARE_SIZE;
    indicatorRect.h = layout::BUSY_SQUARE_SIZE;
    if (phase == MAZE_GENERATING || phase == MAZE_SOLVING) {
        if (speed <= 1) {
            indicator = INDICATOR_PAUSED;
        } else {
            indicatorRect.x = static_cast<Sint16>(layout::BUSY_SQUARE_X[BUSY_HOPS.Phase(GetTicks(), startTime)]);
            indicator = INDICATOR_BUSY;
        }
    } else if (phase == MAZE_SOLVED) {
        indicator = INDICATOR_DONE;
    }
}

void gsMaze::Render()
{
    DrawDamaged(*this, [this](bool wholeWindow) { NoteChanges(wholeWindow); }, [this] { DrawScene(); });
}

void gsMaze::NoteChanges(bool wholeWindow)
{
    if (wholeWindow) {
        maze->RepaintAll();
    }
    maze->UpdatePicture(RouteShown());
    // Counts x only for the busy square. In the other looks the rectangle may hold a pause bar's
    // position, which would otherwise pass for a hop.
    const int busyX = indicator == INDICATOR_BUSY ? indicatorRect.x : 0;
    if (indicator != drawnIndicator || busyX != drawnBusyX) {
        // The whole area is damaged, not just the new shape, so that the old look is wiped too:
        // after a hop the square must vanish from its former place.
        gDamage.Add(indicatorArea);
        drawnIndicator = indicator;
        drawnBusyX = busyX;
    }
}

void gsMaze::DrawScene()
{
    DrawLabel(speedLabel.get(), layout::SPEED_LABEL);
    DrawLabel(pauseLabel.get(), layout::PAUSE_LABEL);
    DrawLabel(fastLabel.get(), layout::FAST_LABEL);
    DrawLabel(routeLabel.get(), layout::ROUTE_LABEL);
    backButton->Draw();
    speedGroup->Draw();
    routeGroup->Draw();
    maze->Draw(RouteShown());
    DrawIndicator();
}

// Paints the look UpdateIndicator chose. The busy case uses the rectangle prepared there, while
// the paused case fills it with each bar in turn and leaves it at the right one. Both give the
// same result when the scene is drawn several times in a pass.
void gsMaze::DrawIndicator()
{
    switch (indicator) {
    case INDICATOR_BUSY:
        FillBlack(indicatorRect);
        break;
    case INDICATOR_DONE:
        DrawPicture(checkPicture.get(), layout::CHECK_PICTURE);
        break;
    case INDICATOR_PAUSED:
        indicatorRect = ToSdlRect(layout::PAUSE_BAR_LEFT);
        FillBlack(indicatorRect);
        indicatorRect = ToSdlRect(layout::PAUSE_BAR_RIGHT);
        FillBlack(indicatorRect);
        break;
    default:
        break;
    }
}
