/*
 * Gives the tests pixel probes, fonts, a scratch directory, control of the seed and a way to
 * launch the built program. The two guard classes change process-wide state, the working directory
 * and an environment variable, in their constructors and put it back in their destructors, so
 * nested guards must end in reverse order. The fonts live in the program's globals: TTF_Init has
 * to come before opening them, and TTF_Quit after closing them.
 */
#include "TestSupport.h"

#include <ostream>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "SDL_ttf.h"
#include "app/Display.h"
#include "app/Random.h"

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb PixelRgb(SDL_Surface* surface, int x, int y)
{
    SDL_LockSurface(surface);
    const SDL_PixelFormat* f = surface->format;
    Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * f->BytesPerPixel;
    Uint32 pixel = 0;
    switch (f->BytesPerPixel) {
    case 1: pixel = *p; break;
    case 2: pixel = *reinterpret_cast<Uint16*>(p); break;
    case 4: pixel = *reinterpret_cast<Uint32*>(p); break;
    // Three-byte pixels have no matching integer type, so the bytes are joined lowest first: 0x10,
    // 0x20, 0x30 become 0x302010.
    default: pixel = p[0] | p[1] << 8 | p[2] << 16; break;
    }
    SDL_UnlockSurface(surface);
    Uint8 r, g, b;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return {r, g, b};
}

Uint32 MapRgb(SDL_Surface* surface, Rgb c)
{
    return SDL_MapRGB(surface->format, c.r, c.g, c.b);
}

namespace {
std::string FontPath()
{
    std::string own = std::string(TARVO_SOURCE_DIR) + "/" + FONT_FILE;
    if (std::filesystem::exists(own)) {
        return own;
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
}  // namespace

void OpenTestFonts()
{
    std::string path = FontPath();
    gFont60 = TTF_OpenFont(path.c_str(), 60);
    gFont50 = TTF_OpenFont(path.c_str(), 50);
    gFont40 = TTF_OpenFont(path.c_str(), 40);
    gFont230 = TTF_OpenFont(path.c_str(), 230);
    gFont100 = TTF_OpenFont(path.c_str(), 100);
    gFont80 = TTF_OpenFont(path.c_str(), 80);
}

void CloseTestFonts()
{
    for (TTF_Font** font : {&gFont60, &gFont50, &gFont40, &gFont230, &gFont100, &gFont80}) {
        if (*font != nullptr) {
            TTF_CloseFont(*font);
            *font = nullptr;
        }
    }
}

cTempWorkDir::cTempWorkDir()
{
    char buffer[4096];
    previous = getcwd(buffer, sizeof buffer) ? buffer : ".";
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/tarvo-test-XXXXXX";
    path = mkdtemp(pattern);
    std::filesystem::create_directory(path + "/Media");
    if (chdir(path.c_str()) != 0) {
        std::abort();
    }
}

cTempWorkDir::~cTempWorkDir()
{
    // The process must leave the directory before it is deleted; if it cannot, aborting keeps
    // later tests from running in the wrong place.
    if (chdir(previous.c_str()) != 0) {
        std::abort();
    }
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void cTempWorkDir::WritePicture(const std::string& name, int w, int h, Rgb colour) const
{
    SDL_Surface* picture = SDL_CreateRGBSurface(0, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, colour.r, colour.g, colour.b));
    SDL_SaveBMP(picture, (path + "/Media/" + name).c_str());
    SDL_FreeSurface(picture);
}

namespace {
constexpr const char* SEED_VARIABLE = "TARVO_SEED";

void SetSeedVariable(const char* value)
{
    if (value != nullptr) {
        setenv(SEED_VARIABLE, value, 1);
    } else {
        unsetenv(SEED_VARIABLE);
    }
    SeedRandom();
}
}  // namespace

cSeedVariable::cSeedVariable(const char* value)
{
    // Copied at once, because the pointer from getenv may not survive the setenv that follows. If
    // the variable was not set, saved stays empty and the destructor unsets it again; a variable
    // holding empty text comes back as empty text.
    if (const char* old = std::getenv(SEED_VARIABLE)) {
        saved = old;
    }
    SetSeedVariable(value);
}

cSeedVariable::~cSeedVariable()
{
    SetSeedVariable(saved ? saved->c_str() : nullptr);
}

pid_t SpawnProgram(const std::string& outPath, const std::string& errPath, char* const environment[])
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, SIGINT);
    sigaddset(&quitSignals, SIGTERM);
    // A spawned process inherits blocked and ignored signals, so the mask is emptied and the two
    // quit signals get their default action. Both settings count only because the flags below name
    // them.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &quitSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char* argv[] = {const_cast<char*>(TARVO_BINARY), nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, TARVO_BINARY, &files, &attributes, argv, environment);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns its error number directly. On success the caller has to wait for the
    // child.
    return error == 0 ? pid : -1;
}
