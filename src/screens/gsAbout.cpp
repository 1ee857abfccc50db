#include "screens/gsAbout.h"

#include "gfx/Display.h"
#include "screens/GameStates.h"
#include "screens/cStateManager.h"

gsAbout::gsAbout()
    : backButton("Terug", 10, 508, false, gFont60),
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
    ApplySurface(aboutPicture.get(), gScreen, 0, 0);
    backButton.Draw();
}
