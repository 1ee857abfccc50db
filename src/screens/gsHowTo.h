#pragma once
// The explanation screen: a topic button for each generator and one for the route search,
// the chosen topic's picture behind everything, and a small live example of 10 cells a
// side that builds itself, is searched, shows its route and starts over 5.5 s later.
#include <memory>
#include <vector>

#include "SDL.h"
#include "gfx/Surface.h"
#include "gfx/cButton.h"
#include "maze/cMaze.h"
#include "screens/ScreenLayout.h"
#include "app/cGameState.h"
#include "screens/cScreenDescription.h"

constexpr int HOWTO_TOPICS = layout::TOPIC_COUNT;  // one for each generator; the route search comes last

class gsHowTo : public cGameState {
public:
    gsHowTo();
    void Logic() override;
    void Render() override;
    ~gsHowTo() override;

    int GetChoice() const { return choice; }
    const cMaze& GetExample() const { return *example; }
    // SDL_GetTicks of the pass in which the example became solved; 0: no restart pending.
    Sint32 GetSolvedAt() const { return solvedAt; }
    // topic from 1 to HOWTO_TOPICS
    const cButton& GetTopicButton(int topic) const { return algorithmButtons[topic - 1]; }
    // The five topics, then "Terug"; the chosen topic in words.
    cScreenDescription Describe() const;

private:
    void NoteChanges(bool wholeWindow);
    void DrawScene();
    Uint32 UntilOwnChange(Uint32 now) const;
    Uint32 UntilRestart(Uint32 now) const;
    void MakeExample(int topic);
    void TickExample();
    bool RestartDue();
    void UpdateTopics(bool restart);

    std::unique_ptr<cButton> backButton;
    std::vector<cButton> algorithmButtons;  // in topic order
    std::vector<SurfacePtr> pictures;       // in topic order; null when missing
    std::unique_ptr<cMaze> example;
    int choice = 1;
    int examplePhase = MAZE_GENERATING;   // answered by the example's last Tick
    int previousPhase = MAZE_GENERATING;  // answered by the Tick before
    // The clock in the pass in which the example became solved; 0 while no restart is pending.
    Sint32 solvedAt = 0;
    SurfacePtr titleLabel;
    int drawnChoice = 1;  // the topic whose picture the window shows
};
