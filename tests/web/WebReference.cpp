// The browser tests' link to the Linux program and to the window helpers (tests/window):
// a small command server that the Python tests (web_test.py) talk to, one command a line on
// standard input, one JSON answer a line on standard output.
//
//   layout                        where the captions and boxes are: the layout's facts as
//                                 tarvo_facts gives them (tools/facts), each caption as the
//                                 point where a click hits its ink; the intro maze's size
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
//   compare-scaled A AX AY B LEFT TOP WIDTH HEIGHT [X Y W H]...
//                                 the same for a canvas shown at any size: B's device
//                                 pixels inside the box (fractions allowed) against the
//                                 window pixels under them, each sharp (see CompareScaled)
//   maze DIR SEED ALGORITHM WAIT_MS
//                                 runs the Linux program with TARVO_SEED=SEED to a solved
//                                 "Klein", "Snel" maze of algorithm box ALGORITHM, after
//                                 WAIT_MS on the intro, and saves its window in DIR
//   library                       the SDL 1.2 library file the Linux program must load:
//                                 the one this build links
//
// Started as `tarvo_web_reference [FOLDER]`, the Linux program runs with FOLDER's Media and
// the pictures are read by it (the browser build's Media: its about picture credits other
// libraries); by default with the repository's.
//
// Every picture of the Linux program (shots, maze) comes with the SDL 1.2 that program had
// loaded ("sdl": its file, and "compat" when it is the compatibility library on SDL 2), read
// from the program's own /proc/PID/maps, so that the tests hold each picture to the library
// that drew it rather than to the one this helper happens to load.
//
// Pictures are read with SDL_image (PNG, PPM).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "FactsJson.h"
#include "WindowLayout.h"
#include "cScreenReader.h"
#include "cShot.h"
#include "WindowSteps.h"
#include "cTarvoRun.h"

namespace {

using facts::Json;
using facts::Point;

Json Colour(const Rgb& c)
{
    return Json::array({c.r, c.g, c.b});
}

// The SDL 1.2 the run's program has loaded, as the "sdl" member of a picture's answer.
Json Sdl(cTarvoRun& run)
{
    const cTarvoRun::LoadedSdl loaded = run.SdlInUse();
    Json sdl = Json::object();
    sdl["file"] = loaded.file;
    sdl["compat"] = loaded.overSdl2;
    return sdl;
}

Json Error(const std::string& what)
{
    Json error = Json::object();
    error["error"] = what;
    return error;
}

// A picture file's pixels as a shot; empty when the file cannot be read.
cShot LoadWhole(const std::string& path)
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
        std::vector<Rgb> pixels;
        pixels.reserve(static_cast<size_t>(rgb->w) * rgb->h);
        for (int row = 0; row < rgb->h; ++row) {
            const Uint32* line =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) + row * rgb->pitch);
            for (int column = 0; column < rgb->w; ++column) {
                const Uint32 p = line[column];
                pixels.push_back({static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                  static_cast<int>(p & 0xFF)});
            }
        }
        shot = cShot(rgb->w, rgb->h, std::move(pixels));
        SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(loaded);
    return shot;
}

// The `width` by `height` pixels of `whole` from (x, y) on; empty when they are not all in it.
cShot Cut(const cShot& whole, int x, int y, int width, int height)
{
    if (whole.Empty() || x < 0 || y < 0 || x + width > whole.Width() || y + height > whole.Height()) {
        return cShot();
    }
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            pixels.push_back(whole.At(x + column, y + row));
        }
    }
    return cShot(width, height, std::move(pixels));
}

// A picture file as a shot of `width` by `height` pixels from (x, y) on, scaled `scale`
// times (each window pixel a block of scale by scale pixels); empty when the file cannot
// be read or is too small.
cShot Load(const std::string& path, int x, int y, int scale, int width, int height)
{
    return Cut(LoadWhole(path), x, y, width * scale, height * scale);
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

Json Compare(std::istringstream& args)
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
    Json first = nullptr;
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
                        first = Json::array({x, y, Colour(a.At(x, y)), Colour(seen)});
                    }
                    ++differing;
                    break;
                }
            }
        }
    }
    Json answer = Json::object();
    answer["differing"] = differing;
    answer["largest"] = largest;
    answer["first"] = std::move(first);
    return answer;
}

// The largest channel difference between two colours.
int Distance(const Rgb& a, const Rgb& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The window pixels, from `first` to `last` inclusive, that a device pixel may show whose
// middle lies at `at` window pixels: where the browser places a scaled canvas on the device
// pixel grid can shift each window pixel's block by up to one device pixel of
// `windowPerDevice` window pixels.
std::pair<int, int> Candidates(double at, double windowPerDevice, int count)
{
    const int first = static_cast<int>(std::floor(at - windowPerDevice));
    const int last = static_cast<int>(std::floor(at + windowPerDevice));
    return {std::clamp(first, 0, count - 1), std::clamp(last, 0, count - 1)};
}

// Compares window picture A at (AX, AY) with the device pixels of picture B that a canvas
// box at (LEFT, TOP), WIDTH by HEIGHT device pixels (fractions allowed), covers. Each device
// pixel wholly inside the box must show the window pixel under its middle, or one of its
// neighbours within a device pixel of it (the placement on the device grid): a sharp,
// nearest-pixel enlargement passes, a blurred one does not, since a blend of two colours is
// neither of them.
Json CompareScaled(std::istringstream& args)
{
    std::string pathA, pathB;
    int ax = 0, ay = 0;
    double left = 0, top = 0, width = 0, height = 0;
    if (!(args >> pathA >> ax >> ay >> pathB >> left >> top >> width >> height) || width < 1 || height < 1) {
        return Error("compare-scaled A AX AY B LEFT TOP WIDTH HEIGHT [X Y W H]...");
    }
    std::vector<Area> ignored;
    for (Area a; args >> a.x >> a.y >> a.w >> a.h;) {
        ignored.push_back(a);
    }
    const cShot a = Load(pathA, ax, ay, 1, WINDOW_W, WINDOW_H);
    const cShot b = LoadWhole(pathB);
    if (a.Empty() || b.Empty()) {
        return Error("cannot read a picture from " + (a.Empty() ? pathA : pathB));
    }
    const int firstX = static_cast<int>(std::ceil(left));
    const int firstY = static_cast<int>(std::ceil(top));
    const int endX = static_cast<int>(std::floor(left + width));
    const int endY = static_cast<int>(std::floor(top + height));
    if (firstX < 0 || firstY < 0 || endX > b.Width() || endY > b.Height()) {
        return Error("the canvas's box is not wholly inside " + pathB);
    }
    const double perX = WINDOW_W / width;
    const double perY = WINDOW_H / height;
    int differing = 0;
    int largest = 0;
    Json first = nullptr;
    std::set<std::pair<int, int>> windowPixels;  // the window pixels under the differing device pixels
    for (int y = firstY; y < endY; ++y) {
        const double v = (y + 0.5 - top) * perY;
        const auto [row0, row1] = Candidates(v, perY, WINDOW_H);
        for (int x = firstX; x < endX; ++x) {
            const double u = (x + 0.5 - left) * perX;
            if (Inside(ignored, static_cast<int>(u), static_cast<int>(v))) {
                continue;
            }
            const auto [column0, column1] = Candidates(u, perX, WINDOW_W);
            const Rgb seen = b.At(x, y);
            int nearest = 255;
            for (int row = row0; row <= row1; ++row) {
                for (int column = column0; column <= column1; ++column) {
                    nearest = std::min(nearest, Distance(seen, a.At(column, row)));
                }
            }
            if (nearest > 0) {
                largest = std::max(largest, nearest);
                if (differing == 0) {
                    first = Json::array({static_cast<int>(u), static_cast<int>(v),
                                         Colour(a.At(static_cast<int>(u), static_cast<int>(v))), Colour(seen),
                                         Point(x, y)});
                }
                ++differing;
                windowPixels.insert({static_cast<int>(u), static_cast<int>(v)});
            }
        }
    }
    Json answer = Json::object();
    answer["differing"] = differing;
    answer["windowPixels"] = windowPixels.size();
    answer["largest"] = largest;
    answer["first"] = std::move(first);
    return answer;
}

// The boxes' looks, box 1 first: 'x' checked, 'o' not, '-' neither.
std::string BoxLooks(const cShot& shot, BoxPlace (*place)(int), int count)
{
    std::string looks;
    for (int n = 1; n <= count; ++n) {
        const BoxLook look = cScreenReader::BoxAt(shot, place(n));
        looks += look == BoxLook::CHECKED ? 'x' : look == BoxLook::UNCHECKED ? 'o' : '-';
    }
    return looks;
}

Json Read(const cScreenReader& reader, std::istringstream& args)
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
    Json answer = Json::object();
    answer["screen"] = ScreenName(reader.Identify(shot));
    answer["describe"] = reader.Describe(shot);
    answer["algorithms"] = BoxLooks(shot, AlgorithmBox, ALGORITHM_BOXES);
    answer["sizes"] = BoxLooks(shot, SizeBox, SIZE_BOXES);
    answer["tempos"] = BoxLooks(shot, TempoBox, TEMPO_BOXES);
    answer["speeds"] = BoxLooks(shot, SpeedBox, SPEED_BOXES);
    answer["route"] = cScreenReader::RoutePixels(shot);
    answer["check"] = reader.CheckMarkShown(shot);
    answer["reached"] = reached;
    return answer;
}

// The reader's captions by the names the layout's facts give them.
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

std::optional<CaptionId> CaptionNamed(std::string_view name)
{
    for (const auto& caption : kCaptions) {
        if (name == caption.name) {
            return caption.id;
        }
    }
    return std::nullopt;
}

// The layout's facts as the scripts get them (tools/facts), but each caption as the point
// where a click hits its ink, found by rendering it; with the intro maze's size.
Json Layout(const cScreenReader& reader)
{
    for (const facts::NamedCaption& named : facts::SCREEN_CAPTIONS) {
        if (!CaptionNamed(named.name)) {
            return Error(std::string("the screen reader knows no caption ") + named.name);
        }
    }
    Json layout = facts::Layout([&](const facts::NamedCaption& named) {
        const cCaption& caption = reader.Caption(*CaptionNamed(named.name));
        return Point(caption.ClickX(), caption.ClickY());
    });
    layout["introCells"] = INTRO_CELLS;
    layout["generators"] = facts::GeneratorNames();
    return layout;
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

Json Shots(std::istringstream& args, const std::string& mediaFrom)
{
    std::string folder;
    if (!(args >> folder)) {
        return Error("shots DIR");
    }
    cTarvoRun::Options options;
    options.mediaFrom = mediaFrom;
    cTarvoRun run(options);
    if (!run.Started() || !run.WaitForWindow() || !run.WaitForScreen(ScreenId::INTRO)) {
        return Error(run.Problem());
    }
    Json shots = Json::array();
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
        Json shot = Json::object();
        shot["name"] = still.name;
        shot["sdl"] = Sdl(run);
        shot["screen"] = ScreenName(still.screen);
        shot["picture"] = path;
        shot["pointer"] = Point(x, y);
        shot["ignored"] = Json::array();
        for (const Area& a : still.ignored) {
            shot["ignored"].push_back(Json::array({a.x, a.y, a.w, a.h}));
        }
        shots.push_back(std::move(shot));
    }
    return shots;
}

// Runs the Linux program with TARVO_SEED=SEED, leaves it on the intro for WAIT_MS
// milliseconds, goes through the menu to the parameter screen, generates a maze with
// "Klein", "Snel" and algorithm box ALGORITHM, waits until it is solved with its route and
// the picture holds still, and saves the window as DIR/maze-<SEED>-<ALGORITHM>.ppm.
Json Maze(std::istringstream& args, const std::string& mediaFrom)
{
    std::string folder, seed;
    int algorithm = 0;
    int waitMs = 0;
    if (!(args >> folder >> seed >> algorithm >> waitMs) || algorithm < 1 || algorithm > ALGORITHM_BOXES
        || waitMs < 0) {
        return Error("maze DIR SEED ALGORITHM WAIT_MS");
    }
    cTarvoRun::Options options;
    options.mediaFrom = mediaFrom;
    options.environment = {"TARVO_SEED=" + seed};
    cTarvoRun run(options);
    if (!run.Started() || !run.WaitForWindow() || !run.WaitForScreen(ScreenId::INTRO)) {
        return Error(run.Problem());
    }
    // (Where the intro's demo is by then must not matter to the maze.)
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    const BoxLook checked = BoxLook::CHECKED;
    const CaptionId sync = CaptionId::PARAMS_BACK;
    const cScreenReader& reader = run.Reader();
    cShot solved;
    const bool done = run.Follow(ScreenId::MENU) && run.Follow(ScreenId::PARAMS)
        && run.SetBox(SizeBox(1), checked, sync) && run.SetBox(TempoBox(3), checked, sync)
        && run.SetBox(AlgorithmBox(algorithm), checked, sync) && run.Follow(ScreenId::MAZE)
        && run.WaitUntil(
               [&](const cShot& shot) {
                   solved = shot;
                   return reader.CheckMarkShown(shot) && cScreenReader::RoutePixels(shot) > 0;
               },
               "the solved maze with its route")
        && run.HoldsFor([&](const cShot& shot) { return shot.SameIn(solved, {0, 0, WINDOW_W, WINDOW_H}); },
                        "the solved maze's picture", std::chrono::milliseconds(300));
    if (!done) {
        return Error(run.Problem());
    }
    const std::string path = folder + "/maze-" + seed + "-" + std::to_string(algorithm) + ".ppm";
    if (!solved.SavePpm(path)) {
        return Error("cannot write " + path);
    }
    Json answer = Json::object();
    answer["picture"] = path;
    answer["sdl"] = Sdl(run);
    return answer;
}

// The SDL 1.2 library file that the build links (the folder CMake found it in), which the
// Linux program, started with this helper's environment, must load.
Json ExpectedLibrary()
{
    const std::filesystem::path named = std::filesystem::path(TARVO_LINKED_SDL_DIR) / "libSDL-1.2.so.0";
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(named, error);
    if (error) {
        return Error("there is no " + named.string());
    }
    Json answer = Json::object();
    answer["expected"] = file.string();
    return answer;
}

// Answers commands until standard input ends.
int Serve(const std::string& mediaFrom)
{
    const cScreenReader reader(mediaFrom);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream args(line);
        std::string command;
        args >> command;
        Json answer;
        if (!reader.Ready()) {
            answer = Error("the program's font cannot be read from " + mediaFrom + "/Media");
        } else if (command == "layout") {
            answer = Layout(reader);
        } else if (command == "read") {
            answer = Read(reader, args);
        } else if (command == "compare") {
            answer = Compare(args);
        } else if (command == "compare-scaled") {
            answer = CompareScaled(args);
        } else if (command == "library") {
            answer = ExpectedLibrary();
        } else if (command == "shots") {
            answer = Shots(args, mediaFrom);
        } else if (command == "maze") {
            answer = Maze(args, mediaFrom);
        } else {
            answer = Error("unknown command " + command);
        }
        std::cout << facts::Text(answer) << std::endl;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (SDL_Init(0) < 0 || TTF_Init() < 0) {
        std::cout << facts::Text(Error(SDL_GetError())) << std::endl;
        return 1;
    }
    const int status = Serve(argc > 1 ? argv[1] : TARVO_SOURCE_DIR);
    TTF_Quit();
    SDL_Quit();
    return status;
}
