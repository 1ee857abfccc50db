// The browser build's pass schedule (src/app/web/cPassSchedule), on a page clock that the
// test moves by hand: the desktop's pacing survives timers that wake late, a page that
// could not run does not replay without end, a run gives the page back control, and a page
// with nothing due sets no timer.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "app/web/cPassSchedule.h"

namespace {

constexpr double SHORTEST_PASS_MS = 1;
constexpr double LONGEST_RUN_MS = 8;
constexpr double LONGEST_CATCH_UP_MS = 50;
constexpr std::uint32_t NO_REST = 0;
constexpr std::uint32_t NOTHING_DUE = 0xFFFFFFFFu;

struct RunResult {
    int passes;
    int wait;
};

// One run at `now`: every pass that is due, each costing `passCostMs` of the page's clock
// and asking for `rest`.
RunResult RunPasses(cPassSchedule& schedule, double& now, double passCostMs, std::uint32_t rest)
{
    RunResult result = {0, 0};
    schedule.BeginRun(now);
    while (schedule.PassDue(now)) {
        now += passCostMs;
        ++result.passes;
        schedule.PassDone(now, rest, SHORTEST_PASS_MS);
    }
    result.wait = schedule.WaitAfterRun(now);
    return result;
}

struct RunCase {
    const char* name;
    double runAt;       // when the page gives control, the first pass having been due at 0
    double passCostMs;  // what each pass costs of the page's clock
    std::uint32_t rest;
    int passes;         // passes the run makes
    int wait;           // what it answers afterwards
};

const RunCase kRunCases[] = {
    // A timer 5 ms late: the passes due at 0, 1, ..., 5 all run now; the next is due at 6.
    {"LateTimerCatchesUp", 5, 0, NO_REST, 6, 1},
    // A page held up for a second makes up the last 50 ms only, not a thousand passes.
    {"LongStallMakesUpFiftyMilliseconds", 1000, 0, NO_REST, 51, 1},
    // Passes dearer than the shortest pass never catch up: after 8 ms the page gets
    // control back, with the next pass due at once.
    {"RunGivesControlBack", 0, 2, NO_REST, 4, 0},
    // A rest counts from the end of the pass (3 + 20 ms), not from when it was due.
    {"RestCountsFromTheEndOfThePass", 0, 3, 20, 1, 20},
    // Nothing due until input arrives: no timer at all.
    {"NothingDueSetsNoTimer", 0, 0.1, NOTHING_DUE, 1, cPassSchedule::NO_PASS_DUE},
};

void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.name;
}

class PassScheduleRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(PassScheduleRun, RunsWhatIsDue)
{
    const RunCase& c = GetParam();
    cPassSchedule schedule(LONGEST_RUN_MS, LONGEST_CATCH_UP_MS);
    schedule.Begin(0);
    double now = c.runAt;
    const RunResult result = RunPasses(schedule, now, c.passCostMs, c.rest);
    EXPECT_EQ(result.passes, c.passes);
    EXPECT_EQ(result.wait, c.wait);
}

INSTANTIATE_TEST_SUITE_P(Cases, PassScheduleRun, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// At "Snel" every pass is one step: timers that fire only every 4 ms still give one pass per
// millisecond of the clock, as the desktop's loop does.
TEST(PassSchedule, LateTimersKeepOnePassPerMillisecond)
{
    constexpr double TIMER_CLAMP_MS = 4;
    cPassSchedule schedule(LONGEST_RUN_MS, LONGEST_CATCH_UP_MS);
    schedule.Begin(0);
    double now = 0;
    int passes = 0;
    int runs = 0;
    for (;;) {
        const RunResult result = RunPasses(schedule, now, 0.05, NO_REST);
        passes += result.passes;
        ++runs;
        ASSERT_GE(result.wait, 0);
        if (now >= 1000) {
            break;
        }
        now += result.wait > TIMER_CLAMP_MS ? result.wait : TIMER_CLAMP_MS;
    }
    // The passes due at 0, 1, ..., 1000 and the few due before the last run ended; one
    // pass a timer would have made about 250.
    EXPECT_GE(passes, 1001);
    EXPECT_LE(passes, 1001 + static_cast<int>(TIMER_CLAMP_MS) + 1);
    EXPECT_LT(runs, 300);
}

// A page at rest wakes for input at once, and only then.
TEST(PassSchedule, InputMakesAPassDueAtOnce)
{
    cPassSchedule schedule(LONGEST_RUN_MS, LONGEST_CATCH_UP_MS);
    schedule.Begin(0);
    double now = 0;
    ASSERT_EQ(RunPasses(schedule, now, 0.1, NOTHING_DUE).wait, cPassSchedule::NO_PASS_DUE);
    now = 5000;
    schedule.BeginRun(now);
    EXPECT_FALSE(schedule.PassDue(now));
    schedule.InputArrived(now);
    EXPECT_EQ(RunPasses(schedule, now, 0.1, NOTHING_DUE).passes, 1);
}

// Input during a rest is answered at once, as on the desktop, where it cuts the rest short;
// the next rest counts from that pass.
TEST(PassSchedule, InputCutsARestShort)
{
    cPassSchedule schedule(LONGEST_RUN_MS, LONGEST_CATCH_UP_MS);
    schedule.Begin(0);
    double now = 0;
    ASSERT_EQ(RunPasses(schedule, now, 0, 30).wait, 30);
    now = 10;
    schedule.InputArrived(now);
    const RunResult result = RunPasses(schedule, now, 0, 30);
    EXPECT_EQ(result.passes, 1);
    EXPECT_EQ(result.wait, 30);
}

}  // namespace
