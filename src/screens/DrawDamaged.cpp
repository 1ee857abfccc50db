/*
 * Runs one pass in a fixed order: changes are listed, damaged pieces redrawn, then presented.
 */
#include "screens/DrawDamaged.h"

#include "app/Ticks.h"
#include "gfx/cDamage.h"

void DrawDamaged(cGameState& screen, const std::function<void(bool wholeWindow)>& noteChanges,
                 const std::function<void()>& drawScene)
{
    const bool wholeWindow = screen.TakeWholeWindowDue();
    if (wholeWindow) {
        gDamage.AddWindow();
    }
    noteChanges(wholeWindow);
    gDamage.Redraw(drawScene);
    // One clock value serves both calls, so the wait matches this Present.
    const Uint32 now = GetTicks();
    gDamage.Present(now);
    screen.NotePresentWait(now, gDamage.TimeUntilPresent(now));
}
