/*
 * Holds two clocks on the high-resolution counter. Timer keeps its own pair of samples and turns
 * their difference into seconds on each tick. getDeltaSeconds keeps its base count in file statics
 * shared by every caller and sets that base lazily on the first call. getTimeSeconds only scales
 * the millisecond clock.
 */
#include "shell/Timer.h"

#include "platform/clock/HighResolutionClock.h"
#include "platform/clock/MillisecondClock.h"

namespace {

bool gDeltaInitialized = false;
std::int64_t gDeltaFrequency = 0;
std::int64_t gDeltaLastCount = 0;

} // namespace

// The frequency is read once here; every tick divides by it.
Timer::Timer() :
    previousCount(0), currentCount(0), frequency(highResolutionFrequency()), elapsedSeconds(0.0)
{
}

void Timer::reset()
{
    previousCount = highResolutionCount();
}

void Timer::tick()
{
    // The order matters: previous must take the old current sample before current is sampled
    // again.
    previousCount = currentCount;
    currentCount = highResolutionCount();
    elapsedSeconds =
        static_cast<double>(currentCount - previousCount) / static_cast<double>(frequency);
}

double Timer::getElapsedSeconds() const
{
    return elapsedSeconds;
}

float getTimeSeconds()
{
    // The factor is the float 0.001 widened to double (0.0010000000474974513), so the seconds
    // match those of any clock that scales milliseconds by 0.001f.
    return static_cast<float>(static_cast<double>(millisecondClock()) *
                              static_cast<double>(0.001f));
}

float getDeltaSeconds()
{
    // The first call sets the base just before sampling, so its result is only the time between
    // two reads.
    if (!gDeltaInitialized) {
        gDeltaFrequency = highResolutionFrequency();
        gDeltaLastCount = highResolutionCount();
        gDeltaInitialized = true;
    }
    const std::int64_t now = highResolutionCount();
    // Subtracting as unsigned gives the forward distance even if the count wraps. For example,
    // last 100 and now 160 at frequency 1000 give 0.06 seconds.
    const std::uint64_t counts =
        static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(gDeltaLastCount);
    gDeltaLastCount = now;
    return static_cast<float>(static_cast<double>(counts) / static_cast<double>(gDeltaFrequency));
}
