#pragma once
// The about screen: one picture holds all of its content; "Terug" returns to the menu.
#include "app/cGameState.h"
#include "gfx/Surface.h"
#include "gfx/cButton.h"

class gsAbout : public cGameState {
public:
    gsAbout();
    void Logic() override;

private:
    void DrawScene() override;

    cButton backButton;
    SurfacePtr aboutPicture;
};
