#include "screens/cScreenDescription.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/Display.h"
#include "maze/Generators.h"
#include "screens/ScreenLayout.h"

namespace {

// Objects keep their members in the order they are written: the page and its tests read the
// text as it comes.
using OrderedJson = nlohmann::ordered_json;

// The maze's phase by name, as the page reads it: the three phases of a maze's run, the
// search's trace back along its links told apart from the search itself.
struct PhaseName {
    int phase;
    bool tracing;
    const char* name;
};
constexpr PhaseName PHASE_NAMES[] = {
    {MAZE_GENERATING, false, "bouwen"},
    {MAZE_SOLVING, false, "zoeken"},
    {MAZE_SOLVING, true, "teruglopen"},
    {MAZE_SOLVED, false, "opgelost"},
};

// An empty object with room for `members` members, so that writing them moves none.
OrderedJson ObjectWithRoom(size_t members)
{
    OrderedJson object = OrderedJson::object();
    object.get_ref<OrderedJson::object_t&>().reserve(members);
    return object;
}

// The name of a phase; null for a number that is no phase of a maze.
OrderedJson PhaseNamed(int phase, bool tracing)
{
    for (const PhaseName& named : PHASE_NAMES) {
        if (named.phase == phase && named.tracing == tracing) {
            return named.name;
        }
    }
    return nullptr;
}

// The number, or null for none.
template <class Number>
OrderedJson OrNull(const std::optional<Number>& value)
{
    return value ? OrderedJson(*value) : OrderedJson(nullptr);
}

// The generator's name as the parameter screen labels it; empty for a maze of no generator
// of the catalogue.
std::string GeneratorLabel(const cMaze& maze)
{
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        if (GENERATORS[number - 1].built(maze)) {
            return layout::LookOf(number).label;
        }
    }
    return "";
}

}  // namespace

cScreenDescription::cScreenDescription(int screen, std::string name, std::string picture)
    : screen(screen), name(std::move(name)), picture(std::move(picture))
{
}

void cScreenDescription::AddButton(const cButton& button, bool back)
{
    controls.push_back({true, "", button.GetCaption(), InWindow(button.GetRect()), back});
}

void cScreenDescription::AddRenamedButton(const cButton& button, const std::string& buttonName)
{
    controls.push_back({true, "", buttonName, InWindow(button.GetRect()), false});
}

void cScreenDescription::AddBoxes(const std::string& group, const cCheckBoxGroup& boxes,
                                  const std::vector<std::string>& boxNames)
{
    for (int number = 1; number <= boxes.GetCount(); ++number) {
        const cCheckBox& box = boxes.GetBox(number);
        const std::string boxName = number <= static_cast<int>(boxNames.size()) ? boxNames[number - 1] : "";
        controls.push_back({false, group, boxName, InWindow(box.GetRect()), box.IsChecked()});
    }
}

void cScreenDescription::SetMaze(const cMaze& shown, bool paused)
{
    hasMaze = true;
    const int phase = shown.GetPhase();
    maze.phase = phase;
    maze.tracing = phase == MAZE_SOLVING && shown.IsTracing();
    maze.route = phase == MAZE_SOLVED ? static_cast<int>(shown.GetRoute().size()) : 0;
    maze.generator = GeneratorLabel(shown);
    maze.size = shown.GetGrid().Size();
    maze.seed = shown.GetClassSeed();
    maze.paused = paused;
    maze.steps = shown.GetSteps();
    maze.deadEnds = shown.GetDeadEnds();
    maze.searched = shown.GetSearched();
}

std::string cScreenDescription::Json() const
{
    OrderedJson told = ObjectWithRoom(5);
    told["screen"] = screen;
    told["name"] = name;
    told["picture"] = picture;
    OrderedJson& listed = told["controls"] = OrderedJson::array();
    listed.get_ref<OrderedJson::array_t&>().reserve(controls.size());
    for (const Control& control : controls) {
        OrderedJson one = ObjectWithRoom(8);
        one["kind"] = control.button ? "button" : "checkbox";
        if (!control.button) {
            one["group"] = control.group;
        }
        one["name"] = control.name;
        if (!control.button) {
            one["checked"] = control.flag;
        }
        one["x"] = control.rect.x;
        one["y"] = control.rect.y;
        one["w"] = control.rect.w;
        one["h"] = control.rect.h;
        if (control.button) {
            one["back"] = control.flag;
        }
        listed.push_back(std::move(one));
    }
    if (hasMaze) {
        OrderedJson& progress = told["maze"] = ObjectWithRoom(10);
        progress["phase"] = PhaseNamed(maze.phase, maze.tracing);
        progress["tracing"] = maze.tracing;
        progress["route"] = maze.route;
        progress["generator"] = maze.generator;
        progress["size"] = maze.size;
        progress["seed"] = OrNull(maze.seed);
        progress["paused"] = maze.paused;
        progress["steps"] = maze.steps;
        progress["deadEnds"] = OrNull(maze.deadEnds);
        progress["searched"] = OrNull(maze.searched);
    }
    // Texts pass through as UTF-8; a byte that is no UTF-8 becomes U+FFFD rather than stop
    // the description.
    return told.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

int MazeProgress(const cMaze& maze)
{
    return maze.GetPhase() * 2 + (maze.IsTracing() ? 1 : 0);
}

std::string MazeSentence(const cMaze& maze)
{
    const std::string side = std::to_string(maze.GetGrid().Size());
    std::string sentence = "een doolhof van " + side + " bij " + side + " cellen";
    const std::string generator = GeneratorLabel(maze);
    if (!generator.empty()) {
        sentence += ", gemaakt met " + generator;
    }
    return sentence;
}

std::string MazePhaseSentence(const cMaze& maze)
{
    switch (maze.GetPhase()) {
    case MAZE_GENERATING:
        return "Het doolhof wordt gebouwd.";
    case MAZE_SOLVING:
        return maze.IsTracing() ? "De uitgang rechtsonder is bereikt; de kortste route wordt teruggevolgd."
                                : "Het doolhof wordt doorzocht vanaf de start linksboven.";
    case MAZE_SOLVED:
        return "Opgelost: de kortste route telt " + std::to_string(maze.GetRoute().size()) + " cellen.";
    default:
        return "";
    }
}
