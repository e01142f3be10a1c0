#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct Colour {
    double r = 0.0, g = 0.0, b = 0.0; // 0 to 1
};

Colour mix(const Colour& a, const Colour& b, double t);
Colour scale(const Colour& c, double k);

// A 24-bit picture with row 0 at the bottom, the way the game's textures run (t = 0 at the
// bottom row), so painters can think in texture coordinates.
class Image {
public:
    Image(int width, int height);

    int width() const { return w; }
    int height() const { return h; }

    void set(int x, int y, const Colour& c);
    Colour get(int x, int y) const;
    // Adds light, clamping at white (for the additive word images).
    void add(int x, int y, const Colour& c);

    // Bytes red, green, blue per pixel, bottom row first.
    const std::vector<uint8_t>& pixels() const { return rgb; }

    // Writes an uncompressed 24-bit bitmap with the 40-byte header; false when the file
    // cannot be written.
    bool writeBmp(const std::string& path) const;

private:
    int w, h;
    std::vector<uint8_t> rgb;
};

} // namespace datagen
