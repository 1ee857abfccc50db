#pragma once
// Helpers for tests of the state machine and the screens: a screen that only records
// what happens to it, a guard that installs a real state manager built on such screens
// as gStateManager, mouse passes, and pixel counts over an area of a surface.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SDL.h"
#include "SDL_ttf.h"
#include "TestSupport.h"
#include "gfx/Surface.h"
#include "app/GameStates.h"
#include "screens/ScreenLayout.h"
#include "app/cGameState.h"
#include "app/cStateManager.h"

// What fake screens did, in order: "build 3", "logic 3", "render 3", "destroy 3".
std::vector<std::string>& ScreenLog();

class cFakeScreen : public cGameState {
public:
    explicit cFakeScreen(int id);
    ~cFakeScreen() override;
    void Logic() override;
    void Render() override;

    int id;
    int requestInLogic = GS_NONE;  // when set, Logic requests this state
    // The snapshot the first Logic saw; -1 until then.
    int firstLogicX = -1;
    int firstLogicY = -1;
};

// Builder for cStateManager: a cFakeScreen carrying the id.
cGameState* BuildFakeScreen(int id);

// A real state manager over fake screens, installed as gStateManager while alive.
class cManagerGuard {
public:
    explicit cManagerGuard(int firstState);
    ~cManagerGuard();
    cManagerGuard(const cManagerGuard&) = delete;
    cManagerGuard& operator=(const cManagerGuard&) = delete;
    cStateManager& Manager() { return *manager; }
    cSettings& Settings() { return manager->GetSettings(); }

private:
    std::unique_ptr<cStateManager> manager;
};

// A new screen of the given kind, as the program's screen factory would make it.
template <class Screen>
std::unique_ptr<cGameState> Make()
{
    return std::make_unique<Screen>();
}

// Empties SDL's event queue.
void DrainEvents();

// One Logic pass of a screen with the given snapshot.
void RunLogic(cGameState& screen, int x, int y, Uint8 buttons);

// One pass of a screen's Logic with this snapshot, and the request it must leave pending.
struct RequestPass {
    int x;
    int y;
    Uint8 buttons;
    int pending;
};
void ExpectRequests(cGameState& screen, cManagerGuard& guard, const std::vector<RequestPass>& passes);
// A click: a pass with the left button down at (x, y), then a pass with it released.
void Click(cGameState& screen, int x, int y);

// A point well inside the part of rect that lies in the window.
struct Point {
    int x;
    int y;
};
Point VisibleCentre(SDL_Rect rect);

// The program's open font at one of its six point sizes; null for any other size.
TTF_Font* ProgramFont(int pointSize);
// The box of a caption of the screens' layout as a button of the program has it, which is
// also where a label of that text is drawn.
SDL_Rect CaptionRect(const layout::Caption& caption);
inline Point ToPoint(layout::Spot spot)
{
    return {spot.x, spot.y};
}

void FillSurface(SDL_Surface* surface, Rgb colour);
// Pixels of the area (clipped to the surface) whose colour satisfies the test.
int CountPixelsWhere(SDL_Surface* surface, SDL_Rect area, const std::function<bool(Rgb)>& test);
int CountPixels(SDL_Surface* surface, SDL_Rect area, Rgb colour);
// A hash of the bytes of the area's pixels (clipped to the surface): two pictures alike to
// the pixel hash alike, and a picture that differs by one pixel almost surely does not.
std::size_t PixelHash(SDL_Surface* surface, SDL_Rect area);

constexpr Rgb WHITE = {255, 255, 255};
constexpr Rgb BLACK = {0, 0, 0};
