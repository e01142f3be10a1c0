/*
 * Holds a picture as packed 8-bit red, green, blue bytes and writes it as a 24-bit BMP. Every set
 * clamps and rounds the colour to bytes, so get returns quantised values and add sums onto those.
 * writeBmp builds the whole file in memory before a single write.
 */
#include "tools/datagen/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace datagen {

namespace {

    uint8_t toByte(double v)
    {
        // Clamps to 0..1, then rounds: 0.5 gives 127.5, which becomes 128; 1.3 gives 255.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    }

    // Little-endian, as BMP stores its fields: 0x1234 goes out as 0x34, then 0x12.
    void put16(std::vector<uint8_t>& out, uint32_t v)
    {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }

    void put32(std::vector<uint8_t>& out, uint32_t v)
    {
        put16(out, v & 0xFFFFu);
        put16(out, v >> 16);
    }

} // namespace

Colour mix(const Colour& a, const Colour& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scale(const Colour& c, double k)
{
    return {c.r * k, c.g * k, c.b * k};
}

Image::Image(int width, int height) :
    w(width), h(height), rgb(static_cast<size_t>(width) * height * 3, 0)
{
}

void Image::set(int x, int y, const Colour& c)
{
    size_t i = (static_cast<size_t>(y) * w + x) * 3;
    rgb[i] = toByte(c.r);
    rgb[i + 1] = toByte(c.g);
    rgb[i + 2] = toByte(c.b);
}

Colour Image::get(int x, int y) const
{
    size_t i = (static_cast<size_t>(y) * w + x) * 3;
    return {rgb[i] / 255.0, rgb[i + 1] / 255.0, rgb[i + 2] / 255.0};
}

void Image::add(int x, int y, const Colour& c)
{
    Colour old = get(x, y);
    set(x, y, {old.r + c.r, old.g + c.g, old.b + c.b});
}

bool Image::writeBmp(const std::string& path) const
{
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes, rounded up to 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(h);
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, after which the pixels start.
    put32(out, 54 + imageBytes);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<uint32_t>(w));
    put32(out, static_cast<uint32_t>(h)); // positive: rows bottom-up
    put16(out, 1);
    put16(out, 24);
    put32(out, 0); // uncompressed
    put32(out, imageBytes);
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t i = (static_cast<size_t>(y) * w + x) * 3;
            // BMP stores each pixel as blue, green, red. Rows are already bottom row first, as a
            // positive height requires.
            out.push_back(rgb[i + 2]);
            out.push_back(rgb[i + 1]);
            out.push_back(rgb[i]);
        }
        for (uint32_t p = static_cast<uint32_t>(w) * 3; p < rowBytes; ++p)
            out.push_back(0);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace datagen
