// The browser tests' link to the Linux program and to the window helpers (tests/window):
// a small command server that the Python tests (web_test.py) talk to, one command a line on
// standard input, one JSON answer a line on standard output.
//
//   layout                        where the captions and boxes are (the shared layout)
//   shots DIR                     runs the Linux program built in this build under Xvfb,
//                                 brings it to each still screen with the pointer at a
//                                 chosen place, and saves the window as DIR/<name>.ppm
//   read PICTURE X Y N            what the window picture at (X, Y) of PICTURE shows:
//                                 screen, boxes, route, check mark, reached cells of a
//                                 maze of N cells a side
//   compare A AX AY B BX BY S [X Y W H]...
//                                 how many window pixels differ between picture A at
//                                 (AX, AY) and picture B at (BX, BY) drawn S times as
//                                 large (each window pixel an S by S block), leaving out
//                                 the given window areas
//
// Pictures are read with SDL_image (PNG, PPM).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "WindowLayout.h"
#include "cScreenReader.h"
#include "cShot.h"
#include "WindowSteps.h"
#include "cTarvoRun.h"

namespace {

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += (c == '\n' || c == '\t') ? ' ' : c;
    }
    return out + "\"";
}

std::string Point(int x, int y)
{
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

std::string Colour(const Rgb& c)
{
    return "[" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + "]";
}

std::string Error(const std::string& what)
{
    return "{\"error\": " + Quoted(what) + "}";
}

// A picture file as a shot of `width` by `height` pixels from (x, y) on, every `scale`-th
// pixel; empty when the file cannot be read or is too small.
cShot Load(const std::string& path, int x, int y, int scale, int width, int height)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return cShot();
    }
    SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0x00FF0000, 0x0000FF00,
                                            0x000000FF, 0);
    cShot shot;
    if (rgb != nullptr) {
        SDL_SetAlpha(loaded, 0, 255);
        SDL_BlitSurface(loaded, nullptr, rgb, nullptr);
        if (x >= 0 && y >= 0 && x + width * scale <= rgb->w && y + height * scale <= rgb->h) {
            std::vector<Rgb> pixels;
            pixels.reserve(static_cast<size_t>(width) * height * scale * scale);
            for (int row = 0; row < height * scale; ++row) {
                const Uint32* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels)
                                                                     + (y + row) * rgb->pitch);
                for (int column = 0; column < width * scale; ++column) {
                    const Uint32 p = line[x + column];
                    pixels.push_back({static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                      static_cast<int>(p & 0xFF)});
                }
            }
            shot = cShot(width * scale, height * scale, std::move(pixels));
        }
        SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(loaded);
    return shot;
}

bool Inside(const std::vector<Area>& areas, int x, int y)
{
    for (const Area& a : areas) {
        if (x >= a.x && y >= a.y && x < a.x + a.w && y < a.y + a.h) {
            return true;
        }
    }
    return false;
}

std::string Compare(std::istringstream& args)
{
    std::string pathA, pathB;
    int ax = 0, ay = 0, bx = 0, by = 0, scale = 1;
    if (!(args >> pathA >> ax >> ay >> pathB >> bx >> by >> scale) || scale < 1) {
        return Error("compare A AX AY B BX BY SCALE [X Y W H]...");
    }
    std::vector<Area> ignored;
    for (Area a; args >> a.x >> a.y >> a.w >> a.h;) {
        ignored.push_back(a);
    }
    const cShot a = Load(pathA, ax, ay, 1, WINDOW_W, WINDOW_H);
    const cShot b = Load(pathB, bx, by, scale, WINDOW_W, WINDOW_H);
    if (a.Empty() || b.Empty()) {
        return Error("cannot read a window's picture from " + (a.Empty() ? pathA : pathB));
    }
    int differing = 0;
    int largest = 0;  // the largest difference of one colour channel
    std::string first = "null";
    for (int y = 0; y < WINDOW_H; ++y) {
        for (int x = 0; x < WINDOW_W; ++x) {
            if (Inside(ignored, x, y)) {
                continue;
            }
            for (int d = 0; d < scale * scale; ++d) {
                const Rgb seen = b.At(x * scale + d % scale, y * scale + d / scale);
                if (seen != a.At(x, y)) {
                    const Rgb want = a.At(x, y);
                    largest = std::max({largest, std::abs(seen.r - want.r), std::abs(seen.g - want.g),
                                        std::abs(seen.b - want.b)});
                    if (differing == 0) {
                        first = "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + Colour(a.At(x, y))
                              + ", " + Colour(seen) + "]";
                    }
                    ++differing;
                    break;
                }
            }
        }
    }
    return "{\"differing\": " + std::to_string(differing) + ", \"largest\": " + std::to_string(largest)
         + ", \"first\": " + first + "}";
}

std::string BoxLooks(const cShot& shot, BoxPlace (*place)(int), int count)
{
    std::string out = "\"";
    for (int n = 1; n <= count; ++n) {
        const BoxLook look = cScreenReader::BoxAt(shot, place(n));
        out += look == BoxLook::CHECKED ? 'x' : look == BoxLook::UNCHECKED ? 'o' : '-';
    }
    return out + "\"";
}

std::string Read(const cScreenReader& reader, std::istringstream& args)
{
    std::string path;
    int x = 0, y = 0, cells = 0;
    if (!(args >> path >> x >> y >> cells) || cells < 1) {
        return Error("read PICTURE X Y N");
    }
    const cShot shot = Load(path, x, y, 1, WINDOW_W, WINDOW_H);
    if (shot.Empty()) {
        return Error("cannot read a window's picture from " + path);
    }
    std::string reached;
    for (bool cell : cScreenReader::ReachedCells(shot, cells)) {
        reached += cell ? '1' : '0';
    }
    return "{\"screen\": " + Quoted(ScreenName(reader.Identify(shot))) + ", \"describe\": "
         + Quoted(reader.Describe(shot)) + ", \"algorithms\": " + BoxLooks(shot, AlgorithmBox, ALGORITHM_BOXES)
         + ", \"sizes\": " + BoxLooks(shot, SizeBox, SIZE_BOXES) + ", \"tempos\": "
         + BoxLooks(shot, TempoBox, TEMPO_BOXES) + ", \"speeds\": " + BoxLooks(shot, SpeedBox, SPEED_BOXES)
         + ", \"route\": " + std::to_string(cScreenReader::RoutePixels(shot)) + ", \"check\": "
         + (reader.CheckMarkShown(shot) ? "true" : "false") + ", \"reached\": \"" + reached + "\"}";
}

std::string Boxes(BoxPlace (*place)(int), int count)
{
    std::string out = "[";
    for (int n = 1; n <= count; ++n) {
        const BoxPlace box = place(n);
        out += (n > 1 ? ", " : "") + Point(box.x + layout::BOX_SIZE / 2, box.y + layout::BOX_SIZE / 2);
    }
    return out + "]";
}

const struct {
    CaptionId id;
    const char* name;
} kCaptions[] = {
    {CaptionId::START, "start"},           {CaptionId::MENU_PARAMS, "menu-params"},
    {CaptionId::MENU_HOWTO, "menu-howto"}, {CaptionId::MENU_ABOUT, "menu-about"},
    {CaptionId::MENU_EXIT, "menu-exit"},   {CaptionId::PARAMS_BACK, "params-back"},
    {CaptionId::GENERATE, "generate"},     {CaptionId::MAZE_BACK, "maze-back"},
    {CaptionId::PAGE_BACK, "page-back"},
};

// Click points of the captions and the boxes' middles, in window pixels.
std::string Layout(const cScreenReader& reader)
{
    std::string out = "{\"window\": " + Point(WINDOW_W, WINDOW_H) + ", \"captions\": {";
    bool first = true;
    for (const auto& caption : kCaptions) {
        const cCaption& c = reader.Caption(caption.id);
        out += (first ? "" : ", ") + Quoted(caption.name) + ": " + Point(c.ClickX(), c.ClickY());
        first = false;
    }
    out += "}, \"algorithms\": " + Boxes(AlgorithmBox, ALGORITHM_BOXES) + ", \"sizes\": "
         + Boxes(SizeBox, SIZE_BOXES) + ", \"tempos\": " + Boxes(TempoBox, TEMPO_BOXES) + ", \"speeds\": "
         + Boxes(SpeedBox, SPEED_BOXES) + ", \"introCells\": " + std::to_string(INTRO_CELLS) + "}";
    return out;
}

// A screen whose picture does not change by itself (the explanation screen's live example
// aside), shot with the pointer resting on a caption (in its hover look) or on a place
// where nothing reacts to it.
struct StillScreen {
    const char* name;
    ScreenId screen;
    std::optional<CaptionId> hovered;
    std::vector<Area> ignored;
};

constexpr int RESTING_X = 495;
constexpr int RESTING_Y = 5;

const StillScreen kStills[] = {
    {"menu", ScreenId::MENU, CaptionId::MENU_ABOUT, {}},
    {"params", ScreenId::PARAMS, std::nullopt, {}},
    {"howto", ScreenId::HOWTO, std::nullopt, {EXAMPLE_AREA}},
    {"about", ScreenId::ABOUT, CaptionId::PAGE_BACK, {}},
};

// Waits until every caption that leads away from the screen shows the look the pointer
// gives it, and the picture then holds still (outside the ignored areas).
bool Settle(cTarvoRun& run, const StillScreen& still)
{
    const cScreenReader& reader = run.Reader();
    auto looksRight = [&](const cShot& shot) {
        for (const Transition& t : ScreenTable()) {
            if (t.from != still.screen) {
                continue;
            }
            const bool hovered = still.hovered && *still.hovered == t.caption;
            const cCaption::Look look = reader.Caption(t.caption).LookIn(shot);
            if (hovered ? look != cCaption::HOVER : look == cCaption::HOVER) {
                return false;
            }
        }
        return true;
    };
    if (!run.WaitUntil(looksRight, std::string("the pointer's look on the ") + ScreenName(still.screen) + " screen")) {
        return false;
    }
    const cShot settled = run.Shot();
    return run.HoldsFor(
        [&](const cShot& shot) {
            for (int y = 0; y < WINDOW_H; ++y) {
                for (int x = 0; x < WINDOW_W; ++x) {
                    if (!Inside(still.ignored, x, y) && shot.At(x, y) != settled.At(x, y)) {
                        return false;
                    }
                }
            }
            return true;
        },
        "a still picture", std::chrono::milliseconds(300));
}

std::string Shots(std::istringstream& args)
{
    std::string folder;
    if (!(args >> folder)) {
        return Error("shots DIR");
    }
    cTarvoRun run(cTarvoRun::Options{});
    if (!run.Started() || !run.WaitForWindow() || !run.WaitForScreen(ScreenId::INTRO)) {
        return Error(run.Problem());
    }
    std::string out = "[";
    ScreenId current = ScreenId::INTRO;
    for (const StillScreen& still : kStills) {
        // Every still screen is one step from the menu.
        if ((current != ScreenId::MENU && !run.Follow(ScreenId::MENU))
            || (still.screen != ScreenId::MENU && !run.Follow(still.screen))) {
            return Error(run.Problem());
        }
        current = still.screen;
        int x = RESTING_X;
        int y = RESTING_Y;
        if (still.hovered) {
            x = run.Reader().Caption(*still.hovered).ClickX();
            y = run.Reader().Caption(*still.hovered).ClickY();
        }
        if (!run.MoveTo(x, y) || !Settle(run, still)) {
            return Error(run.Problem());
        }
        const std::string path = folder + "/" + still.name + ".ppm";
        if (!run.Shot().SavePpm(path)) {
            return Error("cannot write " + path);
        }
        out += std::string(out.size() > 1 ? ", " : "") + "{\"name\": " + Quoted(still.name) + ", \"screen\": "
             + Quoted(ScreenName(still.screen)) + ", \"picture\": " + Quoted(path) + ", \"pointer\": " + Point(x, y)
             + ", \"ignored\": [";
        for (size_t i = 0; i < still.ignored.size(); ++i) {
            const Area& a = still.ignored[i];
            out += (i > 0 ? ", [" : "[") + std::to_string(a.x) + ", " + std::to_string(a.y) + ", "
                 + std::to_string(a.w) + ", " + std::to_string(a.h) + "]";
        }
        out += "]}";
    }
    return out + "]";
}

// Answers commands until standard input ends.
int Serve()
{
    const cScreenReader reader(std::string(TARVO_SOURCE_DIR));
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream args(line);
        std::string command;
        args >> command;
        std::string answer;
        if (!reader.Ready()) {
            answer = Error("the program's font cannot be read from " TARVO_SOURCE_DIR "/Media");
        } else if (command == "layout") {
            answer = Layout(reader);
        } else if (command == "read") {
            answer = Read(reader, args);
        } else if (command == "compare") {
            answer = Compare(args);
        } else if (command == "library") {
            // The SDL 1.2 the Linux program draws with: the original library (1.2.15) or the
            // compatibility library on SDL 2 (1.2.50 and later).
            const SDL_version* linked = SDL_Linked_Version();
            answer = "{\"patch\": " + std::to_string(linked->patch) + "}";
        } else if (command == "shots") {
            answer = Shots(args);
        } else {
            answer = Error("unknown command " + command);
        }
        std::cout << answer << std::endl;
    }
    return 0;
}

}  // namespace

int main()
{
    if (SDL_Init(0) < 0 || TTF_Init() < 0) {
        std::cout << Error(SDL_GetError()) << std::endl;
        return 1;
    }
    const int status = Serve();
    TTF_Quit();
    SDL_Quit();
    return status;
}
