#include "app/Random.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

std::mt19937& Stream()
{
    static std::mt19937 stream;
    return stream;
}

// The seed every maze starts from, when the environment names one at start-up.
std::optional<uint32_t> gClassSeed;

// Reads up to 4 bytes from the system's random device; true when all 4 came.
bool ReadDeviceSeed(uint32_t& seed)
{
    std::FILE* device = std::fopen("/dev/urandom", "rb");
    if (device == nullptr) {
        return false;
    }
    unsigned char bytes[4];
    size_t got = 0;
    while (got < sizeof bytes) {
        size_t n = std::fread(bytes + got, 1, sizeof bytes - got, device);
        if (n == 0) {
            break;
        }
        got += n;
    }
    std::fclose(device);
    if (got != sizeof bytes) {
        return false;
    }
    std::memcpy(&seed, bytes, sizeof seed);  // machine byte order
    return true;
}

uint32_t ClockSeed()
{
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // seconds * 1000 + milliseconds of the second, reduced modulo 2^32
    return static_cast<uint32_t>(static_cast<unsigned long long>(ms));
}

}  // namespace

void SeedRandomWith(uint32_t seed)
{
    // std::mt19937 is the reference generator: its seed() is the 32-bit initialisation
    // and its first output is the first word of the freshly twisted state.
    Stream().seed(seed);
}

void SeedRandom()
{
    gClassSeed = ParseClassSeed(std::getenv("TARVO_SEED"));
    if (gClassSeed) {
        SeedRandomWith(*gClassSeed);
        return;
    }
    uint32_t seed = 0;
    if (!ReadDeviceSeed(seed)) {
        seed = ClockSeed();
    }
    SeedRandomWith(seed);
}

uint32_t RandomU32()
{
    return static_cast<uint32_t>(Stream()());
}

std::optional<uint32_t> StartMazeStream()
{
    if (gClassSeed) {
        SeedRandomWith(*gClassSeed);
    }
    return gClassSeed;
}

void SetClassSeed(uint32_t seed)
{
    gClassSeed = seed;
}

std::optional<uint32_t> ParseClassSeed(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint64_t>(*c - '0');
        if (value > UINT32_MAX) {
            return std::nullopt;
        }
    }
    return static_cast<uint32_t>(value);
}
