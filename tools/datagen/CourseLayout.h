#pragma once

#include "tools/datagen/Mesh.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// An island as a radial height field: beach ring rising from the sea to beachTop, hills
// inside it up to height, and an underwater skirt down to the seabed.
struct Island {
    double x, z;          // centre
    double rx, rz, angle; // coast radii along the island's own axes, and their turn (radians)
    double height;        // hill top above the sea
    double beachTop;      // height where the beach meets the hills
    double inner;         // fraction of the radius where the hills start; 0 makes a sand bar
    double coastNoise;    // ragged coast, as a fraction of the radius
    double shelf; // how far beyond the coast, as a fraction of the radius, it reaches the seabed
    uint32_t seed;
};

// A steep rock stack rising from the seabed (sea stacks, cliffs on the islands).
struct Rock {
    double x, z, radius, height;
    uint32_t seed;
};

// A wooden jump ramp floating on the sea, rising along (dx, dz).
struct Ramp {
    double x, z;   // centre
    double dx, dz; // unit direction of the climb
    double length, width, height;
};

// A floating mark; its model line places it, so the level's wobble turns it about itself.
struct Buoy {
    double x, z;
};

struct CourseLayout {
    std::vector<Vec3> waypoints; // race order; 0 is the start, the last the finish
    std::vector<Island> islands;
    std::vector<Rock> rocks;
    std::vector<Ramp> ramps;
    std::vector<Buoy> buoys;

    // Height of a buoy's model line: the wobble sinks a mark by 0.6 to 1.4 below it.
    static constexpr double kBuoyLineHeight = 1.0;

    // The reef garden course.
    static CourseLayout garden();

    // The course file: three scenery model lines, one line per buoy, the waypoints.
    std::string courseFile() const;

    // Loop length from the start through every waypoint to the finish.
    double loopLength() const;
};

} // namespace datagen
