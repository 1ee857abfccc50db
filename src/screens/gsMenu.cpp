#include "screens/gsMenu.h"

#include "screens/DrawDamaged.h"
#include "app/GameStates.h"
#include "screens/LayoutParts.h"
#include "app/cStateManager.h"

namespace {
// Where each entry leads, in the layout's order of entries.
constexpr int ENTRY_STATES[] = {GS_PARAMS, GS_HOWTO, GS_ABOUT, GS_EXIT};
static_assert(static_cast<int>(std::size(ENTRY_STATES)) == layout::MENU_ENTRY_COUNT, "a state for each menu entry");
constexpr size_t ABOUT_ENTRY = 2;  // hidden while the header picture is missing
}  // namespace

gsMenu::gsMenu()
{
    menuButtons.reserve(layout::MENU_ENTRY_COUNT);
    for (const layout::Caption& entry : layout::MENU_ENTRIES) {
        menuButtons.push_back(CaptionButton(entry));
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
            gStateManager->RequestState(ENTRY_STATES[i]);
        }
    }
}

gsMenu::~gsMenu() = default;

cScreenDescription gsMenu::Describe() const
{
    cScreenDescription description(GS_MENU, layout::MENU_NAME,
                                   "Tarvo: doolhoven maken en oplossen. Onder vier opgeloste doolhoven staat het menu.");
    for (const cButton& button : menuButtons) {
        description.AddButton(button);
    }
    return description;
}

void gsMenu::Render()
{
    // Its buttons and boxes list their own changes; the rest never changes.
    DrawDamaged(*this, [](bool) {}, [this] { DrawScene(); });
}

void gsMenu::DrawScene()
{
    DrawPicture(headerPicture.get(), layout::HEADER_PICTURE);
    for (size_t i = 0; i < menuButtons.size(); ++i) {
        // "Over Tarvo" is drawn only with the header, though it works either way.
        if (i == ABOUT_ENTRY && !headerPicture) {
            continue;
        }
        menuButtons[i].Draw();
    }
}
