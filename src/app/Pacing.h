#pragma once
// The timing of the things that move by themselves: a maze's steps, the busy square's hops,
// the explanation example's restart. Each keeps its clock value in a field of its owner,
// and both the code that moves it and the screen's answer to "when does the picture next
// change" ask these of that one field, so the two cannot disagree. Milliseconds of the program's clock
// (GetTicks), in unsigned arithmetic: the clock's wrap is harmless.
#include <cstdint>

#include "app/Ticks.h"

// Milliseconds from now until `interval` has passed since `since`: 0 when it has. A maze's
// steps (from the end of its last step), an example's restart (from when it was solved).
inline std::uint32_t WaitUntilDue(std::uint32_t now, std::uint32_t since, std::uint32_t interval)
{
    const std::uint32_t waited = now - since;
    return waited >= interval ? 0 : interval - waited;
}

// A look that cycles through `count` phases, one every `period` milliseconds from the
// origin its owner keeps.
class cCyclePace {
public:
    constexpr cCyclePace(std::uint32_t period, std::uint32_t count) : period(period), count(count) {}
    std::uint32_t Phase(std::uint32_t now, std::uint32_t origin) const { return (now - origin) / period % count; }
    // Milliseconds from now until the next phase begins (never 0).
    std::uint32_t Until(std::uint32_t now, std::uint32_t origin) const { return period - (now - origin) % period; }

private:
    std::uint32_t period;
    std::uint32_t count;
};
