#pragma once

#include <cstdint>

// Lattice value noise. The 2D variants wrap with a period (in lattice cells) so textures
// tile; the 3D variant is used on directions, which keeps the sky box seamless.
namespace datagen::noise {

// Hash of a lattice point to [0, 1).
double lattice(int x, int y, int z, uint32_t seed);

// Smoothly interpolated noise in [0, 1); period <= 0 means no wrap.
double value2(double x, double y, int period, uint32_t seed);
double value3(double x, double y, double z, uint32_t seed);

// Sums of octaves, each twice the frequency and half the weight; result in [0, 1).
// The period doubles with the frequency, so a tileable base stays tileable.
double fbm2(double x, double y, int octaves, int period, uint32_t seed);
double fbm3(double x, double y, double z, int octaves, uint32_t seed);

// Periodic noise of an angle in radians, in [0, 1).
double angular(double angle, double frequency, uint32_t seed);

} // namespace datagen::noise
