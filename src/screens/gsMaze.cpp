#include "screens/gsMaze.h"

#include <algorithm>

#include "base/Ticks.h"
#include "gfx/Display.h"
#include "gfx/cDamage.h"
#include "maze/Generators.h"
#include "maze/Speeds.h"
#include "screens/GameStates.h"
#include "screens/cStateManager.h"

namespace {

// Cells per side for the size choices "Klein", "Normaal" and "Groot".
constexpr int SIZE_CELLS[] = {5, 25, 50};
constexpr int DEFAULT_CELLS = 50;

constexpr int BOX_SIZE = 20;
constexpr int BOX_BORDER = 2;

// The indicator sits between "Terug" and the route box.
constexpr int INDICATOR_X = 110;
constexpr int INDICATOR_Y = 13;
constexpr int PAUSE_BAR_W = 6;
constexpr int PAUSE_BAR_H = 25;
constexpr int PAUSE_BAR_2_X = 122;
constexpr int BUSY_Y = 20;
constexpr int BUSY_SIZE = 8;
constexpr Uint32 BUSY_HOP_MS = 400;
// The square hops to and fro: left, middle, right, middle.
constexpr int BUSY_X[] = {108, 117, 126, 117};

int CellsForSize(int size)
{
    return size >= 1 && size <= 3 ? SIZE_CELLS[size - 1] : DEFAULT_CELLS;
}

SurfacePtr RenderLabel(const char* text)
{
    return SurfacePtr(TTF_RenderText_Shaded(gFont40, text, gTextColor, gBackColor));
}

void FillBlack(const SDL_Rect& rect)
{
    FillRect(gScreen, rect, 0, 0, 0);
}

// The bounding box of the pause bars, the busy square's places and the check picture.
SDL_Rect IndicatorArea(const SDL_Surface* check)
{
    int right = std::max(PAUSE_BAR_2_X + PAUSE_BAR_W, BUSY_X[2] + BUSY_SIZE);
    int bottom = std::max(INDICATOR_Y + PAUSE_BAR_H, BUSY_Y + BUSY_SIZE);
    if (check != nullptr) {
        right = std::max(right, INDICATOR_X + check->w);
        bottom = std::max(bottom, INDICATOR_Y + check->h);
    }
    const int left = std::min(INDICATOR_X, BUSY_X[0]);
    const int top = std::min(INDICATOR_Y, BUSY_Y);
    return MakeRect(left, top, right - left, bottom - top);
}

}  // namespace

gsMaze::gsMaze()
{
    backButton = std::make_unique<cButton>("Terug", 10, 5, false, gFont60);
    checkPicture.reset(LoadImage("Media/check.png"));
    pauseLabel = RenderLabel("Pauze");
    fastLabel = RenderLabel("Snel");
    speedLabel = RenderLabel("Snelheid");
    routeLabel = RenderLabel("Pad");
    speedGroup = std::make_unique<cCheckBoxGroup>(260, 25, 21, true, SPEED_COUNT, BOX_SIZE, BOX_BORDER);
    // Its one box starts checked, so the route is shown by default.
    routeGroup = std::make_unique<cCheckBoxGroup>(159, 25, 0, false, 1, BOX_SIZE, BOX_BORDER);

    const cSettings& settings = gStateManager->GetSettings();
    // Without a valid algorithm choice the screen still needs a maze: the catalogue's preset.
    maze = GeneratorFor(settings.algorithm).build(CellsForSize(settings.size));
    markers = cGridMarkers::Load();
    view = std::make_unique<cShownGrid>(maze->GetGrid(), markers, cShownGrid::BelowControlStrip(maze->GetGrid().Size()));
    // Any other tempo leaves box 1 checked: the maze starts paused.
    if (settings.tempo >= 1 && settings.tempo <= static_cast<int>(std::size(TEMPO_SPEEDS))) {
        speedGroup->Select(TEMPO_SPEEDS[settings.tempo - 1]);
    }
    busyHops = cCyclePace(GetTicks(), BUSY_HOP_MS, std::size(BUSY_X));
    indicatorArea = IndicatorArea(checkPicture.get());
}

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
    const int speed = speedGroup->GetSelected();
    const int phase = maze->Tick(speed, RouteShown());
    UpdateIndicator(phase, speed);
}

bool gsMaze::Busy() const
{
    const int phase = maze->GetPhase();
    return (phase == MAZE_GENERATING || phase == MAZE_SOLVING) && speedGroup->GetSelected() > 1;
}

Uint32 gsMaze::TimeUntilChange(Uint32 now) const
{
    Uint32 until = maze->TimeUntilStep(now, speedGroup->GetSelected(), RouteShown());
    if (Busy()) {
        until = std::min(until, busyHops.Until(now));
    }
    return until;
}

void gsMaze::UpdateIndicator(int phase, int speed)
{
    indicatorRect.y = BUSY_Y;
    indicatorRect.w = BUSY_SIZE;
    indicatorRect.h = BUSY_SIZE;
    if (phase == MAZE_GENERATING || phase == MAZE_SOLVING) {
        if (speed <= 1) {
            indicator = INDICATOR_PAUSED;
        } else {
            indicatorRect.x = static_cast<Sint16>(BUSY_X[busyHops.Phase(GetTicks())]);
            indicator = INDICATOR_BUSY;
        }
    } else if (phase == MAZE_SOLVED) {
        indicator = INDICATOR_DONE;
    }
}

void gsMaze::NoteChanges()
{
    view->Update(RouteShown());
    const int busyX = indicator == INDICATOR_BUSY ? indicatorRect.x : 0;
    if (indicator != drawnIndicator || busyX != drawnBusyX) {
        gDamage.Add(indicatorArea);
        drawnIndicator = indicator;
        drawnBusyX = busyX;
    }
}

void gsMaze::ForgetDrawn()
{
    view->ForgetDrawn();
}

void gsMaze::DrawScene()
{
    ApplySurface(speedLabel.get(), gScreen, 310, 0);
    ApplySurface(pauseLabel.get(), gScreen, 200, 22);
    ApplySurface(fastLabel.get(), gScreen, 450, 22);
    ApplySurface(routeLabel.get(), gScreen, 151, 0);
    backButton->Draw();
    speedGroup->Draw();
    routeGroup->Draw();
    view->Draw();
    DrawIndicator();
}

void gsMaze::DrawIndicator()
{
    switch (indicator) {
    case INDICATOR_BUSY:
        FillBlack(indicatorRect);
        break;
    case INDICATOR_DONE:
        ApplySurface(checkPicture.get(), gScreen, INDICATOR_X, INDICATOR_Y);
        break;
    case INDICATOR_PAUSED:
        indicatorRect = MakeRect(INDICATOR_X, INDICATOR_Y, PAUSE_BAR_W, PAUSE_BAR_H);
        FillBlack(indicatorRect);
        indicatorRect = MakeRect(PAUSE_BAR_2_X, INDICATOR_Y, PAUSE_BAR_W, PAUSE_BAR_H);
        FillBlack(indicatorRect);
        break;
    default:
        break;
    }
}
