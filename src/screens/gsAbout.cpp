/*
 * Shows a still picture with a back button on top. Logic passes the mouse to the button and
 * requests the menu on a press; Render leaves the drawing to DrawDamaged, which gets DrawScene as
 * its painter.
 */
#include "screens/gsAbout.h"

#include "screens/DrawDamaged.h"
#include "app/GameStates.h"
#include "screens/LayoutParts.h"
#include "app/cStateManager.h"

gsAbout::gsAbout()
    : backButton(CaptionButton(layout::PAGE_BACK)),
      aboutPicture(LoadImage("Media/over.png"))
{
}

void gsAbout::Logic()
{
    if (backButton.Update(mouseX, mouseY, mouseButtons) == BTN_PRESSED) {
        gStateManager->RequestState(GS_MENU);
    }
}

gsAbout::~gsAbout() = default;

cScreenDescription gsAbout::Describe() const
{
    cScreenDescription description(GS_ABOUT, layout::ABOUT_NAME,
                                   "Over Tarvo: wat het programma laat zien, wie het maakte en met welke "
                                   "bibliotheken, naast een klein opgelost doolhof.");
    // The flag marks the button as the way back to the menu, so the description can tell it from
    // ordinary buttons.
    description.AddButton(backButton, true);
    return description;
}

void gsAbout::Render()
{
    // Its buttons and boxes list their own changes; the rest never changes.
    DrawDamaged(*this, [](bool) {}, [this] { DrawScene(); });
}

void gsAbout::DrawScene()
{
    // The button is drawn over the picture.
    DrawPicture(aboutPicture.get(), layout::PAGE_PICTURE);
    backButton.Draw();
}
