#pragma once

#include <cstdint>

// Monotonic high-resolution counter: counts since an arbitrary start, never going back.
std::int64_t highResolutionCount();

// Counts per second of highResolutionCount; fixed for the life of the process.
std::int64_t highResolutionFrequency();

// Replaces the counter (tests drive time by hand); null restores the system clock.
using HighResolutionSource = std::int64_t (*)();
void setHighResolutionSource(HighResolutionSource source);
