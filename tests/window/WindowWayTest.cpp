// What every way of starting the program must do alike, as one table of scenario by way of
// starting, so that each way gets exactly the same checks:
//   Built      the built program, in a folder of its own with Media;
//   Installed  this build installed with `cmake --install` into a prefix whose path has a
//              space, started through its launcher from the root folder, as a user or a
//              desktop starts it; the launcher runs the program in the folder of the
//              installed Media, and its exit status is the program's;
//   Wine       the Windows build's tarvo.exe under Wine, from its own folder beside Media
//              as when unpacked (only with -DTARVO_WINDOWS_EXE; one Wine prefix for all).
// The scenarios: without the font, start-up ends with code 4 and nothing printed or left
// behind; the titled window opens on the intro while its maze is built; a small fast maze is
// solved and its route hidden and shown, and "Sluiten" ends with 0, nothing left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WindowSteps.h"
#include "cInstallation.h"
#ifdef TARVO_WINDOWS_EXE
#include "../wine/cWinePrefix.h"
#endif

namespace fs = std::filesystem;

namespace {

constexpr int SMALL_CELLS = 5;
constexpr int SMALL_CELL_PIXELS = 100;  // 5 cells enlarged ten times fill 500 pixels
const char* const FONT_FILE = "Media/db_quarz_mix.ttf";

enum class Way { BUILT, INSTALLED, WINE };

const char* WayName(Way way)
{
    switch (way) {
    case Way::BUILT:
        return "Built";
    case Way::INSTALLED:
        return "Installed";
    case Way::WINE:
        return "Wine";
    }
    return "unknown";
}

void PrintTo(Way way, std::ostream* out)
{
    *out << WayName(way);
}

std::vector<Way> Ways()
{
    std::vector<Way> ways = {Way::BUILT, Way::INSTALLED};
#ifdef TARVO_WINDOWS_EXE
    ways.push_back(Way::WINE);
#endif
    return ways;
}

// One way of starting the program, ready for one run with the chosen Media: what the way
// needs (an installation, the Wine prefix), the run's options, and what only this way can
// tell about the running program. Made before the run and gone after it.
class cStart {
public:
    cStart(Way chosen, MediaKind chosenMedia) : way(chosen), media(chosenMedia)
    {
        if (way == Way::INSTALLED) {
            Install();
        }
#ifdef TARVO_WINDOWS_EXE
        if (way == Way::WINE) {
            problem = cWinePrefix::Get().Problem();
        }
#endif
    }
    ~cStart()
    {
#ifdef TARVO_WINDOWS_EXE
        if (way == Way::WINE) {
            cWinePrefix::Get().Stop();
        }
#endif
    }
    cStart(const cStart&) = delete;
    cStart& operator=(const cStart&) = delete;

    const std::string& Problem() const { return problem; }

    cTarvoRun::Options Options() const
    {
        cTarvoRun::Options options;
        switch (way) {
        case Way::BUILT:
            break;
        case Way::INSTALLED:
            // The run's own Media only serves to recognise the captions.
            options.command = {installation->Launcher()};
            options.startIn = "/";
            options.watched = {installation->Prefix()};
            break;
        case Way::WINE:
#ifdef TARVO_WINDOWS_EXE
            options = UnderWine(media);
#endif
            break;
        }
        options.media = media;
        return options;
    }

    // The process is the program of this way, running in the folder of the Media it reads.
    void ExpectTheRightProgram(cTarvoRun& run) const
    {
        const std::string proc = "/proc/" + std::to_string(run.Process().Pid());
        std::error_code error;
        switch (way) {
        case Way::BUILT:
            EXPECT_EQ(fs::read_symlink(proc + "/exe", error), fs::canonical(TARVO_BINARY)) << error.message();
            EXPECT_EQ(fs::read_symlink(proc + "/cwd", error), fs::path(run.Folder())) << error.message();
            break;
        case Way::INSTALLED:
            // The launcher has become the program, so its status is the program's.
            EXPECT_EQ(fs::read_symlink(proc + "/exe", error), fs::path(installation->Program())) << error.message();
            EXPECT_EQ(fs::read_symlink(proc + "/cwd", error), fs::path(installation->DataFolder()))
                << error.message();
            break;
        case Way::WINE:
            // Wine's loader has become tarvo.exe, which Windows starts in the Unix folder
            // Wine was started in.
            EXPECT_EQ(fs::read_symlink(proc + "/cwd", error), fs::path(run.Folder())) << error.message();
            break;
        }
    }

private:
    void Install()
    {
        installation = std::make_unique<cInstallation>(TARVO_CMAKE_COMMAND, TARVO_BUILD_DIR);
        problem = installation->Problem();
        std::error_code error;
        if (problem.empty() && media == MediaKind::NO_FONT
            && !fs::remove(installation->DataFolder() + "/" + FONT_FILE, error)) {
            problem = "cannot remove the installed font: " + error.message();
        }
    }

    Way way;
    MediaKind media;
    std::unique_ptr<cInstallation> installation;
    std::string problem;
};

// Nothing on standard output or error, and the program's folder and the installation as
// they were: under Wine too, where SDL's start-up glue puts no stdout.txt or stderr.txt
// beside tarvo.exe.
void ExpectNothingPrintedNorLeft(const cTarvoRun& run)
{
    EXPECT_EQ(run.Output(), "");
    EXPECT_EQ(run.Errors(), "");
    EXPECT_EQ(run.LeftBehind(), "");
}

int RoutePixelsInCell(const cShot& shot, int x, int y)
{
    return shot.Count({MAZE_AREA.x + x * SMALL_CELL_PIXELS, MAZE_AREA.y + y * SMALL_CELL_PIXELS,
                       SMALL_CELL_PIXELS, SMALL_CELL_PIXELS},
                      ROUTE_PINK);
}

class WindowWay : public ::testing::TestWithParam<Way> {};

TEST_P(WindowWay, WithoutTheFontEndsWithCodeFourPrintsNothingAndLeavesNothingBehind)
{
    cStart start(GetParam(), MediaKind::NO_FONT);
    ASSERT_EQ(start.Problem(), "");
    cTarvoRun::Options options = start.Options();
    options.traceLibraries = true;  // it ends before its libraries can be seen in /proc
    cTarvoRun run(options);
    ASSERT_TRUE(run.Started()) << run.Problem();
    ASSERT_TRUE(run.WaitForEnd()) << run.Problem();
    EXPECT_TRUE(run.Process().ExitedWith(4)) << run.Process().Describe();
    EXPECT_TRUE(run.LoadedExpectedSdl()) << run.Problem();
    ExpectNothingPrintedNorLeft(run);
}

TEST_P(WindowWay, OpensTheTitledWindowOnTheIntroWhoseMazeIsBuiltBelowTheButton)
{
    cStart start(GetParam(), MediaKind::ALL);
    ASSERT_EQ(start.Problem(), "");
    cTarvoRun run(start.Options());
    ASSERT_NO_FATAL_FAILURE(ExpectTitledWindowOnIntro(run));
    start.ExpectTheRightProgram(run);

    const cShot first = run.Shot();
    const int reachedFirst = CountReached(cScreenReader::ReachedCells(first, INTRO_CELLS));
    EXPECT_GE(reachedFirst, 1) << "the start cell belongs to the maze from the beginning";
    EXPECT_LT(reachedFirst, INTRO_CELLS * INTRO_CELLS) << "a maze in the making has grey cells left";
    // The maze begins at y 50: above it, left of the button, the window is white.
    EXPECT_TRUE(first.AllOf({0, 0, 70, 50}, WHITE));
    EXPECT_TRUE(cScreenReader::MazeFrameShown(first));

    // It grows while the user looks on, one cell at a time, never losing a cell.
    const std::vector<bool> before = cScreenReader::ReachedCells(first, INTRO_CELLS);
    cShot later;
    ASSERT_TRUE(run.WaitUntil(
        [&](const cShot& shot) {
            later = shot;
            return CountReached(cScreenReader::ReachedCells(shot, INTRO_CELLS)) >= reachedFirst + 5;
        },
        "five more cells of the intro maze"))
        << run.Problem();
    EXPECT_TRUE(Within(before, cScreenReader::ReachedCells(later, INTRO_CELLS)));
    EXPECT_EQ(run.Reader().Identify(later), ScreenId::INTRO);

    ASSERT_TRUE(run.CloseWindow()) << run.Problem();
}

TEST_P(WindowWay, SolvesASmallFastMazeShowsItsRouteAndEndsWithZeroOnSluiten)
{
    cStart start(GetParam(), MediaKind::ALL);
    ASSERT_EQ(start.Problem(), "");
    cTarvoRun run(start.Options());
    ASSERT_TRUE(run.Reader().HasCheckPicture()) << "Media/check.png is missing from the repository";
    ASSERT_NO_FATAL_FAILURE(ExpectTitledWindowOnIntro(run));
    start.ExpectTheRightProgram(run);
    ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
    ASSERT_TRUE(run.Follow(ScreenId::PARAMS)) << run.Problem();
    ASSERT_NO_FATAL_FAILURE(GenerateMaze(run, 1, 3));  // "Klein", "Snel"
    EXPECT_EQ(CheckedSpeedBox(run.Shot()), 9);

    // Built, searched and solved: the check mark shows, every cell belongs to the maze,
    // and the route runs pink from the start cell to the exit cell.
    cShot solved;
    ASSERT_TRUE(run.WaitUntil(
        [&](const cShot& shot) {
            solved = shot;
            return run.Reader().CheckMarkShown(shot) && cScreenReader::RoutePixels(shot) > 0;
        },
        "the check mark and the route"))
        << run.Problem();
    for (bool reached : cScreenReader::ReachedCells(solved, SMALL_CELLS)) {
        EXPECT_TRUE(reached);
    }
    EXPECT_GT(RoutePixelsInCell(solved, 0, 0), 0);
    EXPECT_GT(RoutePixelsInCell(solved, SMALL_CELLS - 1, SMALL_CELLS - 1), 0);

    // Unchecking the route box hides the route; the maze stays solved.
    ASSERT_TRUE(run.SetBox(ROUTE_BOX, BoxLook::UNCHECKED, CaptionId::MAZE_BACK)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil([](const cShot& shot) { return cScreenReader::RoutePixels(shot) == 0; },
                              "the route to disappear"))
        << run.Problem();
    EXPECT_TRUE(run.Reader().CheckMarkShown(run.Shot()));

    // Checking it again shows the same route.
    ASSERT_TRUE(run.SetBox(ROUTE_BOX, BoxLook::CHECKED, CaptionId::MAZE_BACK)) << run.Problem();
    ASSERT_TRUE(run.WaitUntil([](const cShot& shot) { return cScreenReader::RoutePixels(shot) > 0; },
                              "the route to come back"))
        << run.Problem();
    EXPECT_TRUE(run.Shot().SameIn(solved, MAZE_AREA));

    ASSERT_TRUE(run.Follow(ScreenId::MENU)) << run.Problem();
    ASSERT_TRUE(run.Follow(ScreenId::EXIT)) << run.Problem();  // "Sluiten"
    EXPECT_TRUE(run.Process().ExitedWith(0)) << run.Process().Describe();
    ExpectNothingPrintedNorLeft(run);
}

INSTANTIATE_TEST_SUITE_P(StartedAs, WindowWay, ::testing::ValuesIn(Ways()),
                         [](const auto& info) { return std::string(WayName(info.param)); });

}  // namespace
