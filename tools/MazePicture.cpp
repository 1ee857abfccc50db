// tarvo_maze_picture: one maze, made and shown by the program's own model and view, for the
// pictures in Media (tools/make_media.py calls it for every maze it draws).
//
//   tarvo_maze_picture --generator KEY --size N --seed S
//                      [--steps K|all] [--solve K|all] --out FILE.ppm
//   tarvo_maze_picture --list
//
// KEY is a generator's key in the program's catalogue (maze/Generators.h); --list prints the
// catalogue as JSON, one object a generator in the parameter screen's order, with its key and
// the name and explanation picture the screens show for it (screens/ScreenLayout.h).
//
// It seeds the program's random stream with S, builds an N by N maze with the chosen
// generator for K generation steps (all: until the maze is complete), then runs K search
// steps (all: until the route is traced), and writes the grid's picture as the maze screen
// paints it (ten pixels per cell, the start and exit markers from Media/r.png and
// Media/d.png in the working directory) as a binary PPM. The grid draws in the window's
// format, so the tool opens the program's window on SDL's dummy video driver, which shows
// nothing. On standard output it writes, as
// JSON, what a diagram may mark beside the picture: the current, visited and reached cells,
// the route, the search queue, the flood's distances, and the generator's own lists.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SDL.h"
#include "app/Random.h"
#include "app/Display.h"
#include "gfx/Surface.h"
#include "maze/Generators.h"
#include "screens/ScreenLayout.h"

namespace {

constexpr int kAll = -1;  // --steps all / --solve all

struct Request {
    std::string generator;
    int size = 0;
    unsigned long seed = 0;
    int steps = kAll;
    int solveSteps = 0;
    std::string out;
};

// The catalogue's keys as "mg|hk|...".
std::string KeyChoices()
{
    std::string keys;
    for (const cGeneratorEntry& generator : GENERATORS) {
        keys += (keys.empty() ? "" : "|") + std::string(generator.key);
    }
    return keys;
}

int Usage(const char* why)
{
    const std::string keys = KeyChoices();
    std::fprintf(stderr,
                 "tarvo_maze_picture: %s\n"
                 "usage: tarvo_maze_picture --generator %s --size N --seed S\n"
                 "                          [--steps K|all] [--solve K|all] --out FILE.ppm\n"
                 "       tarvo_maze_picture --list\n",
                 why, keys.c_str());
    return 2;
}

// The texts are plain ASCII without quotes or backslashes, so they go into JSON as they are.
int PrintCatalogue()
{
    std::printf("[");
    for (int number = 1; number <= GENERATOR_COUNT; ++number) {
        const cGeneratorEntry& generator = GENERATORS[number - 1];
        std::printf("%s{\"key\":\"%s\",\"name\":\"%s\",\"picture\":\"%s\"}", number > 1 ? ",\n" : "",
                    generator.key, layout::LookOf(number).label, layout::LookOf(number).picture);
    }
    std::printf("]\n");
    return 0;
}

// A whole number >= 0, or "all" (kAll); false for anything else.
bool ReadCount(const char* text, int& count)
{
    if (std::strcmp(text, "all") == 0) {
        count = kAll;
        return true;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1000000) {
        return false;
    }
    count = static_cast<int>(value);
    return true;
}

bool ReadRequest(int argc, char** argv, Request& request, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            error = "missing value after " + option;
            return false;
        }
        const char* value = argv[++i];
        char* end = nullptr;
        if (option == "--generator") {
            request.generator = value;
        } else if (option == "--size") {
            request.size = static_cast<int>(std::strtol(value, &end, 10));
            if (end == value || *end != '\0' || request.size < 1 || request.size > 50) {
                error = "size must be 1 to 50";
                return false;
            }
        } else if (option == "--seed") {
            request.seed = std::strtoul(value, &end, 10);
            if (end == value || *end != '\0' || request.seed > 0xFFFFFFFFul) {
                error = "seed must be a 32-bit whole number";
                return false;
            }
        } else if (option == "--steps" || option == "--solve") {
            if (!ReadCount(value, option == "--steps" ? request.steps : request.solveSteps)) {
                error = option + " takes a whole number or all";
                return false;
            }
        } else if (option == "--out") {
            request.out = value;
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    if (request.size == 0 || request.out.empty() || request.generator.empty()) {
        error = "--generator, --size and --out are needed";
        return false;
    }
    if (request.solveSteps != 0 && request.steps != kAll) {
        error = "--solve needs --steps all: the search starts on a complete maze";
        return false;
    }
    return true;
}

// Runs up to `steps` steps (kAll: without limit) while the maze is in `phase`; answers how
// many ran.
template <typename Step>
int RunSteps(cMaze& maze, int phase, int steps, Step step)
{
    int done = 0;
    while (maze.GetPhase() == phase && (steps == kAll || done < steps)) {
        step();
        ++done;
    }
    return done;
}

bool WritePpm(SDL_Surface* picture, const std::string& path)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", picture->w, picture->h);
    SDL_LockSurface(picture);
    std::vector<unsigned char> row(static_cast<size_t>(picture->w) * 3);
    const SDL_PixelFormat* format = picture->format;
    for (int y = 0; y < picture->h; ++y) {
        const Uint8* line = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < picture->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, line + x * format->BytesPerPixel, format->BytesPerPixel);
            SDL_GetRGB(pixel, picture->format, &row[x * 3], &row[x * 3 + 1], &row[x * 3 + 2]);
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    SDL_UnlockSurface(picture);
    return std::fclose(out) == 0;
}

// ----- JSON on standard output

void PrintCell(int x, int y, bool& first)
{
    std::printf("%s[%d,%d]", first ? "" : ",", x, y);
    first = false;
}

template <typename Test>
void PrintCellsWhere(const char* name, const cGrid& grid, Test test)
{
    std::printf("\"%s\":[", name);
    bool first = true;
    for (int y = 0; y < grid.Size(); ++y) {
        for (int x = 0; x < grid.Size(); ++x) {
            if (test(x, y)) {
                PrintCell(x, y, first);
            }
        }
    }
    std::printf("],\n");
}

template <typename Cells>
void PrintCellList(const char* name, const Cells& cells)
{
    std::printf("\"%s\":[", name);
    bool first = true;
    for (const CellPos& cell : cells) {
        PrintCell(cell.first, cell.second, first);
    }
    std::printf("],\n");
}

// While the flood runs, the reached cells and their links back form a tree from the start:
// a cell's distance is the number of links to the start. Empty once the trace began (the
// marks then no longer show the flood).
void PrintDistances(const cMaze& maze)
{
    const cGrid& grid = maze.GetGrid();
    std::printf("\"distances\":[");
    bool first = true;
    if (maze.GetPhase() == MAZE_SOLVING && !maze.IsTracing()) {
        for (int y = 0; y < grid.Size(); ++y) {
            for (int x = 0; x < grid.Size(); ++x) {
                if (!grid.IsReached(x, y)) {
                    continue;
                }
                int distance = 0;
                int cx = x;
                int cy = y;
                while ((cx != 0 || cy != 0) && distance <= grid.Size() * grid.Size()) {
                    const int px = grid.PreviousX(cx, cy);
                    cy = grid.PreviousY(cx, cy);
                    cx = px;
                    ++distance;
                }
                std::printf("%s[%d,%d,%d]", first ? "" : ",", x, y, distance);
                first = false;
            }
        }
    }
    std::printf("],\n");
}

void PrintGeneratorLists(const cMaze& maze)
{
    std::printf("\"active\":[");
    bool first = true;
    if (const auto* prims = dynamic_cast<const cPrims*>(&maze)) {
        for (const CellPos& cell : prims->GetActive()) {
            PrintCell(cell.first, cell.second, first);
        }
    }
    std::printf("],\n\"candidates\":[");
    first = true;
    if (const auto* grower = dynamic_cast<const cMG*>(&maze)) {
        for (const cSegment& s : grower->GetCandidates()) {
            std::printf("%s[%d,%d,%d,%d]", first ? "" : ",", s.x1, s.y1, s.x2, s.y2);
            first = false;
        }
    }
    const auto* hunter = dynamic_cast<const cHuntKill*>(&maze);
    std::printf("],\n\"hunting\":%s,\n", hunter && hunter->GetMode() == HK_HUNT ? "true" : "false");
}

const char* PhaseName(int phase)
{
    switch (phase) {
    case MAZE_GENERATING: return "generating";
    case MAZE_SOLVING: return "solving";
    case MAZE_SOLVED: return "solved";
    default: return "unknown";
    }
}

void PrintState(const cMaze& maze, int generationSteps, int solveSteps)
{
    const cGrid& grid = maze.GetGrid();
    std::printf("{\"size\":%d,\n\"phase\":\"%s\",\n\"tracing\":%s,\n", grid.Size(),
                PhaseName(maze.GetPhase()), maze.IsTracing() ? "true" : "false");
    std::printf("\"generation_steps\":%d,\n\"solve_steps\":%d,\n", generationSteps, solveSteps);
    PrintCellsWhere("current", grid, [&](int x, int y) { return grid.IsCurrent(x, y); });
    PrintCellsWhere("visited", grid, [&](int x, int y) { return grid.IsVisited(x, y); });
    PrintCellsWhere("reached", grid, [&](int x, int y) { return grid.IsReached(x, y); });
    PrintCellList("route", maze.GetRoute());
    PrintCellList("queue", maze.GetQueue());
    PrintDistances(maze);
    PrintGeneratorLists(maze);
    std::printf("\"picture\":\"ppm\"}\n");
}

// The program's window on the dummy driver: the surfaces the grid makes and the markers it
// loads take its format (32 bits: red, green, blue).
bool OpenHiddenWindow()
{
    static char dummyDriver[] = "SDL_VIDEODRIVER=dummy";
    SDL_putenv(dummyDriver);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        return false;
    }
    gScreen = SDL_SetVideoMode(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_BPP, 0);
    return gScreen != nullptr;
}

int Run(const Request& request)
{
    if (!OpenHiddenWindow()) {
        std::fprintf(stderr, "tarvo_maze_picture: no window on the dummy driver: %s\n", SDL_GetError());
        return 1;
    }
    SeedRandomWith(static_cast<uint32_t>(request.seed));
    const cGeneratorEntry* generator = FindGenerator(request.generator);
    if (generator == nullptr) {
        return Usage(("no generator has the key " + request.generator).c_str());
    }
    std::unique_ptr<cMaze> maze = generator->build(request.size);
    const int generated = RunSteps(*maze, MAZE_GENERATING, request.steps, [&] { maze->GenerateStep(); });
    const int solved = request.solveSteps == 0
                           ? 0
                           : RunSteps(*maze, MAZE_SOLVING, request.solveSteps, [&] { maze->SolveStep(); });
    SDL_Surface* picture = maze->RenderGrid(true);
    if (picture == nullptr) {
        std::fprintf(stderr, "tarvo_maze_picture: no picture of the grid: %s\n", SDL_GetError());
        return 1;
    }
    if (!WritePpm(picture, request.out)) {
        std::fprintf(stderr, "tarvo_maze_picture: cannot write %s\n", request.out.c_str());
        return 1;
    }
    PrintState(*maze, generated, solved);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        return PrintCatalogue();
    }
    Request request;
    std::string error;
    if (!ReadRequest(argc, argv, request, error)) {
        return Usage(error.c_str());
    }
    const int status = Run(request);
    SDL_Quit();
    return status;
}
