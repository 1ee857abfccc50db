/*
 * Lays the boxes out along one axis and keeps them exclusive from outside: every box toggles
 * itself, and the group clears the others as soon as one reports BOX_CHECKED.
 */
#include "gfx/cCheckBoxGroup.h"

cCheckBoxGroup::cCheckBoxGroup(int x, int y, int spacing, bool horizontal, int count, int size,
                               int border)
{
    for (int i = 0; i < count; ++i) {
        // Spacing runs from corner to corner, not across the gap: size 20 with spacing 30 leaves
        // 10 pixels between boxes.
        int boxX = horizontal ? x + i * spacing : x;
        int boxY = horizontal ? y : y + i * spacing;
        boxes.emplace_back(boxX, boxY, size, border, false);
    }
    // With a count of 0 this returns without touching boxes, since 1 exceeds GetCount().
    Select(1);
}

void cCheckBoxGroup::HandleEvent(int mouseX, int mouseY, Uint8 mouseButtons)
{
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].HandleEvent(mouseX, mouseY, mouseButtons) == BOX_CHECKED) {
            UncheckAllBut(i);
        }
    }
}

void cCheckBoxGroup::Draw()
{
    for (cCheckBox& box : boxes) {
        box.Draw();
    }
}

void cCheckBoxGroup::Select(int number)
{
    if (number < 1 || number > GetCount()) {
        return;
    }
    size_t index = static_cast<size_t>(number - 1);
    boxes[index].SetChecked(true);
    UncheckAllBut(index);
}

int cCheckBoxGroup::GetSelected() const
{
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].IsChecked()) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void cCheckBoxGroup::UncheckAllBut(size_t keep)
{
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (i != keep) {
            boxes[i].SetChecked(false);
        }
    }
}
