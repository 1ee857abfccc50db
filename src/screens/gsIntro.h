#pragma once
// The first screen: a large start button over a live Prim's maze that builds itself,
// is searched and then shows its route. The button leads to the main menu.
#include <memory>

#include "app/cGameState.h"
#include "gfx/cButton.h"
#include "maze/cMaze.h"
#include "screens/cScreenDescription.h"

class gsIntro : public cGameState {
public:
    // Uses neither the state manager nor the settings: it is built inside the manager's
    // own construction.
    gsIntro();
    void Logic() override;
    void Render() override;
    ~gsIntro() override;

    const cMaze& GetExample() const { return *example; }
    // The start button, and the demonstration in words.
    cScreenDescription Describe() const;

private:
    void NoteChanges(bool wholeWindow);
    void DrawScene();

    std::unique_ptr<cButton> startButton;
    std::unique_ptr<cMaze> example;
};
