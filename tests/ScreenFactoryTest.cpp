// The screen factory that the program hands to the state manager: each state id builds
// its screen class, and any other id builds the intro screen.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "ScreenTestSupport.h"
#include "screens/ScreenFactory.h"
#include "screens/gsAbout.h"
#include "screens/gsHowTo.h"
#include "screens/gsIntro.h"
#include "screens/gsMaze.h"
#include "screens/gsMenu.h"
#include "screens/gsParams.h"

namespace {

struct FactoryCase {
    int id;
    const std::type_info& screenClass;
};

TEST(ScreenFactory, EachIdBuildsItsScreenAndAnyOtherIdTheIntro)
{
    const FactoryCase cases[] = {
        {GS_INTRO, typeid(gsIntro)}, {GS_MENU, typeid(gsMenu)},   {GS_PARAMS, typeid(gsParams)},
        {GS_MAZE, typeid(gsMaze)},   {GS_HOWTO, typeid(gsHowTo)}, {GS_ABOUT, typeid(gsAbout)},
        {GS_NONE, typeid(gsIntro)},  {GS_EXIT, typeid(gsIntro)},  {8, typeid(gsIntro)},
        {-1, typeid(gsIntro)},
    };
    cTempWorkDir workDir;
    cManagerGuard guard(GS_MENU);  // the maze screen reads the settings record
    for (const FactoryCase& c : cases) {
        std::unique_ptr<cGameState> screen(CreateScreen(c.id));
        ASSERT_NE(screen, nullptr) << "id " << c.id;
        const cGameState& built = *screen;
        EXPECT_EQ(typeid(built), c.screenClass) << "id " << c.id;
    }
}

}  // namespace
