#pragma once
// Shared helpers for the headless test suite: pixel probes, a temporary working directory
// with pictures made by the test itself, a guard of the class seed variable, and the built
// program started as a process.
#include <optional>
#include <string>
#include <sys/types.h>

#include "SDL.h"

// The mouse states of a pressed button, as SDL_GetMouseState reports them.
constexpr Uint8 LEFT = SDL_BUTTON(SDL_BUTTON_LEFT);
constexpr Uint8 MIDDLE = SDL_BUTTON(SDL_BUTTON_MIDDLE);
constexpr Uint8 RIGHT = SDL_BUTTON(SDL_BUTTON_RIGHT);

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

// Colour of one pixel of a surface (locks it while reading).
Rgb PixelRgb(SDL_Surface* surface, int x, int y);
// Pixel value of a colour in the surface's format.
Uint32 MapRgb(SDL_Surface* surface, Rgb c);

// Opens the six fonts into the program's globals (the program's font when present,
// otherwise a system font), and closes them again.
void OpenTestFonts();
void CloseTestFonts();

// While alive, the process works in a fresh temporary directory (with an empty Media
// folder); the previous working directory comes back on destruction.
class cTempWorkDir {
public:
    cTempWorkDir();
    ~cTempWorkDir();
    cTempWorkDir(const cTempWorkDir&) = delete;
    cTempWorkDir& operator=(const cTempWorkDir&) = delete;
    const std::string& Path() const { return path; }
    // Writes a picture of w x h pixels filled with one colour as Media/<name> (BMP data,
    // which the picture loader reads whatever the file name says).
    void WritePicture(const std::string& name, int w, int h, Rgb colour) const;

private:
    std::string path;
    std::string previous;
};

// While alive, the class seed variable TARVO_SEED holds the given text (null: it is not set)
// and the random stream is seeded as the program does at start-up; on destruction the
// variable is as it was found and the stream seeded again by it.
class cSeedVariable {
public:
    explicit cSeedVariable(const char* value);
    ~cSeedVariable();
    cSeedVariable(const cSeedVariable&) = delete;
    cSeedVariable& operator=(const cSeedVariable&) = delete;

private:
    std::optional<std::string> saved;
};

// Starts the built program in the current working directory: standard input from
// /dev/null, standard output and error into the given files, the environment given, and
// SIGINT and SIGTERM at their default handling (SDL turns them into a close request only
// then, whatever the test runner set). Answers the process id, or -1.
pid_t SpawnProgram(const std::string& outPath, const std::string& errPath, char* const environment[]);
