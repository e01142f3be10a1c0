#pragma once

#include <map>

// A rising table of (key, value) points read by linear interpolation and clamped at both
// ends: the motor's torque by engine rpm.
class NxInterpolationTable {
public:
    NxInterpolationTable();

    // Adds a point, or replaces the value stored under an equal key.
    void insert(float key, float value);

    // Interpolated value at x; below the smallest key the first value, above the largest
    // key the last value. The table must not be empty.
    float getValue(float x) const;

    unsigned getSize() const;

    // Value of the i-th point in ascending key order; i must be below getSize().
    float getValueAtIndex(int i) const;

    float getMinKey() const { return minKey; }
    float getMaxKey() const { return maxKey; }

private:
    std::map<float, float> entries;
    // Kept by insert alone: the lookup clamps against these, not the map's own ends.
    float minKey;
    float maxKey;
};
