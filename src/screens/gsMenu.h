#pragma once
// The main menu: a header picture and four entries stacked at the right edge, leading to
// the parameter screen, the explanations, the about screen, or out of the program.
#include <iterator>
#include <vector>

#include "gfx/Surface.h"
#include "gfx/cButton.h"
#include "app/cGameState.h"

class gsMenu : public cGameState {
public:
    gsMenu();
    void Logic() override;

private:
    void DrawScene() override;

    std::vector<cButton> menuButtons;  // in entry order
    SurfacePtr headerPicture;
};
