// Damaged copies of the files in Media, as a failed copy, a full disk or a wrong file under
// the right name leave them: empty, cut short, random bytes, flipped bits, a PNG header
// that declares a huge picture, a folder in the file's place.
//
// A damaged picture: the program's screens, walked pass by pass headless (a solved maze
// and an explanation example's restart included), look exactly as they do with that
// picture missing (or, where the damage spared everything the decoder reads, with it
// intact), and loading it takes no more memory than a picture of the window's size.
// A damaged font: the real program, started on it, ends with the exit code of the first
// font size that cannot be opened, or gets past start-up and ends with status 0 when asked
// to close; where it runs, every screen is walked with the damaged font in the program's
// font globals.
// Each case's random damage comes from its own seed, printed with any failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "LiveMazeSupport.h"
#include "RouteCheck.h"
#include "SDL_ttf.h"
#include "TestSupport.h"
#include "app/StartFailures.h"
#include "app/Random.h"
#include "cProgramDriver.h"
#include "app/Display.h"
#include "gfx/Surface.h"
#include "gfx/cButton.h"
#include "gfx/cDamage.h"
#include "app/GameStates.h"
#include "screens/gsHowTo.h"
#include "screens/gsMaze.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// ---- The damage ---------------------------------------------------------------------

using Bytes = std::string;

enum class Harm { Empty, Truncate, RandomBytes, FlipBits, DeclareSides, OtherFormat, Folder };

struct Damage {
    const char* name;
    Harm harm;
    double part;     // Truncate: the share of the file kept; FlipBits: the share of the file
                     // (from its start) that the flips fall in
    long bytes;      // Truncate: bytes kept on top of that share (negative: fewer)
    int flips;       // FlipBits: how many bits
    Uint32 width;    // DeclareSides: what the PNG header is made to say; OtherFormat: the
    Uint32 height;   // sides of the picture
    uint32_t seed;   // of the random bytes and flip positions
};

constexpr Damage Simple(const char* name, Harm harm)
{
    return {name, harm, 0, 0, 0, 0, 0, 0};
}
constexpr Damage Truncated(const char* name, double part, long bytes)
{
    return {name, Harm::Truncate, part, bytes, 0, 0, 0, 0};
}
constexpr Damage Random(uint32_t seed)
{
    return {"RandomBytes", Harm::RandomBytes, 0, 0, 0, 0, 0, seed};
}
constexpr Damage Flipped(const char* name, int flips, double part, uint32_t seed)
{
    return {name, Harm::FlipBits, part, 0, flips, 0, 0, seed};
}
constexpr Damage Declaring(const char* name, Uint32 width, Uint32 height)
{
    return {name, Harm::DeclareSides, 0, 0, 0, width, height, 0};
}
constexpr Damage InOtherFormat(const char* name, Uint32 width, Uint32 height)
{
    return {name, Harm::OtherFormat, 0, 0, 0, width, height, 0};
}

// CRC-32 as PNG chunks carry it (ISO 3309, reflected, polynomial 0xEDB88320).
uint32_t Crc32(const unsigned char* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

Bytes BigEndian(Uint32 value)
{
    Bytes out(4, '\0');
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>(value >> (24 - 8 * i));
    }
    return out;
}

// A PNG chunk: length, type, data and the CRC of type and data.
Bytes Chunk(const Bytes& type, const Bytes& data)
{
    const Bytes checked = type + data;
    return BigEndian(static_cast<Uint32>(data.size())) + checked
        + BigEndian(Crc32(reinterpret_cast<const unsigned char*>(checked.data()), checked.size()));
}

// The start of a zlib stream of zero bytes that breaks off after about `size` of them: one
// block in the fixed codes, a literal zero, then copies of 258 bytes from one byte back
// (13 bits each), with no end.
Bytes ZerosBreakingOff(size_t size)
{
    Bytes out = "\x78\x01";
    uint32_t bits = 0;
    int count = 0;
    auto put = [&](uint32_t code, int length) {  // a code's most significant bit goes first
        for (int i = length - 1; i >= 0; --i) {
            bits |= ((code >> i) & 1u) << count;
            if (++count == 8) {
                out += static_cast<char>(bits);
                bits = 0;
                count = 0;
            }
        }
    };
    put(0b010, 3);  // not the last block (1 bit), fixed codes (2 bits, least significant first)
    put(0x30, 8);   // literal 0
    for (size_t done = 1; done + 258 <= size; done += 258) {
        put(0xC5, 8);  // length 258
        put(0, 5);     // distance 1
    }
    return out;
}

// A picture's 8-byte signature and header chunk (its 13 data bytes from offset 16), made
// to declare other sides, followed by image data that holds the first rows of a picture
// that large (all zero) and then breaks off, as in a wrong file under the right name, or
// a copy of one that was cut short.
constexpr size_t DECLARED_ROWS_BYTES = 128u << 20;

Bytes DeclaringSides(const Bytes& png, Uint32 width, Uint32 height)
{
    if (png.size() < 33 || png.compare(12, 4, "IHDR") != 0) {
        ADD_FAILURE() << "not a PNG with its header chunk first";
        return png;
    }
    const Bytes header = BigEndian(width) + BigEndian(height) + png.substr(24, 5);
    return png.substr(0, 8) + Chunk("IHDR", header) + Chunk("IDAT", ZerosBreakingOff(DECLARED_ROWS_BYTES))
        + Chunk("IEND", "");
}

// A picture of one colour in another format: BMP, which the loader recognises by its
// content whatever the file's name says.
Bytes BmpPicture(Uint32 width, Uint32 height)
{
    SurfacePtr picture(SDL_CreateRGBSurface(0, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGB(picture->format, 40, 90, 160));
    Bytes bmp(1024 + size_t{width} * height * 4, '\0');
    SDL_RWops* memory = SDL_RWFromMem(bmp.data(), static_cast<int>(bmp.size()));
    SDL_SaveBMP_RW(picture.get(), memory, 0);
    bmp.resize(static_cast<size_t>(SDL_RWtell(memory)));
    SDL_RWclose(memory);
    return bmp;
}

Bytes Damaged(const Bytes& intact, const Damage& damage)
{
    std::mt19937 dice(damage.seed);
    switch (damage.harm) {
    case Harm::Truncate: {
        const long size = static_cast<long>(intact.size());
        const long keep = static_cast<long>(damage.part * size) + damage.bytes;
        return intact.substr(0, static_cast<size_t>(std::clamp(keep, 0L, size)));
    }
    case Harm::RandomBytes: {
        Bytes noise(intact.size(), '\0');
        for (char& c : noise) {
            c = static_cast<char>(dice());
        }
        return noise;
    }
    case Harm::FlipBits: {
        Bytes flipped = intact;
        const size_t bits = static_cast<size_t>(damage.part * intact.size()) * 8;
        for (int i = 0; i < damage.flips; ++i) {
            const size_t bit = dice() % bits;
            flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        }
        return flipped;
    }
    case Harm::DeclareSides:
        return DeclaringSides(intact, damage.width, damage.height);
    case Harm::OtherFormat:
        return BmpPicture(damage.width, damage.height);
    case Harm::Empty:
    case Harm::Folder:
        break;
    }
    return Bytes();
}

// Puts the damaged file (or a folder) in the place of Media/<name> in the working directory.
void PlaceDamaged(const std::string& name, const Bytes& intact, const Damage& damage)
{
    const fs::path place = fs::path("Media") / name;
    std::error_code ignored;
    fs::remove(place, ignored);
    if (damage.harm == Harm::Folder) {
        fs::create_directory(place);
        return;
    }
    std::ofstream(place, std::ios::binary) << Damaged(intact, damage);
}

// ---- The program's files ------------------------------------------------------------

const char* const PICTURES[] = {
    "r.png", "d.png", "check.png", "instructies.png", "header.png", "mg.png",
    "hk.png", "bin.png", "prms.png", "dstr.png", "over.png",
};

// A file of the repository's Media folder, read once.
const Bytes& MediaFile(const std::string& name)
{
    static std::map<std::string, Bytes> files;
    auto found = files.find(name);
    if (found == files.end()) {
        std::ifstream in(fs::path(TARVO_SOURCE_DIR) / "Media" / name, std::ios::binary);
        found = files.emplace(name, Bytes(std::istreambuf_iterator<char>(in), {})).first;
    }
    if (found->second.empty()) {
        ADD_FAILURE() << "Media/" << name << " cannot be read";
    }
    return found->second;
}

void WriteIntactPictures()
{
    for (const char* name : PICTURES) {
        std::ofstream(fs::path("Media") / name, std::ios::binary) << MediaFile(name);
    }
}

// ---- Every screen, walked headless --------------------------------------------------

constexpr int PASSES_PER_SCREEN = 200;
constexpr uint32_t WALK_SEED = 2718;

// A hash of the window's pixels (FNV-1a over 32-bit pixels).
uint64_t WindowHash()
{
    uint64_t hash = 14695981039346656037ull;
    SDL_LockSurface(gScreen);
    for (int y = 0; y < gScreen->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(gScreen->pixels) + y * gScreen->pitch;
        for (int x = 0; x < gScreen->w; ++x) {
            Uint32 pixel;
            std::memcpy(&pixel, row + 4 * x, sizeof pixel);
            hash = (hash ^ pixel) * 1099511628211ull;
        }
    }
    SDL_UnlockSurface(gScreen);
    return hash;
}

// The explanation screen's topic buttons, in the 40-point font at y 74.
struct TopicButton {
    const char* caption;
    int x;
};
const TopicButton TOPIC_BUTTONS[] = {
    {"Muurgroeier", 10}, {"Hunt&Kill", 145}, {"Binair", 247}, {"Prim's", 315}, {"Dijkstra's", 390},
};

// The program's screens in turn, each built as the program builds it and run through the
// same passes with the same clock and random stream every time, so that two walks differ
// only by what the files in Media make them draw. The window's hash is taken after each
// screen's first pass (which draws the whole window), after each topic is chosen on the
// explanation screen, and after each screen's last pass.
class cScreenWalk {
public:
    std::vector<uint64_t> Run()
    {
        gDamage.Reset();
        SeedRandomWith(WALK_SEED);
        for (int id = GS_INTRO; id <= GS_ABOUT; ++id) {
            if (id == GS_MAZE) {
                driver.Settings() = {4, 1, 3};  // Prim's, 5 by 5 cells, "Snel": speed box 9
            }
            driver.GoTo(id);
            screenPasses = 0;
            Pass(0);
            shots.push_back(WindowHash());
            if (id == GS_MAZE) {
                SolveMaze();
            } else if (id == GS_HOWTO) {
                RestartExample();
                ChooseEveryTopic();
            }
            while (screenPasses < PASSES_PER_SCREEN) {
                Pass(37);
            }
            shots.push_back(WindowHash());
        }
        return shots;
    }

private:
    // Without a press of its own, the pointer sweeps the window and a margin around it in
    // a fixed pattern, so every button is drawn in both its looks.
    void Pass(Uint32 advance, const MouseSnapshot* press = nullptr)
    {
        clock.Advance(advance);
        ++passes;
        ++screenPasses;
        const MouseSnapshot sweep = {passes * 37 % 540 - 20, passes * 53 % 590 - 20, 0};
        driver.Frame(press != nullptr ? *press : sweep, true);
        if (driver.Pending() != GS_NONE) {
            ADD_FAILURE() << "screen " << driver.State() << " asked for screen " << driver.Pending()
                          << " by itself";
        }
    }

    void SolveMaze()
    {
        const gsMaze& screen = dynamic_cast<const gsMaze&>(driver.Screen());
        const int n = screen.GetMaze().GetGrid().Size();
        // Generation, flood and trace of n x n cells at speed 9, one step per pass.
        for (int i = 0; i < 12 * n * n + 100 && screen.GetMaze().GetPhase() != MAZE_SOLVED; ++i) {
            Pass(5);
        }
        EXPECT_TRUE(SolvedWithShortestRoute(screen.GetMaze()));
        EXPECT_EQ(screen.GetIndicator(), INDICATOR_DONE);
    }

    // The first topic's example (the wall grower, a step every 183 ms) runs to its end; 5.5
    // seconds later a fresh example of the same kind takes its place.
    void RestartExample()
    {
        const gsHowTo& screen = dynamic_cast<const gsHowTo&>(driver.Screen());
        for (int i = 0; i < 1300 && screen.GetExample().GetPhase() != MAZE_SOLVED; ++i) {
            Pass(184);
        }
        EXPECT_TRUE(SolvedWithShortestRoute(screen.GetExample()));
        Pass(5600);
        EXPECT_EQ(GeneratorName(screen.GetExample()), "mg");
        EXPECT_TRUE(LooksFresh(screen.GetExample())) << "no fresh example 5.6 s after the last was solved";
    }

    // A press on each topic's caption (a caption that did not render is no button, and the
    // topic stays), a few passes with its example, and the window's hash.
    void ChooseEveryTopic()
    {
        for (const TopicButton& topic : TOPIC_BUTTONS) {
            const SDL_Rect caption = cButton(topic.caption, topic.x, 74, false, gFont40).GetRect();
            const MouseSnapshot press = {caption.x + 3, 84, LEFT};
            Pass(50, &press);
            for (int i = 0; i < 10; ++i) {
                Pass(50);
            }
            shots.push_back(WindowHash());
        }
    }

    cFakeClock clock{10000};
    cProgramDriver driver;
    std::vector<uint64_t> shots;
    int passes = 0;
    int screenPasses = 0;
};

// ---- Damaged pictures ---------------------------------------------------------------

const Damage PICTURE_DAMAGE[] = {
    Simple("Empty", Harm::Empty),
    Simple("Folder", Harm::Folder),
    Truncated("TruncatedInTheSignature", 0, 4),
    Truncated("TruncatedInTheHeader", 0, 20),
    Truncated("TruncatedHalfway", 0.5, 0),
    Truncated("LastByteMissing", 1, -1),
    Random(101),
    Flipped("OneBitFlipped", 1, 1, 202),
    Flipped("SixteenBitsFlipped", 16, 1, 303),
    // Beyond what SDL 1.2 can address in one surface row (its row pitch has 16 bits).
    Declaring("Declares30000By30000", 30000, 30000),
    // Within what SDL 1.2 and the decoder accept: a surface of 1.9 GB.
    Declaring("Declares16000By30000", 16000, 30000),
    // A wrong file in a format without a header to check first: loaded, then refused by
    // the same limit on its sides as a PNG.
    InOtherFormat("BmpWiderThanAnyPicture", 2049, 2),
};

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name << ", seed " << damage.seed;
}

// The walk's window hashes with one picture missing.
std::vector<uint64_t> WalkWithout(const char* missing)
{
    cTempWorkDir workDir;
    WriteIntactPictures();
    fs::remove(fs::path("Media") / missing);
    return cScreenWalk().Run();
}

// The same with every picture intact, made once per test process.
const std::vector<uint64_t>& IntactWalk()
{
    static const std::vector<uint64_t> intact = [] {
        cTempWorkDir workDir;
        WriteIntactPictures();
        return cScreenWalk().Run();
    }();
    return intact;
}

long StatusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, field.size() + 1, field + ":") == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// The most resident memory that loading the picture takes, in kilobytes: the process's
// peak is set back to its present size first (Linux's clear_refs), or -1 where it cannot be.
long PeakKilobytesOfLoading(const std::string& file)
{
    std::ofstream reset("/proc/self/clear_refs");
    if (!(reset << "5" << std::flush)) {
        return -1;
    }
    const long before = StatusKilobytes("VmRSS");
    SurfacePtr picture(LoadImage(file));
    return StatusKilobytes("VmHWM") - before;
}

// The largest picture of the program, 500 by 550 pixels, takes about 1 MB once decoded and
// as much again once converted; a load that takes far more decodes what no picture of the
// window's size needs.
constexpr long PEAK_LOADING_KB = 64 * 1024;

// One case per picture, which goes through every kind of damage in turn: the walks with
// the picture intact and missing are made once for all of them.
class DamagedPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedPicture, EveryScreenRunsAsWithThePictureMissing)
{
    const char* picture = GetParam();
    const std::vector<uint64_t>& intact = IntactWalk();
    const std::vector<uint64_t> missing = WalkWithout(picture);
    ASSERT_NE(intact, missing) << "the walk does not show Media/" << picture;
    for (const Damage& damage : PICTURE_DAMAGE) {
        SCOPED_TRACE(std::string("Media/") + picture + ", " + ::testing::PrintToString(damage));
        cTempWorkDir workDir;
        WriteIntactPictures();
        PlaceDamaged(picture, MediaFile(picture), damage);
        const long peak = PeakKilobytesOfLoading(std::string("Media/") + picture);
        EXPECT_GE(peak, 0) << "the process's peak memory cannot be set back";
        EXPECT_LT(peak, PEAK_LOADING_KB) << "loading the damaged picture took " << peak << " kB";

        const std::vector<uint64_t> damaged = cScreenWalk().Run();
        EXPECT_TRUE(damaged == missing || damaged == intact)
            << "the screens look neither as without the picture nor as with it intact";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedPicture, ::testing::ValuesIn(PICTURES), [](const auto& info) {
    const std::string name = info.param;
    return name.substr(0, name.find('.'));
});

// ---- A damaged font -----------------------------------------------------------------

// While alive, the program's font globals hold the given file at the sizes start-up opens
// (null where a size does not open); the fonts they held come back on destruction.
class cFontsFrom {
public:
    explicit cFontsFrom(const std::string& file)
    {
        for (size_t i = 0; i < std::size(STARTUP_FAILURES); ++i) {
            if (const StartFailure& size = STARTUP_FAILURES[i]; size.font != nullptr) {
                saved[i] = *size.font;
                *size.font = TTF_OpenFont(file.c_str(), size.fontPoints);
            }
        }
    }
    ~cFontsFrom()
    {
        for (size_t i = 0; i < std::size(STARTUP_FAILURES); ++i) {
            if (const StartFailure& size = STARTUP_FAILURES[i]; size.font != nullptr) {
                if (*size.font != nullptr) {
                    TTF_CloseFont(*size.font);
                }
                *size.font = saved[i];
            }
        }
    }
    cFontsFrom(const cFontsFrom&) = delete;
    cFontsFrom& operator=(const cFontsFrom&) = delete;

    // The exit code of the first size, in start-up's order, that did not open; 0 when all did.
    int FirstFailureCode() const
    {
        for (const StartFailure& size : STARTUP_FAILURES) {
            if (size.font != nullptr && *size.font == nullptr) {
                return size.exitCode;
            }
        }
        return 0;
    }

private:
    std::array<TTF_Font*, std::size(STARTUP_FAILURES)> saved{};  // (only the fonts' rows used)
};

// Long enough for a sanitizer build on a busy machine; only reached when something hangs.
constexpr std::chrono::seconds DEADLINE{60};

// The real program started in the current working directory (SDL's dummy video driver
// comes with the test's environment); its standard error goes to a file, so that a
// failure can show what a sanitizer or a library wrote there.
class cProgramRun {
public:
    cProgramRun() : errPath(fs::current_path() / "stderr.txt")
    {
        pid = SpawnProgram("/dev/null", errPath, environ);
        started = pid > 0;
    }
    ~cProgramRun()
    {
        if (started && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    cProgramRun(const cProgramRun&) = delete;
    cProgramRun& operator=(const cProgramRun&) = delete;

    bool Started() const { return started; }
    bool Ended() { return ended || (ended = waitpid(pid, &status, WNOHANG) == pid); }
    int Status() const { return status; }

    // Polls until the process ends or the condition holds; false at the deadline.
    template <class Condition>
    bool PollUntil(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Ended() || condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // How many of its open files are the given file.
    int OpenCount(const fs::path& file) const
    {
        int count = 0;
        std::error_code error;
        for (const fs::directory_entry& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
            std::error_code linkError;
            count += fs::read_symlink(fd.path(), linkError) == file && !linkError ? 1 : 0;
        }
        return count;
    }

    void Terminate() const { kill(pid, SIGTERM); }

    std::string Describe() const
    {
        std::ifstream in(errPath);
        std::ostringstream out;
        if (WIFSIGNALED(status)) {
            out << "ended by signal " << WTERMSIG(status);
        } else {
            out << "ended with status " << WEXITSTATUS(status);
        }
        out << "; standard error:\n" << in.rdbuf();
        return out.str();
    }

private:
    fs::path errPath;
    pid_t pid = -1;
    bool started = false;
    bool ended = false;
    int status = 0;
};

// The program on the damaged font: it must end with the expected code, or, when every size
// opens, run its frames until a close request and then end with status 0.
void ExpectProgramOnFont(int expectedCode)
{
    cProgramRun program;
    ASSERT_TRUE(program.Started());
    if (expectedCode != 0) {
        ASSERT_TRUE(program.PollUntil([] { return false; })) << "still running after the deadline";
        EXPECT_TRUE(WIFEXITED(program.Status()) && WEXITSTATUS(program.Status()) == expectedCode)
            << "expected exit code " << expectedCode << ", " << program.Describe();
        return;
    }
    // All six sizes open means start-up got past the fonts. SDL's handler turns the signal
    // into a close request, which the first pass of the main loop takes: that pass still
    // builds, runs and draws the intro screen with the damaged font before the program ends.
    const fs::path font = fs::canonical(FONT_FILE);
    ASSERT_TRUE(program.PollUntil([&] { return program.OpenCount(font) == FontSizesOpened(); }));
    ASSERT_FALSE(program.Ended()) << "it ended during start-up: " << program.Describe();
    program.Terminate();
    ASSERT_TRUE(program.PollUntil([] { return false; })) << "still running after a close request";
    EXPECT_TRUE(WIFEXITED(program.Status()) && WEXITSTATUS(program.Status()) == 0) << program.Describe();
}

// In the program's font, the offset table, the table directory and the small tables that
// hold its metrics and character map (head, hhea, maxp, OS/2, hmtx, cmap, loca) lie in
// the first tenth; the glyph outlines, kerning and names follow.
constexpr double FONT_TABLES = 0.1;

const Damage FONT_DAMAGE[] = {
    Simple("Empty", Harm::Empty),
    Simple("Folder", Harm::Folder),
    Truncated("TruncatedInTheOffsetTable", 0, 8),
    Truncated("TruncatedInTheTableDirectory", 0, 100),
    Truncated("TruncatedAtAQuarter", 0.25, 0),
    Truncated("TruncatedAtAThird", 1.0 / 3, 0),
    Truncated("TruncatedHalfway", 0.5, 0),
    Truncated("TruncatedAtNineTenths", 0.9, 0),
    Truncated("LastByteMissing", 1, -1),
    Random(11),
    Flipped("OneBitFlipped", 1, 1, 21),
    Flipped("FourBitsFlipped", 4, 1, 31),
    Flipped("SixteenBitsFlipped", 16, 1, 41),
    Flipped("SixtyFourBitsFlipped", 64, 1, 51),
    Flipped("OneBitFlippedInTheTables", 1, FONT_TABLES, 61),
    Flipped("FourBitsFlippedInTheTables", 4, FONT_TABLES, 71),
    Flipped("SixteenBitsFlippedInTheTables", 16, FONT_TABLES, 81),
    Flipped("SixteenMoreBitsFlippedInTheTables", 16, FONT_TABLES, 91),
};

class DamagedFont : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFont, StartUpEndsWithTheFailingSizesCodeOrEveryScreenRuns)
{
    const Damage& damage = GetParam();
    SCOPED_TRACE(std::string(FONT_FILE) + ", " + ::testing::PrintToString(damage));
    cTempWorkDir workDir;
    WriteIntactPictures();
    const std::string name = fs::path(FONT_FILE).filename();
    PlaceDamaged(name, MediaFile(name), damage);

    // What SDL_ttf makes of the file here decides what the program must do. The sizes are
    // closed again before the program starts, which would inherit them as open files.
    const int expectedCode = cFontsFrom(FONT_FILE).FirstFailureCode();
    if (damage.harm == Harm::Empty || damage.harm == Harm::Folder || damage.harm == Harm::RandomBytes) {
        EXPECT_EQ(expectedCode, 4) << "the 60-point size, the first opened, cannot open: nothing is a font";
    }
    ExpectProgramOnFont(expectedCode);
    if (expectedCode == 0) {
        cFontsFrom fonts(FONT_FILE);
        cScreenWalk().Run();
    }
    std::cout << damage.name << ": " << (expectedCode == 0 ? "runs" : "exit code " + std::to_string(expectedCode))
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedFont, ::testing::ValuesIn(FONT_DAMAGE),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
