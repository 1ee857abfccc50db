#include "screens/ScreenFactory.h"

#include "app/GameStates.h"
#include "screens/gsAbout.h"
#include "screens/gsHowTo.h"
#include "screens/gsIntro.h"
#include "screens/gsMaze.h"
#include "screens/gsMenu.h"
#include "screens/gsParams.h"

namespace {

template <class Screen>
cGameState* Make()
{
    return new Screen();
}

// Every screen of the program: the one list that both building a screen and naming all
// screens read.
struct ScreenEntry {
    int id;
    cGameState* (*make)();
};
const ScreenEntry SCREENS[] = {
    {GS_INTRO, Make<gsIntro>}, {GS_MENU, Make<gsMenu>},   {GS_PARAMS, Make<gsParams>},
    {GS_MAZE, Make<gsMaze>},   {GS_HOWTO, Make<gsHowTo>}, {GS_ABOUT, Make<gsAbout>},
};

}  // namespace

cGameState* CreateScreen(int id)
{
    for (const ScreenEntry& screen : SCREENS) {
        if (screen.id == id) {
            return screen.make();
        }
    }
    return new gsIntro();
}

std::vector<int> ScreenStates()
{
    std::vector<int> ids;
    for (const ScreenEntry& screen : SCREENS) {
        ids.push_back(screen.id);
    }
    return ids;
}
