// Loaded into the real program with LD_PRELOAD by the tests, never linked into it: makes
// one chosen call fail so that every start-up failure can be seen on the real binary, and
// passes every other call on to the real function (the next definition in the search
// order, which is the same for the original SDL 1.2 and the compatibility library).
//
// TARVO_TEST_FAIL chooses the call:
//   SDL_SetVideoMode      every SDL_SetVideoMode returns null
//   TTF_Init              every TTF_Init returns -1
//   TTF_OpenFont:<size>   TTF_OpenFont at that point size returns null
//   fopen:<path>          fopen of exactly that path returns null (errno EACCES)
// When TARVO_TEST_FAIL_NOTE names a file, each failure made appends one line to it, so a
// test can tell that the failure happened even where the program carries on.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {

// Whether TARVO_TEST_FAIL chooses `call`, with `argument` after a colon when given.
bool Chosen(const char* call, const char* argument)
{
    const char* chosen = std::getenv("TARVO_TEST_FAIL");
    if (chosen == nullptr) {
        return false;
    }
    const size_t length = std::strlen(call);
    if (std::strncmp(chosen, call, length) != 0) {
        return false;
    }
    if (argument == nullptr) {
        return chosen[length] == '\0';
    }
    return chosen[length] == ':' && std::strcmp(chosen + length + 1, argument) == 0;
}

// Notes the failure made. Written with the real fopen, which knows nothing of this file.
void Note(const char* call, const char* argument);

bool Fails(const char* call, const char* argument)
{
    if (!Chosen(call, argument)) {
        return false;
    }
    Note(call, argument);
    return true;
}

template <class Function>
Function Real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using FopenFunction = FILE* (*)(const char*, const char*);

void Note(const char* call, const char* argument)
{
    const char* path = std::getenv("TARVO_TEST_FAIL_NOTE");
    if (path == nullptr) {
        return;
    }
    static const FopenFunction realFopen = Real<FopenFunction>("fopen");
    FILE* note = realFopen(path, "a");
    if (note != nullptr) {
        std::fprintf(note, "%s %s\n", call, argument != nullptr ? argument : "");
        std::fclose(note);
    }
}

}  // namespace

// SDL's and SDL_ttf's types do not matter here: pointers pass through untouched.
extern "C" {

void* SDL_SetVideoMode(int width, int height, int bpp, unsigned flags)
{
    using Function = void* (*)(int, int, int, unsigned);
    static const Function real = Real<Function>("SDL_SetVideoMode");
    if (Fails("SDL_SetVideoMode", nullptr)) {
        return nullptr;
    }
    return real(width, height, bpp, flags);
}

int TTF_Init(void)
{
    using Function = int (*)();
    static const Function real = Real<Function>("TTF_Init");
    if (Fails("TTF_Init", nullptr)) {
        return -1;
    }
    return real();
}

void* TTF_OpenFont(const char* file, int pointSize)
{
    using Function = void* (*)(const char*, int);
    static const Function real = Real<Function>("TTF_OpenFont");
    char size[16];
    std::snprintf(size, sizeof size, "%d", pointSize);
    if (Fails("TTF_OpenFont", size)) {
        return nullptr;
    }
    return real(file, pointSize);
}

FILE* fopen(const char* __restrict path, const char* __restrict mode)
{
    static const FopenFunction real = Real<FopenFunction>("fopen");
    if (path != nullptr && Fails("fopen", path)) {
        errno = EACCES;
        return nullptr;
    }
    return real(path, mode);
}

}  // extern "C"
