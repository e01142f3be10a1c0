#pragma once

#include "tools/datagen/Image.h"
#include "tools/datagen/Mesh.h"

namespace datagen {

// The sky box "reef": sky, sun and clouds above a sea horizon with a few far islands.
// Every pixel is coloured from its view direction alone, so the faces meet without seams.
class SkyPainter {
public:
    enum Face { East, North, South, Up, West };

    // Direction through texture coordinate (s, t) of a face, laid out as the level's sky box
    // draws it (north is z = +500, east x = +500, up y = +500).
    static Vec3 direction(Face face, double s, double t);
    static Colour colour(const Vec3& direction);
    static Image face(Face face, int size);
};

} // namespace datagen
