/*
 * Runs a demonstration maze next to a start button. Logic advances both, Render brings the maze's
 * picture up to date and draws the scene, and the change timer tells when the maze will next step
 * without input.
 */
#include "screens/gsIntro.h"

#include "app/GameStates.h"
#include "app/cStateManager.h"
#include "maze/Speeds.h"
#include "maze/cPrims.h"
#include "screens/DrawDamaged.h"
#include "screens/LayoutParts.h"

namespace {
constexpr int DEMO_CELLS = 25;
constexpr bool SHOW_ROUTE = true;
}  // namespace

gsIntro::gsIntro()
{
    startButton = std::make_unique<cButton>(CaptionButton(layout::START));
    example = std::make_unique<cPrims>(DEMO_CELLS);
    // Speed and route flag must equal those given to Tick in Logic, or the predicted moment would
    // not match the real step.
    SetChangeTimer([this](Uint32 now) { return example->TimeUntilStep(now, layout::INTRO_DEMO_SPEED, SHOW_ROUTE); });
}

gsIntro::~gsIntro() = default;

void gsIntro::Logic()
{
    startButton->Update(mouseX, mouseY, mouseButtons);
    if (startButton->GetMouseState() == BTN_PRESSED) {
        gStateManager->RequestState(GS_MENU);
    }
    example->Tick(layout::INTRO_DEMO_SPEED, SHOW_ROUTE);
    // Describe quotes the maze's phase in words, so its text goes stale when this number changes.
    NoteDescribedProgress(MazeProgress(*example));
}

cScreenDescription gsIntro::Describe() const
{
    cScreenDescription description(GS_INTRO, layout::INTRO_NAME,
                                   "Tarvo laat zien hoe een doolhof ontstaat en wordt opgelost. Hier: "
                                       + MazeSentence(*example) + ". " + MazePhaseSentence(*example));
    description.AddRenamedButton(*startButton, layout::START_NAME);
    return description;
}

void gsIntro::Render()
{
    DrawDamaged(*this, [this](bool wholeWindow) { NoteChanges(wholeWindow); }, [this] { DrawScene(); });
}

void gsIntro::NoteChanges(bool wholeWindow)
{
    if (wholeWindow) {
        example->RepaintAll();
    }
    example->UpdatePicture(SHOW_ROUTE);
}

void gsIntro::DrawScene()
{
    startButton->Draw();
    // The maze covers the part of the caption box that reaches below its top edge.
    example->Draw(SHOW_ROUTE);
}
