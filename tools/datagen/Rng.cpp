/*
 * Each draw advances a 64-bit counter by a fixed step and scrambles it; uniform, range and below
 * all go through next, so any call moves later outputs.
 */
#include "tools/datagen/Rng.h"

namespace datagen {

Rng::Rng(uint64_t seed) : state(seed) { }

uint64_t Rng::next()
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    // Keeps the top 53 bits, which a double holds exactly, and scales them to below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::range(double low, double high)
{
    return low + (high - low) * uniform();
}

int Rng::below(int count)
{
    return static_cast<int>(next() % static_cast<uint64_t>(count));
}

} // namespace datagen
