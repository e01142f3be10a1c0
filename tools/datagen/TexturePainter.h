#pragma once

#include "tools/datagen/Image.h"

namespace datagen {

// The game's pictures, painted from noise. Every surface texture tiles, since the course
// repeats them across world-sized faces.
class TexturePainter {
public:
    static Image water(int size);
    static Image sand(int size);
    static Image grass(int size);
    static Image seabed(int size);
    static Image rock(int size);
    static Image wood(int size);
    // Red and white bands along v, the float, and a dark band for the pole.
    static Image buoy(int size);
    // A soft white blob that fades to exact black at the rim.
    static Image particle(int size);
    // The hovercraft atlas, four quarters: skirt (u < 0.5, v < 0.5), deck in the player's
    // colour (u >= 0.5, v < 0.5), cabin with windows (u < 0.5, v >= 0.5), metal
    // (u >= 0.5, v >= 0.5).
    static Image craft(int size, const Colour& playerColour, int number);
};

} // namespace datagen
