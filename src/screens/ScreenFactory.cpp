#include "screens/ScreenFactory.h"

#include "app/GameStates.h"
#include "screens/gsAbout.h"
#include "screens/gsHowTo.h"
#include "screens/gsIntro.h"
#include "screens/gsMaze.h"
#include "screens/gsMenu.h"
#include "screens/gsParams.h"

cGameState* CreateScreen(int id)
{
    switch (id) {
    case GS_MENU:
        return new gsMenu();
    case GS_PARAMS:
        return new gsParams();
    case GS_MAZE:
        return new gsMaze();
    case GS_HOWTO:
        return new gsHowTo();
    case GS_ABOUT:
        return new gsAbout();
    case GS_INTRO:
    default:
        return new gsIntro();
    }
}
