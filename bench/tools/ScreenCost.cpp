// What each screen of the program costs while a person looks at it: the CPU share of one
// core that the program and the X server spend, measured with the pointer at rest, on
// each SDL 1.2 build given, side by side in one table.
//
//   tarvo_screen_cost [--seconds N] [--shots DIR] LABEL=LIBRARY_FOLDER [LABEL=LIBRARY_FOLDER ...]
//
// Each LABEL names one SDL 1.2 build; its LIBRARY_FOLDER goes into the program's
// LD_LIBRARY_PATH (left empty: the system's own library). The program runs in its own
// Xvfb and is driven with the window tests' helpers. Progress goes to standard error, the
// table to standard output.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "SDL_ttf.h"
#include "CpuClock.h"
#include "cTarvoRun.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The pointer's move redraws the caption it leaves; what follows it is the screen at rest.
constexpr milliseconds SETTLE{1000};
// The intro demo (25 cells, a step every 81 ms) and a 50-cell maze at "Snel" finish well
// within this; only a program that no longer moves reaches it.
constexpr seconds LONG_WAIT{300};
constexpr milliseconds LONG_POLL{250};

struct Library {
    std::string label;
    std::string folder;  // empty: the system's library
};

struct Shares {
    double program = -1;
    double server = -1;
    bool valid = false;  // the program showed the state before and after the measurement
};

// ---- what the window shows ----

// Whether cell (x, y) of the intro's 25-cell demo, drawn twice enlarged below y 50, shows
// the route colour inside its 4-pixel walls (the start and exit cells carry an arrow over
// much of it).
bool IntroCellMarked(const cShot& shot, int x, int y)
{
    constexpr int CELL = 20;
    constexpr int WALL = 4;
    const Area inside = {MAZE_AREA.x + CELL * x + WALL, MAZE_AREA.y + CELL * y + WALL, CELL - 2 * WALL,
                         CELL - 2 * WALL};
    return shot.Count(inside, ROUTE_PINK) > 0;
}

// Solved: only the route is marked, from the start cell to the exit cell. While the flood
// runs the exit is unmarked; at its end every cell is marked at once (more than half the
// area); while the route is traced back its cells turn white, the exit first.
bool IntroDemoSolved(const cShot& shot)
{
    return IntroCellMarked(shot, 0, 0) && IntroCellMarked(shot, 24, 24)
        && cScreenReader::RoutePixels(shot) < MAZE_AREA.w * MAZE_AREA.h / 2;
}

// Polls the window until the condition holds, for as long as a slow animation may need.
bool WaitLong(cTarvoRun& run, const std::function<bool(const cShot&)>& condition, const std::string& what)
{
    const auto deadline = std::chrono::steady_clock::now() + LONG_WAIT;
    while (std::chrono::steady_clock::now() < deadline) {
        if (run.Process().HasEnded()) {
            std::cerr << "the program ended while waiting for " << what << "\n";
            return false;
        }
        if (condition(run.Shot())) {
            return true;
        }
        std::this_thread::sleep_for(LONG_POLL);
    }
    std::cerr << "timed out waiting for " << what << "; the window shows " << run.Reader().Describe(run.Shot())
              << "\n";
    return false;
}

bool AnyCaptionHovered(const cScreenReader& reader, const cShot& shot)
{
    const CaptionId all[] = {CaptionId::START,       CaptionId::MENU_PARAMS, CaptionId::MENU_HOWTO,
                             CaptionId::MENU_ABOUT,  CaptionId::MENU_EXIT,   CaptionId::PARAMS_BACK,
                             CaptionId::GENERATE,    CaptionId::MAZE_BACK,   CaptionId::PAGE_BACK};
    for (CaptionId id : all) {
        if (reader.Caption(id).LookIn(shot) == cCaption::HOVER) {
            return true;
        }
    }
    for (int topic = 1; topic <= TOPICS; ++topic) {
        if (reader.TopicCaption(topic).LookIn(shot) == cCaption::HOVER) {
            return true;
        }
    }
    return false;
}

// ---- the way from one measured state to the next ----

bool ToIntro(cTarvoRun& run)
{
    return run.WaitForWindow() && run.WaitForScreen(ScreenId::INTRO);
}

bool ToSolvedIntro(cTarvoRun& run)
{
    return WaitLong(run, IntroDemoSolved, "the intro demo to be solved");
}

bool ToMenu(cTarvoRun& run)
{
    return run.Follow(ScreenId::MENU);
}

// The parameter screen with "Groot" and the given tempo checked.
bool ToParamsWithTempo(cTarvoRun& run, int tempo)
{
    return run.Follow(ScreenId::PARAMS) && run.SetBox(SizeBox(3), BoxLook::CHECKED, CaptionId::PARAMS_BACK)
        && run.SetBox(TempoBox(tempo), BoxLook::CHECKED, CaptionId::PARAMS_BACK);
}

bool ToParams(cTarvoRun& run)
{
    return ToParamsWithTempo(run, 2);  // "Normaal": the maze screen starts at speed 8
}

bool ToMaze(cTarvoRun& run)
{
    return run.Follow(ScreenId::MAZE);
}

bool ToPausedMaze(cTarvoRun& run)
{
    return run.SetBox(SpeedBox(1), BoxLook::CHECKED, CaptionId::MAZE_BACK)
        && run.WaitUntil(cScreenReader::PauseBarsShown, "the pause bars");
}

bool ToSolvedFastMaze(cTarvoRun& run)
{
    return run.Follow(ScreenId::MENU) && ToParamsWithTempo(run, 3) && run.Follow(ScreenId::MAZE)
        && WaitLong(run, [&](const cShot& shot) { return run.Reader().CheckMarkShown(shot); }, "the check mark");
}

bool ToHowTo(cTarvoRun& run)
{
    return run.Follow(ScreenId::MENU) && run.Follow(ScreenId::HOWTO);
}

bool ToAbout(cTarvoRun& run)
{
    return run.Follow(ScreenId::MENU) && run.Follow(ScreenId::ABOUT);
}

// ---- whether the state held while it was measured ----

bool Unchecked(cTarvoRun&, const cShot&)
{
    return true;
}

bool IntroRunning(cTarvoRun&, const cShot& shot)
{
    return !IntroDemoSolved(shot);
}

bool IntroSolved(cTarvoRun&, const cShot& shot)
{
    return IntroDemoSolved(shot);
}

bool MazeBusy(cTarvoRun& run, const cShot& shot)
{
    return !run.Reader().CheckMarkShown(shot) && !cScreenReader::PauseBarsShown(shot);
}

bool MazePaused(cTarvoRun&, const cShot& shot)
{
    return cScreenReader::PauseBarsShown(shot);
}

bool MazeSolved(cTarvoRun& run, const cShot& shot)
{
    return run.Reader().CheckMarkShown(shot);
}

// One measured state: how to get there from the state before, where the pointer rests
// (over no button), and what must still be seen afterwards.
struct Stage {
    const char* name;
    bool (*reach)(cTarvoRun&);
    ScreenId screen;
    int restX;
    int restY;
    bool (*holds)(cTarvoRun&, const cShot&);
};

// In the order a person meets them; each starts where the one before left the program.
const Stage STAGES[] = {
    {"intro, demo running", ToIntro, ScreenId::INTRO, 250, 300, IntroRunning},
    {"intro, demo solved", ToSolvedIntro, ScreenId::INTRO, 250, 300, IntroSolved},
    {"menu", ToMenu, ScreenId::MENU, 60, 420, Unchecked},
    {"parameters", ToParams, ScreenId::PARAMS, 300, 130, Unchecked},
    {"maze 50x50 speed 8, generating", ToMaze, ScreenId::MAZE, 250, 300, MazeBusy},
    {"maze 50x50 paused (speed box 1)", ToPausedMaze, ScreenId::MAZE, 250, 300, MazePaused},
    {"maze 50x50 solved (Snel)", ToSolvedFastMaze, ScreenId::MAZE, 250, 300, MazeSolved},
    {"explanation", ToHowTo, ScreenId::HOWTO, 250, 420, Unchecked},
    {"about", ToAbout, ScreenId::ABOUT, 250, 250, Unchecked},
};
constexpr size_t STAGE_COUNT = sizeof(STAGES) / sizeof(STAGES[0]);

// ---- measuring ----

struct Settings {
    milliseconds measured{5000};
    std::string shotFolder;  // empty: no shots saved
    std::vector<Library> libraries;
};

bool Rests(cTarvoRun& run, const Stage& stage)
{
    if (!run.MoveTo(stage.restX, stage.restY)) {
        return false;
    }
    std::this_thread::sleep_for(SETTLE);
    const cShot shot = run.Shot();
    if (AnyCaptionHovered(run.Reader(), shot)) {
        std::cerr << "  the pointer at (" << stage.restX << ", " << stage.restY << ") is over a button\n";
        return false;
    }
    return run.Reader().Identify(shot) == stage.screen;
}

// The window as it was measured (or as it was when a state could not be reached), for
// looking at afterwards: <label>-<stage number><suffix>.ppm.
void SaveShot(const Settings& settings, const Library& library, size_t stage, const std::string& suffix,
              const cShot& shot)
{
    if (settings.shotFolder.empty()) {
        return;
    }
    std::string name = library.label + "-" + std::to_string(stage + 1) + suffix + ".ppm";
    std::replace(name.begin(), name.end(), ' ', '_');
    shot.SavePpm(settings.shotFolder + "/" + name);
}

// Rests the pointer, lets the screen settle, then measures with nothing polling the window.
Shares Measure(cTarvoRun& run, const Stage& stage, const Settings& settings)
{
    Shares shares;
    const bool before = Rests(run, stage);
    cCpuWatch watch({run.Process().Pid(), run.Server().Pid()});
    std::this_thread::sleep_for(settings.measured);
    const std::vector<double> spent = watch.Shares();
    const cShot after = run.Shot();
    shares.program = spent[0];
    shares.server = spent[1];
    shares.valid = before && run.Reader().Identify(after) == stage.screen && stage.holds(run, after);
    return shares;
}

// Every stage on one library; stages after a failed way stay unmeasured.
std::vector<Shares> MeasureLibrary(const Library& library, const Settings& settings)
{
    std::vector<Shares> results(STAGE_COUNT);
    cTarvoRun::Options options;
    if (!library.folder.empty()) {
        options.environment = {"LD_LIBRARY_PATH=" + library.folder};
    }
    cTarvoRun run(options);
    if (!run.Started()) {
        std::cerr << library.label << ": " << run.Problem() << "\n";
        return results;
    }
    for (size_t i = 0; i < STAGE_COUNT; ++i) {
        std::cerr << library.label << ": " << STAGES[i].name << "\n";
        if (!STAGES[i].reach(run)) {
            std::cerr << "  cannot reach it: " << run.Problem() << "\n";
            SaveShot(settings, library, i, "-failed", run.Shot());
            break;
        }
        results[i] = Measure(run, STAGES[i], settings);
        SaveShot(settings, library, i, "", run.Shot());
        if (!results[i].valid) {
            std::cerr << "  the state did not hold while it was measured\n";
        }
    }
    run.CloseWindow();
    return results;
}

// ---- the table ----

std::string Cell(double share, bool valid)
{
    if (share < 0) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%%s", share, valid ? "" : " (?)");
    return text;
}

void PrintRow(const std::vector<std::string>& cells, const std::vector<size_t>& widths)
{
    for (size_t i = 0; i < cells.size(); ++i) {
        std::printf(i == 0 ? "%-*s" : " | %*s", static_cast<int>(widths[i]), cells[i].c_str());
    }
    std::printf("\n");
}

void PrintTable(const Settings& settings, const std::vector<std::vector<Shares>>& results)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header = {"screen"};
    for (const Library& library : settings.libraries) {
        header.push_back("program " + library.label);
        header.push_back("X " + library.label);
    }
    rows.push_back(header);
    for (size_t i = 0; i < STAGE_COUNT; ++i) {
        std::vector<std::string> row = {STAGES[i].name};
        for (const std::vector<Shares>& perLibrary : results) {
            row.push_back(Cell(perLibrary[i].program, perLibrary[i].valid));
            row.push_back(Cell(perLibrary[i].server, perLibrary[i].valid));
        }
        rows.push_back(row);
    }
    std::vector<size_t> widths(header.size(), 0);
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], row[c].size());
        }
    }
    std::printf("CPU share of one core over %.1f s per state, pointer at rest:\n",
                static_cast<double>(settings.measured.count()) / 1000.0);
    for (const auto& row : rows) {
        PrintRow(row, widths);
    }
    std::printf("(?): the screen did not show the expected state before and after the measurement\n");
}

bool ReadArguments(int argc, char** argv, Settings& settings)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--seconds" && i + 1 < argc) {
            settings.measured = milliseconds(static_cast<long>(std::stod(argv[++i]) * 1000.0));
        } else if (argument == "--shots" && i + 1 < argc) {
            settings.shotFolder = argv[++i];
        } else if (argument.find('=') != std::string::npos && argument.front() != '-') {
            const size_t split = argument.find('=');
            settings.libraries.push_back({argument.substr(0, split), argument.substr(split + 1)});
        } else {
            return false;
        }
    }
    return !settings.libraries.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    Settings settings;
    if (!ReadArguments(argc, argv, settings)) {
        std::cerr << "usage: " << argv[0] << " [--seconds N] [--shots DIR] LABEL=LIBRARY_FOLDER ...\n";
        return 2;
    }
    // The screen reader renders the program's captions with SDL_ttf to recognise them.
    if (TTF_Init() < 0) {
        std::cerr << "SDL_ttf cannot start\n";
        return 1;
    }
    std::vector<std::vector<Shares>> results;
    for (const Library& library : settings.libraries) {
        results.push_back(MeasureLibrary(library, settings));
    }
    PrintTable(settings, results);
    TTF_Quit();
    return 0;
}
