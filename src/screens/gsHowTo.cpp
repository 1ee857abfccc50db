#include "screens/gsHowTo.h"

#include <algorithm>

#include "app/Ticks.h"
#include "gfx/cDamage.h"
#include "screens/DrawDamaged.h"
#include "maze/Generators.h"
#include "maze/Speeds.h"
#include "app/GameStates.h"
#include "screens/LayoutParts.h"
#include "app/cStateManager.h"

namespace {

constexpr bool SHOW_ROUTE = true;
// A solved example stays up, route shown, for 5.5 seconds, and restarts in the first pass
// after that.
constexpr Uint32 RESTART_AFTER_MS = 5500;

// A topic's live example (its caption and picture are in the layout).
struct Topic {
    std::unique_ptr<cMaze> (*buildExample)(int cells);
    int speed;
};

// A topic for each generator of the catalogue, then the route search, shown on a
// binary-tree maze and run faster than the generators.
constexpr Topic ROUTE_SEARCH = {GENERATORS[GeneratorNumber("bin") - 1].build, layout::ROUTE_EXAMPLE_SPEED};

Topic TopicFor(int topic)
{
    if (topic > GENERATOR_COUNT) {
        return ROUTE_SEARCH;
    }
    const cGeneratorEntry& generator = GENERATORS[topic - 1];
    return {generator.build, layout::LookOf(topic).exampleSpeed};
}

}  // namespace

gsHowTo::gsHowTo()
{
    backButton = std::make_unique<cButton>(CaptionButton(layout::PAGE_BACK));
    algorithmButtons.reserve(HOWTO_TOPICS);
    for (const layout::Caption& caption : layout::TOPICS) {
        algorithmButtons.push_back(CaptionButton(caption));
    }
    titleLabel = RenderCaption(layout::HOWTO_TITLE);
    choice = 1;
    algorithmButtons[0].SetMouseState(BTN_IDLE);
    MakeExample(1);
    examplePhase = MAZE_GENERATING;
    previousPhase = MAZE_GENERATING;
    solvedAt = 0;
    pictures.reserve(HOWTO_TOPICS);
    for (const char* picture : layout::TOPIC_PICTURES) {
        pictures.emplace_back(LoadImage(picture));
    }
    SetChangeTimer([this](Uint32 now) { return UntilOwnChange(now); });
}

gsHowTo::~gsHowTo() = default;

cScreenDescription gsHowTo::Describe() const
{
    cScreenDescription description(GS_HOWTO, layout::HOWTO_NAME,
                                   "Uitleg over " + algorithmButtons[choice - 1].GetCaption()
                                       + ", met rechts een klein voorbeelddoolhof dat zichzelf bouwt en "
                                         "oplost en daarna opnieuw begint.");
    for (const cButton& button : algorithmButtons) {
        description.AddButton(button);
    }
    description.AddButton(*backButton, true);
    return description;
}

void gsHowTo::MakeExample(int topic)
{
    // The old example goes before the new one is built.
    example.reset();
    example = TopicFor(topic).buildExample(MAZE_EXAMPLE_CELLS);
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
        // 0 means no restart pending, so a solve at the very tick the clock wraps to 0
        // counts from 1 ms later.
        solvedAt = static_cast<Sint32>(std::max<Uint32>(GetTicks(), 1));
    }
}

Uint32 gsHowTo::UntilRestart(Uint32 now) const
{
    // Any clock value but 0 arms it, also one past 2^31 ms (negative as a signed number).
    return solvedAt != 0 ? WaitUntilDue(now, static_cast<Uint32>(solvedAt), RESTART_AFTER_MS) : NOTHING_DUE;
}

bool gsHowTo::RestartDue()
{
    if (UntilRestart(GetTicks()) != 0) {
        return false;
    }
    solvedAt = 0;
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
            solvedAt = 0;  // a pending restart belongs to the old example
        }
    }
}

Uint32 gsHowTo::UntilOwnChange(Uint32 now) const
{
    Uint32 until = example->TimeUntilStep(now, TopicFor(choice).speed, SHOW_ROUTE);
    return std::min(until, UntilRestart(now));
}

void gsHowTo::Render()
{
    DrawDamaged(*this, [this](bool wholeWindow) { NoteChanges(wholeWindow); }, [this] { DrawScene(); });
}

void gsHowTo::NoteChanges(bool wholeWindow)
{
    if (choice != drawnChoice) {
        gDamage.AddWindow();  // the topic's picture lies behind everything
        drawnChoice = choice;
    }
    if (wholeWindow) {
        example->RepaintAll();
    }
    example->UpdatePicture(SHOW_ROUTE);
}

void gsHowTo::DrawScene()
{
    DrawPicture(pictures[choice - 1].get(), layout::PAGE_PICTURE);
    backButton->Draw();
    for (cButton& button : algorithmButtons) {
        button.Draw();
    }
    DrawLabel(titleLabel.get(), layout::HOWTO_TITLE);
    FillBlack(ToSdlRect(layout::UPPER_BAR));
    FillBlack(ToSdlRect(layout::LOWER_BAR));
    example->Draw(SHOW_ROUTE);
}
