#pragma once
// Base of every screen: one mouse snapshot per pass, filled by HandleEvents, which the
// screen's Logic reads. Render brings the window up to date: it redraws only what changed
// in look since the last pass (the whole window on the first pass) and presents it.
#include "SDL.h"

class cGameState {
public:
    cGameState() = default;
    cGameState(const cGameState&) = delete;
    cGameState& operator=(const cGameState&) = delete;
    virtual ~cGameState() = default;

    // Drains the event queue (a close request becomes GS_EXIT on gStateManager, a window
    // that was covered or hidden is drawn anew), then stores the mouse position and
    // button mask, in which a tap since the last pass shows as held. Shared by all screens.
    virtual void HandleEvents();
    virtual void Logic() = 0;
    // Redraws what changed since the last Render, in the screen's fixed order, and
    // presents it (at most once per display refresh; held-back changes go out later).
    virtual void Render();
    // Milliseconds from the clock value now until the screen changes on its own (a maze
    // step, an indicator hop, an example's restart): 0 when due, NOTHING_DUE when never.
    virtual Uint32 TimeUntilChange(Uint32 now) const;

    // The next Render draws the whole window from scratch, as the first one does.
    void RedrawAll();
    // Whether this pass saw a tap as held, so the next pass, which sees it released, is
    // due at once.
    bool ReleaseDue() const { return releaseDue; }

    // The snapshot of the current pass; public so that tests can drive Logic directly.
    int mouseX = 0;
    int mouseY = 0;
    Uint8 mouseButtons = 0;  // bit 0 is the left button

protected:
    // Adds to the damage list whatever changed in look since the last Render and does
    // not mark itself (widgets and grids mark their own changes).
    virtual void NoteChanges() {}
    // Draws the whole screen in its fixed order over a white window; the window's clip
    // rectangle limits it to the part being redrawn.
    virtual void DrawScene() = 0;
    // Retained pictures (a maze's grid) forget what they drew, for a redraw from scratch.
    virtual void ForgetDrawn() {}

private:
    bool wholeWindowDue = true;
    bool releaseDue = false;
};
