#include "screens/gsParams.h"

#include <iterator>

#include "gfx/Display.h"
#include "maze/Generators.h"
#include "screens/GameStates.h"
#include "screens/cStateManager.h"

namespace {
struct LabelPlace {
    const char* text;
    TTF_Font** font;  // the global is opened at start-up, after this table exists
    int right;        // labels are right-aligned: they end here
    int top;
};

const LabelPlace LABELS[] = {
    {"Genereer doolhof", &gFont100, 485, 10},
    {"Algoritme", &gFont80, 420, 90},
    {"Grootte", &gFont80, 160, 90},
    {"Klein", &gFont50, 160, 150},
    {"Normaal", &gFont50, 160, 201},
    {"Groot", &gFont50, 160, 251},
    {"Tempo", &gFont80, 160, 295},
    {"Langzaam", &gFont50, 160, 355},
    {"Normaal", &gFont50, 160, 405},
    {"Snel", &gFont50, 160, 455},
};

// The generators' names, right-aligned beside their boxes: one top for each, in the
// catalogue's order.
constexpr int ALGORITHM_LABEL_RIGHT = 420;
constexpr int ALGORITHM_LABEL_TOPS[] = {150, 202, 250, 300};
static_assert(static_cast<int>(std::size(ALGORITHM_LABEL_TOPS)) == GENERATOR_COUNT, "every generator needs a label place");

constexpr int BOX_SIZE = 20;
constexpr int BOX_BORDER = 2;
constexpr int BOX_SPACING = 50;

// The choices every visit starts with: the catalogue's preset ("Binair"), "Groot", "Normaal".
constexpr int PRESET_SIZE = 3;
constexpr int PRESET_TEMPO = 2;

constexpr int INSTRUCTIONS_X = 262;
constexpr int INSTRUCTIONS_Y = 385;
}  // namespace

gsParams::gsParams()
    : backButton("Terug", 20, 500, false, gFont60),
      generateButton("Genereer", 355, 500, false, gFont60),
      algorithmGroup(440, 158, BOX_SPACING, false, GENERATOR_COUNT, BOX_SIZE, BOX_BORDER),
      sizeGroup(180, 158, BOX_SPACING, false, 3, BOX_SIZE, BOX_BORDER),
      tempoGroup(180, 362, BOX_SPACING, false, 3, BOX_SIZE, BOX_BORDER)
{
    algorithmGroup.Select(PRESET_GENERATOR);
    sizeGroup.Select(PRESET_SIZE);
    tempoGroup.Select(PRESET_TEMPO);
    instructionsPicture.reset(LoadImage("Media/instructies.png"));
    RenderLabels();
}

void gsParams::RenderLabels()
{
    const auto add = [this](const LabelPlace& place) {
        SDL_Surface* surface = TTF_RenderText_Shaded(*place.font, place.text, gTextColor, gBackColor);
        int width = surface ? surface->w : 0;
        labels.push_back({SurfacePtr(surface), place.right - width, place.top});
    };
    labels.reserve(std::size(LABELS) + GENERATOR_COUNT);
    for (const LabelPlace& place : LABELS) {
        add(place);
    }
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        add({GENERATORS[number - 1].name, &gFont50, ALGORITHM_LABEL_RIGHT, ALGORITHM_LABEL_TOPS[number - 1]});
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

void gsParams::DrawScene()
{
    backButton.Draw();
    generateButton.Draw();
    algorithmGroup.Draw();
    sizeGroup.Draw();
    tempoGroup.Draw();
    ApplySurface(instructionsPicture.get(), gScreen, INSTRUCTIONS_X, INSTRUCTIONS_Y);
    for (const Label& label : labels) {
        ApplySurface(label.surface.get(), gScreen, label.x, label.y);
    }
}
