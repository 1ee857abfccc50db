/*
 * Drives screens without the program's main loop: a test writes a mouse snapshot into a screen,
 * calls Logic, and reads the request that this leaves with the state manager. Fake screens add to
 * one shared log, which a new cManagerGuard empties. The guard also points gStateManager at its
 * own manager, so it must be alive whenever a Logic may make a request. The surface helpers clip
 * their area before they touch pixels, and the caption helpers measure text with the fonts open at
 * that moment.
 */
#include "ScreenTestSupport.h"

#include <algorithm>
#include <string_view>

#include "app/Display.h"
#include "gfx/cButton.h"

std::vector<std::string>& ScreenLog()
{
    static std::vector<std::string> log;
    return log;
}

cFakeScreen::cFakeScreen(int id) : id(id)
{
    ScreenLog().push_back("build " + std::to_string(id));
}

cFakeScreen::~cFakeScreen()
{
    ScreenLog().push_back("destroy " + std::to_string(id));
}

void cFakeScreen::Logic()
{
    ScreenLog().push_back("logic " + std::to_string(id));
    // An x of -1 marks "no pass yet", so later passes leave the recorded pair alone.
    if (firstLogicX == -1) {
        firstLogicX = mouseX;
        firstLogicY = mouseY;
    }
    if (requestInLogic != GS_NONE) {
        gStateManager->RequestState(requestInLogic);
    }
}

void cFakeScreen::Render()
{
    ScreenLog().push_back("render " + std::to_string(id));
}

cGameState* BuildFakeScreen(int id)
{
    return new cFakeScreen(id);
}

cManagerGuard::cManagerGuard(int firstState)
{
    // Cleared before the manager exists, so whatever the builder logs from its construction on is
    // kept.
    ScreenLog().clear();
    manager = std::make_unique<cStateManager>(firstState, BuildFakeScreen);
    gStateManager = manager.get();
}

cManagerGuard::~cManagerGuard()
{
    // This body runs before the member is destroyed, so the global never points at a dead manager.
    // It goes back to null and not to an earlier manager, so guards must not be nested.
    gStateManager = nullptr;
}

void DrainEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

void RunLogic(cGameState& screen, int x, int y, Uint8 buttons)
{
    screen.mouseX = x;
    screen.mouseY = y;
    screen.mouseButtons = buttons;
    screen.Logic();
}

void Click(cGameState& screen, int x, int y)
{
    RunLogic(screen, x, y, SDL_BUTTON(SDL_BUTTON_LEFT));
    RunLogic(screen, x, y, 0);
}

Point VisibleCentre(SDL_Rect rect)
{
    // A box at x -20 and 100 wide gives left 0 and right 80, so 40, where the plain middle would
    // be 30. The rect must overlap the window: one wholly outside gives a point that is not in it.
    int left = std::max<int>(rect.x, 0);
    int top = std::max<int>(rect.y, 0);
    int right = std::min<int>(rect.x + rect.w, WINDOW_WIDTH - 1);
    int bottom = std::min<int>(rect.y + rect.h, WINDOW_HEIGHT - 1);
    return {(left + right) / 2, (top + bottom) / 2};
}

// A table of its own on purpose, not the screens' LayoutFont: the caption tests hold the
// screens' choice of font for a point size to this one.
TTF_Font* ProgramFont(int pointSize)
{
    // Filled anew in each call, because the font globals can change between calls.
    const struct {
        int size;
        TTF_Font* font;
    } fonts[] = {{60, gFont60}, {50, gFont50}, {40, gFont40}, {230, gFont230}, {100, gFont100}, {80, gFont80}};
    for (const auto& f : fonts) {
        if (f.size == pointSize) {
            return f.font;
        }
    }
    return nullptr;
}

SDL_Rect CaptionRect(const layout::Caption& caption)
{
    SDL_Rect rect = cButton(caption.text, caption.x, caption.y, false, ProgramFont(caption.pointSize)).GetRect();
    if (caption.rightAligned) {
        // A caption at x 470 whose text measures 200 wide starts at 270.
        rect.x = static_cast<Sint16>(caption.x - rect.w);
    }
    return rect;
}

void FillSurface(SDL_Surface* surface, Rgb colour)
{
    SDL_FillRect(surface, nullptr, MapRgb(surface, colour));
}

int CountPixelsWhere(SDL_Surface* surface, SDL_Rect area, const std::function<bool(Rgb)>& test)
{
    int left = std::max<int>(area.x, 0);
    int top = std::max<int>(area.y, 0);
    int right = std::min<int>(area.x + area.w, surface->w);
    int bottom = std::min<int>(area.y + area.h, surface->h);
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (test(PixelRgb(surface, x, y))) {
                ++count;
            }
        }
    }
    return count;
}

int CountPixels(SDL_Surface* surface, SDL_Rect area, Rgb colour)
{
    return CountPixelsWhere(surface, area, [colour](Rgb c) { return c == colour; });
}

std::size_t PixelHash(SDL_Surface* surface, SDL_Rect area)
{
    const int left = std::max<int>(area.x, 0);
    const int top = std::max<int>(area.y, 0);
    const int right = std::min<int>(area.x + area.w, surface->w);
    const int bottom = std::min<int>(area.y + area.h, surface->h);
    if (right <= left || bottom <= top) {
        return 0;
    }
    const int bytesPerPixel = surface->format->BytesPerPixel;
    std::size_t hash = 0;
    SDL_LockSurface(surface);
    for (int y = top; y < bottom; ++y) {
        // Rows are hashed one by one because the pitch may hold padding behind the visible bytes.
        // The bytes are raw, so compare hashes of surfaces in the same format only.
        const char* row = static_cast<const char*>(surface->pixels) + y * surface->pitch + left * bytesPerPixel;
        const std::size_t rowHash =
            std::hash<std::string_view>()(std::string_view(row, static_cast<std::size_t>((right - left) * bytesPerPixel)));
        hash = hash * 1099511628211u ^ rowHash;  // each row's place counts
    }
    SDL_UnlockSurface(surface);
    return hash;
}

void ExpectRequests(cGameState& screen, cManagerGuard& guard, const std::vector<RequestPass>& passes)
{
    for (const RequestPass& p : passes) {
        // The passes share one screen and nothing here resets it or the pending request, so their
        // order matters.
        RunLogic(screen, p.x, p.y, p.buttons);
        EXPECT_EQ(guard.Manager().GetNextState(), p.pending) << p.x << ", " << p.y;
    }
}
