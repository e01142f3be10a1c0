/*
 * Builds a test bitmap in memory, a 54-byte header followed by padded pixel rows, and writes it
 * out in one call; writeSolidBitmap24 only fills an rgb buffer for writeBitmap24.
 */
#include "BitmapFixture.h"

#include <cstdint>
#include <cstdio>

namespace {

void put(std::vector<unsigned char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
}

} // namespace

bool writeBitmap24(const std::string& path, int width, int height,
                   const std::vector<unsigned char>& rgb)
{
    // Rows are padded to a multiple of four bytes: width 5 gives 15 bytes, rounded up to 16.
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = stride * height;
    std::vector<unsigned char> out {'B', 'M'};
    // File size: the 14-byte file header plus the 40-byte info header, then the pixels.
    put(out, 54 + pixelBytes, 4);
    put(out, 0, 4);
    put(out, 54, 4);
    put(out, 40, 4);
    put(out, width, 4);
    put(out, height, 4);
    put(out, 1, 2);
    put(out, 24, 2);
    for (int i = 0; i < 6; ++i)
        put(out, 0, 4);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* pixel = &rgb[3 * (row * width + x)];
            // The file stores each pixel as blue, green, red.
            out.push_back(pixel[2]);
            out.push_back(pixel[1]);
            out.push_back(pixel[0]);
        }
        out.resize(out.size() + stride - width * 3, 0);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // A failed close also counts as failure, since buffered bytes may not have reached the file.
    return std::fclose(file) == 0 && written;
}

bool writeSolidBitmap24(const std::string& path, int width, int height, unsigned char red,
                        unsigned char green, unsigned char blue)
{
    std::vector<unsigned char> rgb;
    for (int i = 0; i < width * height; ++i) {
        rgb.push_back(red);
        rgb.push_back(green);
        rgb.push_back(blue);
    }
    return writeBitmap24(path, width, height, rgb);
}
