/*
 * Reads the monotonic clock in milliseconds through a replaceable function pointer, which tests
 * can swap for a hand-driven source.
 */
#include "platform/clock/MillisecondClock.h"

#include <ctime>

namespace {

std::uint32_t systemMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds times 1000 plus the whole milliseconds of the nanosecond part, computed in 64 bits
    // before the cut to 32.
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
        static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms); // keeps the low 32 bits: the wrap is intended
}

MillisecondSource gSource = systemMilliseconds;

} // namespace

std::uint32_t millisecondClock()
{
    return gSource();
}

void setMillisecondSource(MillisecondSource source)
{
    gSource = source ? source : systemMilliseconds;
}
