#pragma once

#include "tools/datagen/Mesh.h"

#include <string>
#include <vector>

namespace datagen {

// The hovercraft in its own frame (x forward, y up, z to the side), shaped after its physics
// body: a flat hull 7.4 long and 9.2 wide with its deck at y = 0.1, the cabin on the rear
// half, and a skirt reaching down to where the wheels touch the water, about 2 below the
// body origin.
class CraftModel {
public:
    static std::vector<Mesh> build(const std::string& texture);

    static constexpr double kHalfLength = 3.7;
    static constexpr double kHalfWidth = 4.6;
    static constexpr double kDeckHeight = 0.1;
    static constexpr double kSkirtBottom = -2.05;
};

} // namespace datagen
