/*
 * Shared steps that drive a running program through its screens, and helpers that read results
 * from cells and shots. Each opening step builds on the one before, and maze generation expects
 * the parameter screen to be showing already. A failed ASSERT leaves only the step it stands in.
 */
#include "WindowSteps.h"

#include <algorithm>
#include <gtest/gtest.h>

int CountReached(const std::vector<bool>& cells)
{
    return static_cast<int>(std::count(cells.begin(), cells.end(), true));
}

// `b` must be at least as long as `a`; an empty `a` lies within anything.
bool Within(const std::vector<bool>& a, const std::vector<bool>& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] && !b[i]) {
            return false;
        }
    }
    return true;
}

void OpenMenu(cTarvoRun& run)
{
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_TRUE(run.WaitForWindow()) << run.Problem();
    ASSERT_TRUE(run.WaitForScreen(ScreenId::INTRO)) << run.Problem();
    ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
}

void OpenParams(cTarvoRun& run)
{
    ASSERT_NO_FATAL_FAILURE(OpenMenu(run));
    ASSERT_TRUE(run.Follow(ScreenId::PARAMS)) << run.Problem();
}

void GenerateMaze(cTarvoRun& run, int size, int tempo)
{
    ASSERT_TRUE(run.SetBox(SizeBox(size), BoxLook::CHECKED, CaptionId::PARAMS_BACK)) << run.Problem();
    ASSERT_TRUE(run.SetBox(TempoBox(tempo), BoxLook::CHECKED, CaptionId::PARAMS_BACK)) << run.Problem();
    const cShot chosen = run.Shot();
    // One loop serves both groups, which relies on there being as many tempo boxes as size boxes.
    for (int n = 1; n <= SIZE_BOXES; ++n) {
        EXPECT_EQ(cScreenReader::BoxAt(chosen, SizeBox(n)), n == size ? BoxLook::CHECKED : BoxLook::UNCHECKED);
        EXPECT_EQ(cScreenReader::BoxAt(chosen, TempoBox(n)), n == tempo ? BoxLook::CHECKED : BoxLook::UNCHECKED);
    }
    ASSERT_TRUE(run.Follow(ScreenId::MAZE)) << run.Problem();
}

int CheckedSpeedBox(const cShot& shot)
{
    int checked = 0;
    for (int n = 1; n <= SPEED_BOXES; ++n) {
        if (cScreenReader::BoxAt(shot, SpeedBox(n)) == BoxLook::CHECKED) {
            // Boxes 2 and 5 checked give 2, then -1; a third keeps -1, as it is not 0.
            checked = checked == 0 ? n : -1;  // -1: more than one
        }
    }
    return checked;
}
