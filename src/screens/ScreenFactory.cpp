/*
 * Maps state ids to screen classes through one table, read alike for building, describing and
 * listing screens. Callers see only cGameState; the concrete class is recovered here by
 * dynamic_cast. A new screen needs its row in SCREENS.
 */
#include "screens/ScreenFactory.h"

#include "app/GameStates.h"
#include "screens/gsAbout.h"
#include "screens/gsHowTo.h"
#include "screens/gsIntro.h"
#include "screens/gsMaze.h"
#include "screens/gsMenu.h"
#include "screens/gsParams.h"
#include "screens/cScreenDescription.h"

namespace {

template <class Screen>
cGameState* Make()
{
    return new Screen();
}

// The id does not prove the object's class, so the cast is checked; a mismatch is described by the
// id with an empty name and picture.
template <class Screen>
std::string Describe(int id, const cGameState& screen)
{
    const Screen* ours = dynamic_cast<const Screen*>(&screen);
    return ours != nullptr ? ours->Describe().Json() : cScreenDescription(id, "", "").Json();
}

// Every screen of the program: the one list that both building a screen and naming all
// screens read.
struct ScreenEntry {
    int id;
    cGameState* (*make)();
    std::string (*describe)(int id, const cGameState& screen);
};
// Keep the rows in id order, since ScreenStates returns the ids as listed here.
const ScreenEntry SCREENS[] = {
    {GS_INTRO, Make<gsIntro>, Describe<gsIntro>}, {GS_MENU, Make<gsMenu>, Describe<gsMenu>},
    {GS_PARAMS, Make<gsParams>, Describe<gsParams>}, {GS_MAZE, Make<gsMaze>, Describe<gsMaze>},
    {GS_HOWTO, Make<gsHowTo>, Describe<gsHowTo>}, {GS_ABOUT, Make<gsAbout>, Describe<gsAbout>},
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

std::string DescribeScreen(int id, const cGameState& screen)
{
    for (const ScreenEntry& entry : SCREENS) {
        if (entry.id == id) {
            return entry.describe(id, screen);
        }
    }
    return cScreenDescription(id, "", "").Json();
}

void RequestScreenStep(int id, cGameState& screen)
{
    // Id and object type must both match; the cast is tried for GS_MAZE alone.
    if (auto* mazeScreen = id == GS_MAZE ? dynamic_cast<gsMaze*>(&screen) : nullptr) {
        mazeScreen->RequestStep();
    }
}

std::vector<int> ScreenStates()
{
    std::vector<int> ids;
    for (const ScreenEntry& screen : SCREENS) {
        ids.push_back(screen.id);
    }
    return ids;
}
