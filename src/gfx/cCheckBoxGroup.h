#pragma once
// A row or column of check boxes of which at most one is checked. Checking a box
// unchecks the others; clicking the checked box leaves the group with none.
#include <vector>

#include "SDL.h"
#include "gfx/cCheckBox.h"

class cCheckBoxGroup {
public:
    // count boxes, spacing pixels apart; the first box starts checked.
    cCheckBoxGroup(int x, int y, int spacing, bool horizontal, int count, int size, int border);

    // Passes the mouse snapshot to every box, so each follows the button mask.
    void HandleEvent(int mouseX, int mouseY, Uint8 mouseButtons);
    void Draw();
    // Checks box number (from 1) and unchecks the rest; other numbers change nothing.
    void Select(int number);
    // Number (from 1) of the first checked box, 0 when none is checked.
    int GetSelected() const;
    int GetCount() const { return static_cast<int>(boxes.size()); }
    // Box number (from 1 to GetCount()).
    const cCheckBox& GetBox(int number) const { return boxes[static_cast<size_t>(number - 1)]; }

private:
    void UncheckAllBut(size_t keep);

    std::vector<cCheckBox> boxes;
};
