/*
 * Reads a monotonic nanosecond counter through a replaceable function pointer; the reported
 * frequency stays 10^9 counts per second whichever source is installed.
 */
#include "platform/clock/HighResolutionClock.h"

#include <ctime>

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

std::int64_t systemCount()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

HighResolutionSource gSource = systemCount;

} // namespace

std::int64_t highResolutionCount()
{
    return gSource();
}

std::int64_t highResolutionFrequency()
{
    return kNanosecondsPerSecond;
}

void setHighResolutionSource(HighResolutionSource source)
{
    // Null restores systemCount, so gSource is never null when highResolutionCount calls it.
    gSource = source ? source : systemCount;
}
