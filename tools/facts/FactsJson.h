#pragma once
// The program's facts as JSON, for whatever outside the program needs them: the scripts and
// checks (through tarvo_facts, tools/ProgramFacts.cpp) and the browser tests' helper
// (tarvo_web_reference). Both write the layout with this one piece of code, so they cannot
// tell two different stories about where a caption or a box is.
//
// Only constants are read (the layout's, the generator catalogue's, the window's size), the
// catalogue's at compile time: whoever links this needs nothing of the program's library.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "screens/ScreenLayout.h"

namespace facts {

// A JSON value whose objects keep their members in the order they were written. (Only the
// files that build one include nlohmann/json.hpp; this header names the type alone.)
using Json = nlohmann::ordered_json;

// [x, y]
Json Point(int x, int y);

// The captions that lead from one screen to another, by the names the scripts and the
// browser tests know them by.
struct NamedCaption {
    const char* name;
    layout::Caption caption;
};
inline constexpr NamedCaption SCREEN_CAPTIONS[] = {
    {"start", layout::START},
    {"menu-params", layout::MENU_ENTRIES[0]},
    {"menu-howto", layout::MENU_ENTRIES[1]},
    {"menu-about", layout::MENU_ENTRIES[2]},
    {"menu-exit", layout::MENU_ENTRIES[3]},
    {"params-back", layout::PARAMS_BACK},
    {"generate", layout::GENERATE},
    {"maze-back", layout::MAZE_BACK},
    {"page-back", layout::PAGE_BACK},
};

// A caption as the layout places it: its text, point size, x (where its box starts, or ends
// when right-aligned), y (where its box starts) and whether it is right-aligned.
Json CaptionPlace(const layout::Caption& caption);

using CaptionValue = std::function<Json(const NamedCaption&)>;

// The layout, as an object: the window's size; "captions", each of SCREEN_CAPTIONS by name
// with the value `captionValue` gives it; the middles of the check boxes of each group, box 1
// first ("algorithms", "sizes", "tempos", "speeds"); and the top-left corners of the pictures
// that tell the screens apart ("pictures": the menu's header, the parameter screen's
// instructions, the solved maze's check mark).
Json Layout(const CaptionValue& captionValue);

// The generators' names as the parameter screen lists them, box 1 first.
Json GeneratorNames();

// One way start-up can fail, as tarvo_facts tells it (tools/ProgramFacts.cpp).
struct StartFailureRow {
    int code;
    const char* call;
    int points;
    std::optional<int> font;  // none before the fonts
    const char* text;
};

// Everything tarvo_facts tells, as one line of JSON text: "layout" (each caption as its
// CaptionPlace), "generators" and "startFailures".
std::string FactsText(const std::vector<StartFailureRow>& startFailures);

// VALUE as one line of JSON text. Strings pass through as UTF-8; a byte that is no UTF-8
// becomes U+FFFD.
std::string Text(const Json& value);

}  // namespace facts
