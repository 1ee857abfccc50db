/*
 * Offers three groups of choices and passes them on in one go. The constructor builds the controls
 * from the layout tables, checks the presets and renders the labels once, so later drawing only
 * copies finished surfaces. Logic then gives the buttons and groups the same mouse values in each
 * pass, and the groups hold the choices meanwhile. They reach the shared settings record only
 * through WriteSettings, just before GS_MAZE is requested; Render hands DrawScene to DrawDamaged.
 */
#include "screens/gsParams.h"

#include "screens/DrawDamaged.h"
#include <string>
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

// A heading of the size and tempo column, and the labels of the boxes under it.
std::string SecondColumnHeading(int headingIndex)
{
    return layout::SIZE_AND_TEMPO_LABELS[headingIndex].text;
}

// Box numbers start at 1, so headingIndex + box skips the heading itself: with 3 boxes it reads
// the three entries right after it. The table must therefore keep a heading's labels directly
// below it, in box order.
std::vector<std::string> SecondColumnChoices(int headingIndex, int count)
{
    std::vector<std::string> choices;
    for (int box = 1; box <= count; ++box) {
        choices.push_back(layout::SIZE_AND_TEMPO_LABELS[headingIndex + box].text);
    }
    return choices;
}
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

// Appends to labels without clearing it, so it is meant to run once, from the constructor.
void gsParams::RenderLabels()
{
    labels.reserve(layout::PARAMS_LABEL_COUNT);
    for (const layout::Caption& caption : layout::PARAMS_LABELS) {
        SurfacePtr surface = RenderCaption(caption);
        // The left edge has to be worked out before the move below, which leaves surface empty.
        const int x = LabelLeft(surface.get(), caption);
        labels.push_back({std::move(surface), x, caption.y});
    }
}

void gsParams::Logic()
{
    if (backButton.Update(mouseX, mouseY, mouseButtons) == BTN_PRESSED) {
        gStateManager->RequestState(GS_MENU);
    }
    // The groups need the mouse values of each pass, also away from their boxes, because a box
    // tells a new press from a held button by what it saw the pass before.
    algorithmGroup.HandleEvent(mouseX, mouseY, mouseButtons);
    sizeGroup.HandleEvent(mouseX, mouseY, mouseButtons);
    tempoGroup.HandleEvent(mouseX, mouseY, mouseButtons);
    // Without an algorithm there is no maze to build, so "Genereer" stays without effect.
    if (generateButton.Update(mouseX, mouseY, mouseButtons) == BTN_PRESSED
        && algorithmGroup.GetSelected() != 0) {
        // The record is filled before the request, so the new choices are in place when GS_MAZE is
        // asked for.
        WriteSettings();
        gStateManager->RequestState(GS_MAZE);
    }
}

// GetSelected gives 0 for a group whose checked box was clicked off. Logic rules that out for the
// algorithm; size and tempo are copied as they are.
void gsParams::WriteSettings()
{
    cSettings& settings = gStateManager->GetSettings();
    settings.algorithm = algorithmGroup.GetSelected();
    settings.size = sizeGroup.GetSelected();
    settings.tempo = tempoGroup.GetSelected();
}

gsParams::~gsParams() = default;

cScreenDescription gsParams::Describe() const
{
    cScreenDescription description(GS_PARAMS, layout::PARAMS_NAME,
                                   "Zo maak je een doolhof: kies een algoritme, een grootte en een tempo, "
                                   "en klik op Genereer.");
    std::vector<std::string> generators;
    // Counts from 1 like the box numbers, so the label at position 0 belongs to box 1.
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        generators.push_back(layout::LookOf(number).label);
    }
    description.AddBoxes(layout::ALGORITHM_HEADING.text, algorithmGroup, generators);
    description.AddBoxes(SecondColumnHeading(layout::SIZE_HEADING_INDEX), sizeGroup,
                         SecondColumnChoices(layout::SIZE_HEADING_INDEX, layout::SIZE_BOXES.count));
    description.AddBoxes(SecondColumnHeading(layout::TEMPO_HEADING_INDEX), tempoGroup,
                         SecondColumnChoices(layout::TEMPO_HEADING_INDEX, layout::TEMPO_BOXES.count));
    description.AddButton(backButton, true);
    description.AddButton(generateButton);
    return description;
}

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
