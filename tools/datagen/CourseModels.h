#pragma once

#include "tools/datagen/CourseLayout.h"
#include "tools/datagen/Mesh.h"

#include <vector>

namespace datagen {

// The course's model files, as meshes in world coordinates (the buoy in its own frame,
// since its model lines place it). Within each model the drivable faces come before the
// steep ones: the course collision averages the slope over consecutive faces, and a steep
// face must not make the next ramp deck slippery.
class CourseModels {
public:
    // Seabed, sand and grass.
    static std::vector<Mesh> islands(const CourseLayout& layout);
    static std::vector<Mesh> rocks(const CourseLayout& layout);
    // Decks first, then the sides and backs.
    static std::vector<Mesh> ramps(const CourseLayout& layout);
    static std::vector<Mesh> buoy();

    // Height of the island surface at (x, z), below zero out at sea.
    static double islandHeight(const Island& island, double x, double z);
};

} // namespace datagen
