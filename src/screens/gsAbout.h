#pragma once
// The about screen: one picture holds all of its content; "Terug" returns to the menu.
#include "gfx/Surface.h"
#include "gfx/cButton.h"
#include "app/cGameState.h"
#include "screens/cScreenDescription.h"

class gsAbout : public cGameState {
public:
    gsAbout();
    void Logic() override;
    void Render() override;
    ~gsAbout() override;

    cScreenDescription Describe() const;

private:
    void DrawScene();

    cButton backButton;
    SurfacePtr aboutPicture;
};
