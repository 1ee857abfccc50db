#pragma once
// The first screen: a large start button over a live Prim's maze that builds itself,
// is searched and then shows its route. The button leads to the main menu.
#include <memory>

#include "gfx/cButton.h"
#include "maze/cMaze.h"
#include "app/cGameState.h"
#include "screens/cShownGrid.h"

class gsIntro : public cGameState {
public:
    // Uses neither the state manager nor the settings: it is built inside the manager's
    // own construction.
    gsIntro();
    void Logic() override;
    Uint32 TimeUntilChange(Uint32 now) const override;

    const cButton& GetStartButton() const { return *startButton; }
    const cMaze& GetExample() const { return *example; }
    const cShownGrid& GetExampleView() const { return *exampleView; }

private:
    void NoteChanges() override;
    void DrawScene() override;
    void ForgetDrawn() override;

    std::unique_ptr<cButton> startButton;
    std::unique_ptr<cMaze> example;
    cGridMarkers markers;  // shared by every picture of a maze the screen shows
    std::unique_ptr<cShownGrid> exampleView;  // the example's picture
};
