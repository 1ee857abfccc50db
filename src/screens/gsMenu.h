#pragma once
// The main menu: a header picture and four entries stacked at the right edge, leading to
// the parameter screen, the explanations, the about screen, or out of the program.
#include <iterator>
#include <vector>

#include "gfx/Surface.h"
#include "gfx/cButton.h"
#include "app/cGameState.h"
#include "screens/cScreenDescription.h"

class gsMenu : public cGameState {
public:
    gsMenu();
    void Logic() override;
    void Render() override;
    ~gsMenu() override;

    // The four entries, also "Over Tarvo" while it is not drawn: it works all the same.
    cScreenDescription Describe() const;

private:
    void DrawScene();

    std::vector<cButton> menuButtons;  // in entry order
    SurfacePtr headerPicture;
};
