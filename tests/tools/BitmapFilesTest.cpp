/*
 * Checks the bitmaps in the run directory: each listed file must be an uncompressed 24-bit bitmap
 * of the expected power-of-two size with no trailing bytes, and further tests look at the pixel
 * content. Picture keeps the raw file bytes and reads pixels through offset and rowBytes instead
 * of decoding them. Surface textures must tile, skybox faces must meet at their edges, and the
 * race words and the particle must sit on black.
 */
#include "tests/tools/DataFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    // Little-endian read; the top byte is widened before the shift by 24 so that the result does
    // not overflow int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// A decoded 24-bit bitmap, row 0 at the bottom as the file stores it.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    size_t offset = 0, rowBytes = 0;
    // Pixels are stored blue, green, red, so channel 0 is blue; y counts rows from the bottom.
    int channel(int x, int y, int c) const { return bytes[offset + y * rowBytes + x * 3 + c]; }
    int brightest(int x, int y) const
    {
        return std::max({channel(x, y, 0), channel(x, y, 1), channel(x, y, 2)});
    }
};

Picture load(const std::string& name)
{
    Picture p;
    p.bytes = datafiles::readBytes(name);
    // A missing or short file leaves width at 0, which the tests assert against before they read
    // pixels.
    if (p.bytes.size() < 54)
        return p;
    // Width and height sit at offsets 18 and 22, and the pixel data offset at 10.
    p.width = static_cast<int>(le32(p.bytes, 18));
    p.height = static_cast<int>(le32(p.bytes, 22));
    p.offset = le32(p.bytes, 10);
    // Rows round up to four bytes: width 5 gives 15 + 3 = 18, masked down to 16.
    p.rowBytes = (static_cast<size_t>(p.width) * 3 + 3) & ~size_t {3};
    return p;
}

bool powerOfTwo(int v)
{
    // A power of two has one set bit, so v & (v - 1) clears it: 64 & 63 is 0.
    return v > 0 && (v & (v - 1)) == 0;
}

struct BitmapCase {
    const char* name;
    int width, height;
};

class BitmapFile : public testing::TestWithParam<BitmapCase> { };

TEST_P(BitmapFile, Is24BitWithInfoHeaderAndPowerOfTwoSize)
{
    const BitmapCase& c = GetParam();
    Picture p = load(c.name);
    ASSERT_GE(p.bytes.size(), 54u) << c.name;
    EXPECT_EQ(p.bytes[0], 'B');
    EXPECT_EQ(p.bytes[1], 'M');
    EXPECT_EQ(le32(p.bytes, 14), 40u) << "info header size";
    EXPECT_EQ(p.bytes[28] | (p.bytes[29] << 8), 24) << "bits per pixel";
    EXPECT_EQ(le32(p.bytes, 30), 0u) << "uncompressed";
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_TRUE(powerOfTwo(p.width) && powerOfTwo(p.height));
    // The file must end exactly after the last padded row.
    EXPECT_EQ(p.bytes.size(), p.offset + p.rowBytes * static_cast<size_t>(p.height));
}

INSTANTIATE_TEST_SUITE_P(
    RunDirectory, BitmapFile,
    testing::Values(BitmapCase {"water.bmp", 256, 256}, BitmapCase {"reef_east.bmp", 512, 512},
                    BitmapCase {"reef_north.bmp", 512, 512},
                    BitmapCase {"reef_south.bmp", 512, 512}, BitmapCase {"reef_up.bmp", 512, 512},
                    BitmapCase {"reef_west.bmp", 512, 512}, BitmapCase {"ready.bmp", 256, 128},
                    BitmapCase {"set.bmp", 256, 128}, BitmapCase {"go.bmp", 256, 128},
                    BitmapCase {"winner.bmp", 256, 128}, BitmapCase {"looser.bmp", 256, 128},
                    BitmapCase {"Particle.bmp", 64, 64}, BitmapCase {"sand.bmp", 256, 256},
                    BitmapCase {"grass.bmp", 256, 256}, BitmapCase {"seabed.bmp", 256, 256},
                    BitmapCase {"rock.bmp", 256, 256}, BitmapCase {"wood.bmp", 128, 128},
                    BitmapCase {"buoy.bmp", 128, 128}, BitmapCase {"hover_1.bmp", 256, 256},
                    BitmapCase {"hover_2.bmp", 256, 256}),
    [](const testing::TestParamInfo<BitmapCase>& info) {
        // Test names use the file stem: reef_east.bmp becomes reef_east.
        std::string n = info.param.name;
        return n.substr(0, n.find('.'));
    });

// Mean colour difference across a seam against the mean between neighbouring pixels
// inside the picture: a tiling texture shows no stronger step at its edges.
double seamRatio(const Picture& p)
{
    // seam sums the steps across the wrap-around edges and inside sums the steps across the middle
    // column and row, over the same number of samples.
    double seam = 0.0, inside = 0.0;
    int n = 0;
    for (int k = 0; k < p.height; ++k)
        for (int c = 0; c < 3; ++c) {
            seam += std::abs(p.channel(p.width - 1, k, c) - p.channel(0, k, c));
            inside += std::abs(p.channel(p.width / 2, k, c) - p.channel(p.width / 2 - 1, k, c));
            ++n;
        }
    for (int k = 0; k < p.width; ++k)
        for (int c = 0; c < 3; ++c) {
            seam += std::abs(p.channel(k, p.height - 1, c) - p.channel(k, 0, c));
            inside += std::abs(p.channel(k, p.height / 2, c) - p.channel(k, p.height / 2 - 1, c));
            ++n;
        }
    // A floor of 1.0 on the divisor keeps a flat picture from dividing by zero.
    return seam / std::max(1.0, inside);
}

TEST(SurfaceTextures, TileWithoutVisibleSeams)
{
    for (const char* name : {"water.bmp", "sand.bmp", "grass.bmp", "seabed.bmp", "rock.bmp"}) {
        Picture p = load(name);
        ASSERT_GT(p.width, 0) << name;
        EXPECT_LT(seamRatio(p), 1.6) << name;
    }
}

TEST(SkyBox, FacesMeetWithoutSeams)
{
    Picture north = load("reef_north.bmp"), east = load("reef_east.bmp"),
            south = load("reef_south.bmp");
    Picture west = load("reef_west.bmp"), up = load("reef_up.bmp");
    // All faces are taken to share the north face's size; each face listed is 512 square.
    const int last = north.width - 1;
    // Which edge of which face meets which, as the level lays the faces out.
    struct Edge {
        const Picture* a;
        int ax;
        const Picture* b;
        int bx;
    };
    const Edge sides[] = {{&north, last, &east, 0},
                          {&east, last, &south, 0},
                          {&south, last, &west, 0},
                          {&west, last, &north, 0}};
    for (const Edge& e : sides) {
        double diff = 0.0;
        for (int y = 0; y < north.height; ++y)
            for (int c = 0; c < 3; ++c)
                diff += std::abs(e.a->channel(e.ax, y, c) - e.b->channel(e.bx, y, c));
        // The mean step per channel across each edge must stay under 6 of 255.
        EXPECT_LT(diff / (3.0 * north.height), 6.0);
    }
    double top = 0.0; // the up face's far edge meets the north face's top, mirrored
    for (int x = 0; x < up.width; ++x)
        for (int c = 0; c < 3; ++c)
            top += std::abs(up.channel(x, last, c) - north.channel(last - x, last, c));
    EXPECT_LT(top / (3.0 * up.width), 6.0);

    // A horizon: sky above the middle row is brighter than the sea below it.
    for (const Picture* f : {&north, &east, &south, &west})
        EXPECT_GT(f->brightest(f->width / 2, f->height * 3 / 4),
                  f->brightest(f->width / 2, f->height / 4) + 40);
}

TEST(RaceImages, BigWordsOnBlack)
{
    for (const char* name : {"ready.bmp", "set.bmp", "go.bmp", "winner.bmp", "looser.bmp"}) {
        Picture p = load(name);
        ASSERT_GT(p.width, 0) << name;
        int lit = 0, minX = p.width, maxX = -1, border = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                int v = p.brightest(x, y);
                // Every pixel on the outer frame adds to border, which must stay 0.
                if (x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1)
                    border += v;
                if (v > 128) {
                    ++lit;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        EXPECT_EQ(border, 0) << name << ": drawn additively, so the frame must be black";
        // More than a tenth of the pixels must be brighter than 128, spread across more than half
        // the width.
        EXPECT_GT(lit, p.width * p.height / 10) << name;
        EXPECT_GT(maxX - minX, p.width / 2) << name;
    }
}

TEST(ParticleImage, SoftWhiteBlobOnBlack)
{
    Picture p = load("Particle.bmp");
    ASSERT_EQ(p.width, 64);
    const int c = p.width / 2;
    EXPECT_GT(p.brightest(c, c), 240);
    EXPECT_EQ(p.channel(c, c, 0), p.channel(c, c, 2)) << "white, not tinted";
    // Two corners and the middle of the left edge must be fully black.
    EXPECT_EQ(p.brightest(0, 0) + p.brightest(p.width - 1, p.height - 1) + p.brightest(0, c), 0);
    // Brightness from the centre to the right edge may never rise; starting at 256 lets the first
    // pixel pass.
    int previous = 256;
    for (int x = c; x < p.width; ++x) { // fades without a step
        EXPECT_LE(p.brightest(x, c), previous);
        previous = p.brightest(x, c);
    }
}

} // namespace
