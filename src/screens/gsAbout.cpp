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
