#include "screens/gsHowTo.h"

#include <algorithm>

#include "base/Ticks.h"
#include "gfx/Display.h"
#include "gfx/cDamage.h"
#include "maze/cBinary.h"
#include "maze/cHuntKill.h"
#include "maze/cMG.h"
#include "maze/cPrims.h"
#include "screens/GameStates.h"
#include "screens/cStateManager.h"

namespace {

constexpr int EXAMPLE_CELLS = 10;
constexpr bool SHOW_ROUTE = true;
// The example's 10 cells at their natural size, right of the topic buttons.
constexpr cGridView::Placement EXAMPLE_PLACE = {392, 120, 1};
// A solved example stays up, route shown, for 5.5 seconds, and restarts in the first pass
// after that.
constexpr Uint32 RESTART_AFTER_MS = 5500;

template <class Generator>
std::unique_ptr<cMaze> Build()
{
    return std::make_unique<Generator>(EXAMPLE_CELLS);
}

struct Topic {
    const char* caption;
    int buttonX;
    const char* picture;
    std::unique_ptr<cMaze> (*buildExample)();
    int speed;  // 6: a step at most every 183 ms, 8: every 20 ms
};

// The route search is shown on a binary-tree maze, run faster than the generators.
const Topic TOPICS[HOWTO_TOPICS] = {
    {"Muurgroeier", 10, "Media/mg.png", Build<cMG>, 6},
    {"Hunt&Kill", 145, "Media/hk.png", Build<cHuntKill>, 6},
    {"Binair", 247, "Media/bin.png", Build<cBinary>, 6},
    {"Prim's", 315, "Media/prms.png", Build<cPrims>, 6},
    {"Dijkstra's", 390, "Media/dstr.png", Build<cBinary>, 8},
};
constexpr int TOPIC_BUTTON_Y = 74;

const Topic& TopicFor(int topic)
{
    return TOPICS[topic - 1];
}

void FillBlack(int x, int y, int w, int h)
{
    FillRect(gScreen, MakeRect(x, y, w, h), 0, 0, 0);
}

}  // namespace

gsHowTo::gsHowTo() : exampleRestart(RESTART_AFTER_MS)
{
    backButton = std::make_unique<cButton>("Terug", 10, 508, false, gFont60);
    algorithmButtons.reserve(HOWTO_TOPICS);
    for (const Topic& topic : TOPICS) {
        algorithmButtons.emplace_back(topic.caption, topic.buttonX, TOPIC_BUTTON_Y, false, gFont40);
    }
    titleLabel.reset(TTF_RenderText_Shaded(gFont100, "Kies een algoritme:", gTextColor, gBackColor));
    choice = 1;
    algorithmButtons[0].SetMouseState(BTN_IDLE);
    MakeExample(1);
    examplePhase = MAZE_GENERATING;
    previousPhase = MAZE_GENERATING;
    pictures.reserve(HOWTO_TOPICS);
    for (const Topic& topic : TOPICS) {
        pictures.emplace_back(LoadImage(topic.picture));
    }
}

void gsHowTo::MakeExample(int topic)
{
    // The old example and its picture go before the new ones are built.
    exampleView.reset();
    example.reset();
    example = TopicFor(topic).buildExample();
    exampleView = std::make_unique<cGridView>(example->GetGrid(), EXAMPLE_PLACE);
}

void gsHowTo::Logic()
{
    if (backButton->Update(mouseX, mouseY, mouseButtons) == BTN_PRESSED) {
        gStateManager->RequestState(GS_MENU);
    }
    TickExample();
    UpdateTopics(RestartDue());
}

void gsHowTo::TickExample()
{
    previousPhase = examplePhase;
    examplePhase = example->Tick(TopicFor(choice).speed, SHOW_ROUTE);
    if (previousPhase == MAZE_SOLVING && examplePhase == MAZE_SOLVED) {
        exampleRestart.Arm(GetTicks());
    }
}

bool gsHowTo::RestartDue()
{
    if (!exampleRestart.Due(GetTicks())) {
        return false;
    }
    exampleRestart.Disarm();
    previousPhase = MAZE_GENERATING;
    examplePhase = MAZE_GENERATING;
    return true;
}

void gsHowTo::UpdateTopics(bool restart)
{
    for (int topic = 1; topic <= HOWTO_TOPICS; ++topic) {
        cButton& button = algorithmButtons[topic - 1];
        if (topic == choice) {
            // Not updated: the chosen topic ignores the mouse and keeps its last look.
            if (restart) {
                MakeExample(topic);
            }
            continue;
        }
        if (button.Update(mouseX, mouseY, mouseButtons) == BTN_PRESSED) {
            choice = topic;
            button.SetMouseState(BTN_HOVER);
            MakeExample(topic);
            exampleRestart.Disarm();  // a pending restart belongs to the old example
        }
    }
}

Uint32 gsHowTo::TimeUntilChange(Uint32 now) const
{
    Uint32 until = example->TimeUntilStep(now, TopicFor(choice).speed, SHOW_ROUTE);
    return std::min(until, exampleRestart.Until(now));
}

void gsHowTo::NoteChanges()
{
    if (choice != drawnChoice) {
        gDamage.AddWindow();  // the topic's picture lies behind everything
        drawnChoice = choice;
    }
    exampleView->Update(SHOW_ROUTE);
}

void gsHowTo::ForgetDrawn()
{
    exampleView->ForgetDrawn();
}

void gsHowTo::DrawScene()
{
    ApplySurface(pictures[choice - 1].get(), gScreen, 0, 0);
    backButton->Draw();
    for (cButton& button : algorithmButtons) {
        button.Draw();
    }
    ApplySurface(titleLabel.get(), gScreen, 10, 0);
    FillBlack(0, 63, 500, 8);
    FillBlack(0, 104, 500, 8);
    exampleView->Draw(SHOW_ROUTE);
}
