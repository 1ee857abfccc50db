#include "screens/gsAbout.h"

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

void gsAbout::DrawScene()
{
    // The button is drawn over the picture.
    DrawPicture(aboutPicture.get(), layout::PAGE_PICTURE);
    backButton.Draw();
}
