#include "maze/Speeds.h"

#include <cmath>

namespace {
// 1000/49: the slowest moving speed (2) waits just under a second.
constexpr double kDelayFactor = 20.408163265306122;
}  // namespace

std::uint32_t StepDelay(int speed)
{
    if (speed < SPEED_SLOWEST) {
        return 0;
    }
    const double squared = static_cast<double>((speed - SPEED_FASTEST) * (speed - SPEED_FASTEST));
    // The delay is the exact product truncated. The rounded double product can land on a
    // whole number from just below (49 times the factor rounds up to exactly 1000.0), so
    // the rounding error, which fma gives exactly, decides whether to go one lower.
    const double product = squared * kDelayFactor;
    const double roundingError = std::fma(squared, kDelayFactor, -product);
    double whole = std::floor(product);
    if (whole == product && roundingError < 0) {
        whole -= 1;
    }
    return static_cast<std::uint32_t>(whole);
}
