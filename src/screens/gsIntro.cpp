#include "screens/gsIntro.h"

#include "maze/Speeds.h"
#include "maze/cPrims.h"
#include "app/GameStates.h"
#include "screens/LayoutParts.h"
#include "app/cStateManager.h"

namespace {
constexpr int DEMO_CELLS = 25;
constexpr bool SHOW_ROUTE = true;
}  // namespace

gsIntro::gsIntro()
{
    startButton = std::make_unique<cButton>(CaptionButton(layout::START));
    example = std::make_unique<cPrims>(DEMO_CELLS);
    markers = cGridMarkers::Load();
    exampleView = std::make_unique<cShownGrid>(example->GetGrid(), markers, cShownGrid::BelowControlStrip(DEMO_CELLS));
}

void gsIntro::Logic()
{
    startButton->Update(mouseX, mouseY, mouseButtons);
    if (startButton->GetMouseState() == BTN_PRESSED) {
        gStateManager->RequestState(GS_MENU);
    }
    example->Tick(INTRO_DEMO_SPEED, SHOW_ROUTE);
}

Uint32 gsIntro::TimeUntilChange(Uint32 now) const
{
    return example->TimeUntilStep(now, INTRO_DEMO_SPEED, SHOW_ROUTE);
}

void gsIntro::NoteChanges()
{
    exampleView->Update(SHOW_ROUTE);
}

void gsIntro::DrawScene()
{
    startButton->Draw();
    // The maze covers the part of the caption box that reaches below its top edge.
    exampleView->Draw();
}

void gsIntro::ForgetDrawn()
{
    exampleView->ForgetDrawn();
}
