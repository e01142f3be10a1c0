#pragma once

#include <cstdint>

namespace datagen {

// Small deterministic generator (splitmix64): the data must come out byte-identical on
// every build, so nothing here may depend on the C library's rand().
class Rng {
public:
    explicit Rng(uint64_t seed);

    uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    // Uniform in [low, high).
    double range(double low, double high);
    // Uniform integer in [0, count); count must be positive.
    int below(int count);

private:
    uint64_t state;
};

} // namespace datagen
