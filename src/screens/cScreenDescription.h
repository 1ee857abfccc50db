#pragma once
// What a screen shows, told in words for keyboard and screen-reader users: the screen's
// name, a short Dutch text in place of its picture, and its controls in reading order (the
// order of the keyboard's Tab), each read from the widget the screen draws: a button's
// caption box, a check box's square and whether it is checked. On a maze screen, how far
// the maze is. Written out as one JSON object for the browser page.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SDL.h"
#include "gfx/cButton.h"
#include "gfx/cCheckBoxGroup.h"
#include "maze/cMaze.h"

class cScreenDescription {
public:
    // screen: the state id the screen was built for.
    cScreenDescription(int screen, std::string name, std::string picture);

    // A button named by its caption; back: it returns to the menu.
    void AddButton(const cButton& button, bool back = false);
    // A button whose caption is no good name (">> Start Tarvo <<").
    void AddRenamedButton(const cButton& button, const std::string& name);
    // Every box of the group, box n named boxNames[n - 1].
    void AddBoxes(const std::string& group, const cCheckBoxGroup& boxes, const std::vector<std::string>& boxNames);
    // How far the maze is: its phase, whether its route is being traced, the route's cells;
    // what it is (generator, size, class seed), whether it is paused (speed box 1 or none),
    // and its numbers.
    void SetMaze(const cMaze& maze, bool paused);

    // {"screen":..,"name":..,"picture":..,"controls":[..]} and, with a maze,
    // "maze":{"phase":..,"tracing":..,"route":..,"generator":..,"size":..,"seed":..,
    // "paused":..,"steps":..,"deadEnds":..,"searched":..}: the phase by name ("bouwen",
    // "zoeken", "teruglopen" (the search traces the route back) or "opgelost"); the generator
    // as the parameter screen labels it; the seed null without a class seed; deadEnds and
    // searched null while the maze is built (cMaze::GetDeadEnds, GetSearched).
    std::string Json() const;

private:
    struct Control {
        bool button;
        std::string group;  // check boxes only
        std::string name;
        SDL_Rect rect;      // clipped to the window
        bool flag;          // a button's "back", a check box's "checked"
    };
    struct MazeState {
        int phase = 0;
        bool tracing = false;
        int route = 0;
        std::string generator;
        int size = 0;
        std::optional<std::uint32_t> seed;
        bool paused = false;
        int steps = 0;
        std::optional<int> deadEnds;
        std::optional<int> searched;
    };

    int screen;
    std::string name;
    std::string picture;
    std::vector<Control> controls;
    bool hasMaze = false;
    MazeState maze;
};

// How far a maze is, in one number that changes whenever the phase or the tracing does (and
// so whenever a description's maze part can change without input).
int MazeProgress(const cMaze& maze);
// Dutch: "een doolhof van 25 bij 25 cellen, gemaakt met Prim's".
std::string MazeSentence(const cMaze& maze);
// Dutch: what the maze does now ("Het doolhof wordt gebouwd.", ..., "Opgelost: ...").
std::string MazePhaseSentence(const cMaze& maze);
