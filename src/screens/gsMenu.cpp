#include "screens/gsMenu.h"

#include "gfx/Display.h"
#include "screens/GameStates.h"
#include "screens/cStateManager.h"

namespace {
struct MenuEntry {
    const char* caption;
    int top;
    int state;
};

// Right-aligned captions, 64 pixels apart.
const MenuEntry MENU_ENTRIES[] = {
    {"Genereer doolhof", 300, GS_PARAMS},
    {"Algoritme uitleg", 364, GS_HOWTO},
    {"Over Tarvo", 428, GS_ABOUT},
    {"Sluiten", 492, GS_EXIT},
};
constexpr size_t ABOUT_ENTRY = 2;  // hidden while the header picture is missing

constexpr int HEADER_X = 15;
constexpr int HEADER_Y = 15;
}  // namespace

gsMenu::gsMenu()
{
    menuButtons.reserve(std::size(MENU_ENTRIES));
    for (const MenuEntry& entry : MENU_ENTRIES) {
        menuButtons.emplace_back(entry.caption, 0, entry.top, true, gFont60);
    }
    headerPicture.reset(LoadImage("Media/header.png"));
}

void gsMenu::Logic()
{
    for (cButton& button : menuButtons) {
        button.Update(mouseX, mouseY, mouseButtons);
    }
    // Where two captions overlap, a press reports both and the later entry's request wins.
    for (size_t i = 0; i < menuButtons.size(); ++i) {
        if (menuButtons[i].GetMouseState() == BTN_PRESSED) {
            gStateManager->RequestState(MENU_ENTRIES[i].state);
        }
    }
}

void gsMenu::DrawScene()
{
    ApplySurface(headerPicture.get(), gScreen, HEADER_X, HEADER_Y);
    for (size_t i = 0; i < menuButtons.size(); ++i) {
        // "Over Tarvo" is drawn only with the header, though it works either way.
        if (i == ABOUT_ENTRY && !headerPicture) {
            continue;
        }
        menuButtons[i].Draw();
    }
}
