#include "screens/gsParams.h"

#include "screens/DrawDamaged.h"
#include <utility>

#include "app/Display.h"
#include "maze/Generators.h"
#include "app/GameStates.h"
#include "screens/LayoutParts.h"
#include "app/cStateManager.h"

namespace {
// The choices every visit starts with: the catalogue's preset ("Binair"), "Groot", "Normaal".
constexpr int PRESET_SIZE = 3;
constexpr int PRESET_TEMPO = 2;
}  // namespace

gsParams::gsParams()
    : backButton(CaptionButton(layout::PARAMS_BACK)),
      generateButton(CaptionButton(layout::GENERATE)),
      algorithmGroup(BoxGroupOf(layout::ALGORITHM_BOXES)),
      sizeGroup(BoxGroupOf(layout::SIZE_BOXES)),
      tempoGroup(BoxGroupOf(layout::TEMPO_BOXES))
{
    algorithmGroup.Select(PRESET_GENERATOR);
    sizeGroup.Select(PRESET_SIZE);
    tempoGroup.Select(PRESET_TEMPO);
    instructionsPicture.reset(LoadImage("Media/instructies.png"));
    RenderLabels();
}

void gsParams::RenderLabels()
{
    labels.reserve(layout::PARAMS_LABEL_COUNT);
    for (const layout::Caption& caption : layout::PARAMS_LABELS) {
        SurfacePtr surface = RenderCaption(caption);
        const int x = LabelLeft(surface.get(), caption);
        labels.push_back({std::move(surface), x, caption.y});
    }
}

void gsParams::Logic()
{
    if (backButton.Update(mouseX, mouseY, mouseButtons) == BTN_PRESSED) {
        gStateManager->RequestState(GS_MENU);
    }
    algorithmGroup.HandleEvent(mouseX, mouseY, mouseButtons);
    sizeGroup.HandleEvent(mouseX, mouseY, mouseButtons);
    tempoGroup.HandleEvent(mouseX, mouseY, mouseButtons);
    // Without an algorithm there is no maze to build, so "Genereer" stays without effect.
    if (generateButton.Update(mouseX, mouseY, mouseButtons) == BTN_PRESSED
        && algorithmGroup.GetSelected() != 0) {
        WriteSettings();
        gStateManager->RequestState(GS_MAZE);
    }
}

void gsParams::WriteSettings()
{
    cSettings& settings = gStateManager->GetSettings();
    settings.algorithm = algorithmGroup.GetSelected();
    settings.size = sizeGroup.GetSelected();
    settings.tempo = tempoGroup.GetSelected();
}

gsParams::~gsParams() = default;

void gsParams::Render()
{
    // Its buttons and boxes list their own changes; the rest never changes.
    DrawDamaged(*this, [](bool) {}, [this] { DrawScene(); });
}

void gsParams::DrawScene()
{
    backButton.Draw();
    generateButton.Draw();
    algorithmGroup.Draw();
    sizeGroup.Draw();
    tempoGroup.Draw();
    DrawPicture(instructionsPicture.get(), layout::INSTRUCTIONS_PICTURE);
    for (const Label& label : labels) {
        ApplySurface(label.surface.get(), gScreen, label.x, label.y);
    }
}
