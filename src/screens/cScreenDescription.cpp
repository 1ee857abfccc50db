#include "screens/cScreenDescription.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "app/Display.h"
#include "gfx/Surface.h"
#include "maze/Generators.h"
#include "screens/ScreenLayout.h"

namespace {

// Room for the description of the screen with the most controls, so it is written without
// growing.
constexpr size_t JSON_ROOM = 4096;

// The part of rect inside the window; an empty rectangle at the window's corner when none is.
SDL_Rect InWindow(const SDL_Rect& rect)
{
    const int left = std::clamp<int>(rect.x, 0, WINDOW_WIDTH);
    const int top = std::clamp<int>(rect.y, 0, WINDOW_HEIGHT);
    const int right = std::clamp<int>(rect.x + rect.w, left, WINDOW_WIDTH);
    const int bottom = std::clamp<int>(rect.y + rect.h, top, WINDOW_HEIGHT);
    return MakeRect(left, top, right - left, bottom - top);
}

void AppendNumber(std::string& out, const char* key, int value)
{
    out += ",\"";
    out += key;
    out += "\":";
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

void AppendFlag(std::string& out, const char* key, bool value)
{
    out += ",\"";
    out += key;
    out += value ? "\":true" : "\":false";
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

void cScreenDescription::SetMaze(const cMaze& shown)
{
    hasMaze = true;
    const int phase = shown.GetPhase();
    const int route = phase == MAZE_SOLVED ? static_cast<int>(shown.GetRoute().size()) : 0;
    maze = {phase, phase == MAZE_SOLVING && shown.IsTracing(), route};
}

std::string cScreenDescription::Json() const
{
    std::string out;
    out.reserve(JSON_ROOM);
    out += "{\"screen\":" + std::to_string(screen);
    out += ",\"name\":" + JsonString(name);
    out += ",\"picture\":" + JsonString(picture);
    out += ",\"controls\":[";
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& control = controls[i];
        out += i == 0 ? "{" : ",{";
        out += control.button ? "\"kind\":\"button\"" : "\"kind\":\"checkbox\",\"group\":" + JsonString(control.group);
        out += ",\"name\":" + JsonString(control.name);
        if (!control.button) {
            AppendFlag(out, "checked", control.flag);
        }
        AppendNumber(out, "x", control.rect.x);
        AppendNumber(out, "y", control.rect.y);
        AppendNumber(out, "w", control.rect.w);
        AppendNumber(out, "h", control.rect.h);
        if (control.button) {
            AppendFlag(out, "back", control.flag);
        }
        out += "}";
    }
    out += "]";
    if (hasMaze) {
        out += ",\"maze\":{\"phase\":" + std::to_string(maze.phase);
        AppendFlag(out, "tracing", maze.tracing);
        AppendNumber(out, "route", maze.route);
        out += "}";
    }
    out += "}";
    return out;
}

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    size_t plain = 0;  // where the run of characters that need no escape began
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) {
            continue;
        }
        out.append(text, plain, i - plain);
        plain = i + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    out.append(text, plain, text.size() - plain);
    out += "\"";
    return out;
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
