/*
 * Deterministic value noise. lattice hashes integer coordinates and a seed to a number in [0, 1).
 * value2 and value3 blend the four or eight surrounding lattice values with a smoothstep curve,
 * and fbm2 and fbm3 sum octaves of these. angular reads fbm2 round a circle, so a value can depend
 * on an angle without a seam.
 */
#include "tools/datagen/Noise.h"

#include <cmath>

namespace datagen::noise {

namespace {

    double smooth(double t)
    {
        // Smoothstep: 0 and 1 map to themselves with zero slope, so cells join without creases;
        // 0.5 stays 0.5.
        return t * t * (3.0 - 2.0 * t);
    }

    double lerp(double a, double b, double t)
    {
        return a + (b - a) * t;
    }

    int wrap(int v, int period)
    {
        // A period of zero or below means no wrapping. Otherwise wrap(-1, 4) gives 3.
        if (period <= 0)
            return v;
        int r = v % period;
        return r < 0 ? r + period : r;
    }

} // namespace

double lattice(int x, int y, int z, uint32_t seed)
{
    uint32_t h = seed * 0x27D4EB2Du;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h = (h << 11) | (h >> 21);
    h ^= static_cast<uint32_t>(z) * 0x165667B1u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits divided by 2^24 give a value in [0, 1).
    return (h >> 8) * (1.0 / 16777216.0);
}

double value2(double x, double y, int period, uint32_t seed)
{
    double fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = smooth(x - fx), ty = smooth(y - fy);
    // Wrapping the corner indices makes the noise tile every period units.
    int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    int y0 = wrap(iy, period), y1 = wrap(iy + 1, period);
    double a = lerp(lattice(x0, y0, 0, seed), lattice(x1, y0, 0, seed), tx);
    double b = lerp(lattice(x0, y1, 0, seed), lattice(x1, y1, 0, seed), tx);
    return lerp(a, b, ty);
}

double value3(double x, double y, double z, uint32_t seed)
{
    double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    double tx = smooth(x - fx), ty = smooth(y - fy), tz = smooth(z - fz);
    double c[2];
    for (int k = 0; k < 2; ++k) {
        double a = lerp(lattice(ix, iy, iz + k, seed), lattice(ix + 1, iy, iz + k, seed), tx);
        double b =
            lerp(lattice(ix, iy + 1, iz + k, seed), lattice(ix + 1, iy + 1, iz + k, seed), tx);
        c[k] = lerp(a, b, ty);
    }
    return lerp(c[0], c[1], tz);
}

double fbm2(double x, double y, int octaves, int period, uint32_t seed)
{
    double sum = 0.0, weight = 0.5, total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed offset and doubles both frequency and period, which keeps
        // the tiling. Dividing by the summed weights keeps the result in [0, 1).
        sum += weight * value2(x, y, period, seed + 101u * static_cast<uint32_t>(o));
        total += weight;
        x *= 2.0;
        y *= 2.0;
        if (period > 0)
            period *= 2;
        weight *= 0.5;
    }
    return sum / total;
}

double fbm3(double x, double y, double z, int octaves, uint32_t seed)
{
    double sum = 0.0, weight = 0.5, total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * value3(x, y, z, seed + 101u * static_cast<uint32_t>(o));
        total += weight;
        x *= 2.0;
        y *= 2.0;
        z *= 2.0;
        weight *= 0.5;
    }
    return sum / total;
}

double angular(double angle, double frequency, uint32_t seed)
{
    // A circle through 2D noise repeats exactly after one turn.
    return fbm2(frequency * std::cos(angle) + 50.0, frequency * std::sin(angle) + 50.0, 3, 0, seed);
}

} // namespace datagen::noise
