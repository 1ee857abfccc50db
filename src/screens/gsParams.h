#pragma once
// The parameter screen: the user checks an algorithm, a size and a tempo; "Genereer"
// hands them to the maze screen through the settings record, "Terug" discards them.
#include <vector>

#include "gfx/Surface.h"
#include "gfx/cButton.h"
#include "gfx/cCheckBoxGroup.h"
#include "app/cGameState.h"
#include "screens/cScreenDescription.h"

class gsParams : public cGameState {
public:
    gsParams();
    void Logic() override;
    void Render() override;
    ~gsParams() override;

    // The three groups, named by their headings and labels, then "Terug" and "Genereer".
    cScreenDescription Describe() const;

private:
    // A label rendered once, with its left edge already worked out from its right edge.
    struct Label {
        SurfacePtr surface;
        int x;
        int y;
    };

    void DrawScene();
    void RenderLabels();
    void WriteSettings();

    cButton backButton;
    cButton generateButton;
    cCheckBoxGroup algorithmGroup;
    cCheckBoxGroup sizeGroup;
    cCheckBoxGroup tempoGroup;
    SurfacePtr instructionsPicture;
    std::vector<Label> labels;
};
