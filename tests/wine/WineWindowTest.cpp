// The Windows build (tarvo.exe from scripts/build-windows.sh) under Wine, in a real X
// window of its own: Wine's window is an ordinary X window, read and clicked like the
// Linux program's. What every way of starting the program goes through (no font, the
// intro, a small maze solved) is in tests/window/WindowWayTest.cpp; here what only Windows
// has: its own close request, and SDL's start-up glue, which must put nothing beside
// tarvo.exe while the program runs. The MSI's tests are in WineMsiTest.cpp.
#include <gtest/gtest.h>

#include "cTarvoRun.h"
#include "cWinePrefix.h"

namespace {

class WineWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(cWinePrefix::Get().Problem(), ""); }
    void TearDown() override { cWinePrefix::Get().Stop(); }
};

TEST_F(WineWindow, TheWindowsCloseRequestEndsItWithZero)
{
    cTarvoRun run(UnderWine(MediaKind::ALL));
    ASSERT_NO_FATAL_FAILURE(ExpectTitledWindowOnIntro(run));
    // Nothing appears beside tarvo.exe while it runs either: SDL's start-up glue is built
    // without sending standard output and error to stdout.txt and stderr.txt there.
    EXPECT_EQ(run.LeftBehind(), "");
    ASSERT_TRUE(run.CloseWindow()) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe();
    EXPECT_EQ(run.LeftBehind(), "");
}

}  // namespace
