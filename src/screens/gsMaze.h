#pragma once
// The maze screen: builds the maze chosen on the parameter screen step by step, then
// floods it and shows the route. Nine speed boxes pace it (none or box 1 pauses), one
// box shows or hides the route, and a small indicator tells whether the maze is paused,
// busy or solved. "Terug" returns to the menu and discards the maze.
#include <memory>

#include "SDL.h"
#include "gfx/Surface.h"
#include "gfx/cButton.h"
#include "gfx/cCheckBoxGroup.h"
#include "maze/cMaze.h"
#include "app/cGameState.h"
#include "screens/cScreenDescription.h"

constexpr int INDICATOR_NONE = 0;    // before the first Logic
constexpr int INDICATOR_PAUSED = 1;  // two pause bars
constexpr int INDICATOR_BUSY = 2;    // a hopping square
constexpr int INDICATOR_DONE = 3;    // the check picture

class gsMaze : public cGameState {
public:
    // Reads the settings record of gStateManager.
    gsMaze();
    void Logic() override;
    void Render() override;
    ~gsMaze() override;

    const cMaze& GetMaze() const { return *maze; }
    const cCheckBoxGroup& GetSpeedGroup() const { return *speedGroup; }
    const cCheckBoxGroup& GetRouteGroup() const { return *routeGroup; }
    int GetIndicator() const { return indicator; }
    SDL_Rect GetIndicatorRect() const { return indicatorRect; }
    // "Terug", the route box, the speed row; the maze in words and how far it is.
    cScreenDescription Describe() const;
    // Asks for one step of the paused maze (the browser page's "Stap"). The next Logic runs
    // it where Tick runs, if the maze is paused then and not solved; otherwise the request
    // is dropped. Requests never pile up: at most one waits.
    void RequestStep() { stepRequested = true; }

private:
    void NoteChanges(bool wholeWindow);
    void DrawScene();
    Uint32 UntilOwnChange(Uint32 now) const;
    bool RouteShown() const;
    bool Busy() const;
    void UpdateIndicator(int phase, int speed);
    void DrawIndicator();

    std::unique_ptr<cButton> backButton;
    std::unique_ptr<cMaze> maze;
    std::unique_ptr<cCheckBoxGroup> speedGroup;
    std::unique_ptr<cCheckBoxGroup> routeGroup;
    SurfacePtr pauseLabel;
    SurfacePtr fastLabel;
    SurfacePtr speedLabel;
    SurfacePtr routeLabel;
    Uint32 startTime = 0;  // the clock at construction: the origin of the busy square's hops
    int indicator = INDICATOR_NONE;
    SDL_Rect indicatorRect = {0, 0, 0, 0};
    SurfacePtr checkPicture;
    // Every look of the indicator lies within this area; the look it shows now.
    SDL_Rect indicatorArea = {0, 0, 0, 0};
    int drawnIndicator = INDICATOR_NONE;
    int drawnBusyX = 0;
    bool stepRequested = false;  // a step asked for, for the next Logic (RequestStep)
};
