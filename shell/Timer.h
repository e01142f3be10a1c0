#pragma once

#include <cstdint>

// Frame timer on the monotonic high-resolution counter. The frame loop ticks it once per
// drawn frame; every reader of the frame time then asks getElapsedSeconds.
class Timer {
public:
    // Reads the counter frequency; the counts stay 0 until reset and tick sample them.
    Timer();

    // Samples the counter into the previous count.
    void reset();

    // Moves the last sample to previous, samples again, and sets the elapsed seconds to
    // the time between the two samples.
    void tick();

    // Seconds between the last two ticks; samples nothing.
    double getElapsedSeconds() const;

private:
    std::int64_t previousCount;
    std::int64_t currentCount;
    std::int64_t frequency;
    double elapsedSeconds;
};

// Seconds of the wrapping millisecond clock, in single precision. Nothing in the game uses it.
float getTimeSeconds();

// Seconds since the previous call (about 0 on the first call). Nothing in the game uses it.
float getDeltaSeconds();
