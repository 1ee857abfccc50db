#pragma once
// The timing of the things that move by themselves: a maze's steps, the busy square's hops,
// the explanation example's restart. Each keeps its timing in one of these, and both the
// code that moves it and the screen's answer to "when does the picture next change" read
// that one record, so the two cannot disagree. Milliseconds of the program's clock
// (GetTicks), in unsigned arithmetic: the clock's wrap is harmless.
#include <cstdint>

#include "app/Ticks.h"

// Steps at least a given interval apart, counted from the end of the last step.
class cStepPace {
public:
    // Milliseconds from now until the next step is due: 0 when it is.
    std::uint32_t Until(std::uint32_t now, std::uint32_t interval) const
    {
        const std::uint32_t waited = now - lastStep;
        return waited >= interval ? 0 : interval - waited;
    }
    void Stepped(std::uint32_t now) { lastStep = now; }

private:
    std::uint32_t lastStep = 0;
};

// A look that cycles through `count` phases, one every `period` milliseconds from an origin.
class cCyclePace {
public:
    cCyclePace(std::uint32_t origin, std::uint32_t period, std::uint32_t count)
        : origin(origin), period(period), count(count)
    {
    }
    std::uint32_t Phase(std::uint32_t now) const { return (now - origin) / period % count; }
    // Milliseconds from now until the next phase begins (never 0).
    std::uint32_t Until(std::uint32_t now) const { return period - (now - origin) % period; }

private:
    std::uint32_t origin;
    std::uint32_t period;
    std::uint32_t count;
};

// Something due once, a given time after it was armed. A flag rather than a zero clock
// value marks it armed, so it also comes when armed at tick 0 or after the clock passed
// 2^31 ms.
class cOnceAfter {
public:
    explicit cOnceAfter(std::uint32_t after) : after(after) {}
    void Arm(std::uint32_t now)
    {
        armed = true;
        armedAt = now;
    }
    void Disarm() { armed = false; }
    // Milliseconds from now until it is due: 0 when it is, NOTHING_DUE when not armed.
    std::uint32_t Until(std::uint32_t now) const
    {
        if (!armed) {
            return NOTHING_DUE;
        }
        const std::uint32_t waited = now - armedAt;
        return waited >= after ? 0 : after - waited;
    }
    bool Due(std::uint32_t now) const { return Until(now) == 0; }

private:
    std::uint32_t after;
    std::uint32_t armedAt = 0;
    bool armed = false;
};
