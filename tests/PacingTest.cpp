// The timing records of the things that move by themselves: when each is due, how long until
// then, and the clock's wrap past 2^32 ms.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/Pacing.h"

namespace {

constexpr std::uint32_t WRAP = 0xFFFFFFFFu;

TEST(Pacing, AStepIsDueAnIntervalAfterTheLastOne)
{
    struct Case {
        std::uint32_t last, now, interval, until;
    };
    const Case cases[] = {
        {1000, 1000, 20, 20}, {1000, 1019, 20, 1},  {1000, 1020, 20, 0}, {1000, 5000, 20, 0},
        {1000, 1000, 0, 0},   {WRAP - 5, 4, 20, 10}, {WRAP - 5, 14, 20, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WaitUntilDue(c.now, c.last, c.interval), c.until) << "last " << c.last << ", now " << c.now;
    }
}

TEST(Pacing, ACycleChangesPhaseEveryPeriodFromItsOrigin)
{
    struct Case {
        std::uint32_t now, phase, until;
    };
    const cCyclePace hops(400, 4);
    const std::uint32_t origin = WRAP - 99;  // 100 ms before the clock wraps
    const Case cases[] = {
        {WRAP - 99, 0, 400}, {200, 0, 100}, {299, 0, 1}, {300, 1, 400}, {1099, 2, 1}, {1100, 3, 400}, {1500, 0, 400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hops.Phase(c.now, origin), c.phase) << "at " << c.now;
        EXPECT_EQ(hops.Until(c.now, origin), c.until) << "at " << c.now;
    }
}

}  // namespace
