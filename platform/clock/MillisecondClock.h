#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start (the system's boot), as unsigned 32 bits: wraps to 0
// after 2^32 ms, about 49.7 days. Users subtract readings in unsigned arithmetic.
std::uint32_t millisecondClock();

// Replaces the clock (tests drive the frame cap by hand); null restores the system clock.
using MillisecondSource = std::uint32_t (*)();
void setMillisecondSource(MillisecondSource source);
