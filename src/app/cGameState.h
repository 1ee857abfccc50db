#pragma once
// Base of every screen: one mouse snapshot per pass, filled by HandleEvents, which the
// screen's Logic reads; Render, each screen's own, brings the window up to date.
#include <functional>

#include "SDL.h"

class cGameState {
public:
    cGameState() = default;
    cGameState(const cGameState&) = delete;
    cGameState& operator=(const cGameState&) = delete;

    // Drains the event queue (a close request becomes GS_EXIT on gStateManager, a window
    // that was covered or hidden is drawn anew), then stores the mouse position and
    // button mask, in which a tap since the last pass shows as held. Shared by all screens.
    virtual void HandleEvents();
    virtual void Logic() = 0;
    // Draws what changed since the last Render, in the screen's fixed order, and presents it.
    virtual void Render() = 0;
    virtual ~cGameState() = default;

    // The snapshot of the current pass; public so that tests can drive Logic directly.
    int mouseX = 0;
    int mouseY = 0;
    Uint8 mouseButtons = 0;  // bit 0 is the left button

    // Milliseconds from the clock value now until the screen changes on its own (a maze
    // step, an indicator hop, an example's restart): 0 when due, NOTHING_DUE when never.
    Uint32 TimeUntilChange(Uint32 now) const;
    // Milliseconds until drawing the last Render held back may be presented: 0 when it may,
    // NOTHING_DUE when nothing waits.
    Uint32 TimeUntilPresent(Uint32 now) const;
    // Whether this pass saw a tap as held, so the next pass, which sees it released, is
    // due at once.
    bool ReleaseDue() const { return releaseDue; }

    // The next Render draws the whole window from scratch, as the first one does.
    void RedrawAll() { wholeWindowDue = true; }
    // For the screens' drawing: whether this Render draws the whole window (and so no
    // longer), and what it held back (wait milliseconds from now; NOTHING_DUE for nothing).
    bool TakeWholeWindowDue();
    void NotePresentWait(Uint32 now, Uint32 wait);

    // Counts the changes of the screen's description (cStateManager::DescribeScreen) that come
    // without input, such as a maze's next phase or its numbers: after passes without input
    // the description can differ only when this count does, so it need not be built again to
    // find out.
    unsigned GetDescriptionChanges() const { return descriptionChanges; }
    // Of those, the ones worth telling at once (a maze's next phase). The others, a moving
    // maze's numbers, change with nearly every step and may be told a few times a second.
    unsigned GetPromptDescriptionChanges() const { return promptDescriptionChanges; }

protected:
    // How the screen answers TimeUntilChange; without one it never changes on its own.
    void SetChangeTimer(std::function<Uint32(Uint32 now)> timer) { changeTimer = std::move(timer); }
    // Called each pass by a screen whose description changes on its own, with a number that
    // differs whenever that part does (MazeProgress); a new number counts one change.
    void NoteDescribedProgress(int progress)
    {
        if (progress != describedProgress) {
            describedProgress = progress;
            ++descriptionChanges;
            ++promptDescriptionChanges;
        }
    }
    // The same for a number of the description that changes on its own and may be told a
    // little later (a maze's steps, with which its other numbers change).
    void NoteDescribedCount(int count)
    {
        if (count != describedCount) {
            describedCount = count;
            ++descriptionChanges;
        }
    }

private:
    bool wholeWindowDue = true;
    bool releaseDue = false;
    bool presentWaits = false;
    Uint32 presentNotedAt = 0;
    Uint32 presentWait = 0;
    std::function<Uint32(Uint32 now)> changeTimer;
    int describedProgress = 0;
    int describedCount = 0;
    unsigned descriptionChanges = 0;
    unsigned promptDescriptionChanges = 0;
};
