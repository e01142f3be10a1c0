/*
 * Tests decodeBitmap and readBitmapFile on bitmap files built in memory. Helpers write
 * little-endian fields, assemble a whole file from a BitmapParts description, and wrap the decoded
 * RGBImage in a unique_ptr that frees both the pixel array and the struct. The tests check row
 * order, colour order and row padding at each tested depth, a list of malformed files and
 * truncations that must give null, reading from disk, and a seeded fuzz loop over mutated
 * fixtures.
 */
#include "platform/bitmap/BitmapDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low byte first: v = 0x1234 stores 0x34, then 0x12.
void put16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = v & 0xff;
    b[at + 1] = (v >> 8) & 0xff;
}

// Writes the low 16 bits first, which keeps the whole 32-bit value little-endian.
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xffff);
    put16(b, at + 2, v >> 16);
}

// A bitmap file: file header, information (40) or core (12) header, then `extra` (masks
// and/or palette), then the stored rows as given.
struct BitmapParts {
    // 40 selects the information-header layout; 12 selects the core layout, whose sizes are 16-bit
    // fields.
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint32_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    Bytes extra;
    Bytes pixels;
};

Bytes build(const BitmapParts& s)
{
    // The pixels start after the 14-byte file header, the information header and the extra bytes.
    // For threeByTwo that is 14 + 40 + 0 = 54.
    const std::size_t offset = 14 + s.headerSize + s.extra.size();
    Bytes b(offset);
    b[0] = 'B';
    b[1] = 'M';
    // Offset 2 holds the total file size and offset 10 holds the pixel offset.
    put32(b, 2, static_cast<std::uint32_t>(offset + s.pixels.size()));
    put32(b, 10, static_cast<std::uint32_t>(offset));
    put32(b, 14, s.headerSize);
    // The core header stores width, height, planes and depth as 16-bit values and has no
    // compression or colour-count field.
    if (s.headerSize == 12) {
        put16(b, 18, static_cast<std::uint32_t>(s.width));
        put16(b, 20, static_cast<std::uint32_t>(s.height));
        put16(b, 22, 1);
        put16(b, 24, s.bitsPerPixel);
    } else {
        put32(b, 18, static_cast<std::uint32_t>(s.width));
        put32(b, 22, static_cast<std::uint32_t>(s.height));
        put16(b, 26, 1);
        put16(b, 28, s.bitsPerPixel);
        put32(b, 30, s.compression);
        // The colour count sits at offset 46, which is 32 bytes into the information header.
        put32(b, 46, s.coloursUsed);
    }
    std::copy(s.extra.begin(), s.extra.end(), b.begin() + 14 + s.headerSize);
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    return b;
}

// Frees the pixel array with delete[] and the struct with delete.
struct ImageDeleter {
    void operator()(RGBImage* image) const
    {
        delete[] image->data;
        delete image;
    }
};
using ImagePtr = std::unique_ptr<RGBImage, ImageDeleter>;

ImagePtr decode(const Bytes& bytes)
{
    return ImagePtr(decodeBitmap(bytes.data(), bytes.size()));
}

Bytes pixelsOf(const ImagePtr& image)
{
    // The decoded image is packed at 3 bytes per pixel, with no row padding.
    return Bytes(image->data, image->data + 3 * image->width * image->height);
}

// 3 x 2 at 24 bits: each stored row is 9 bytes of blue, green, red plus 3 fill bytes.
BitmapParts threeByTwo()
{
    BitmapParts s;
    s.width = 3;
    s.height = 2;
    s.pixels = {
        // stored first: the bottom row
        1,
        2,
        3,
        4,
        5,
        6,
        7,
        8,
        9,
        0xee,
        0xee,
        0xee,
        // the top row
        11,
        12,
        13,
        14,
        15,
        16,
        17,
        18,
        19,
        0xee,
        0xee,
        0xee,
    };
    return s;
}

// The bottom stored row comes first, each blue-green-red triple becomes red-green-blue, and the
// fill bytes are dropped: 1,2,3 becomes 3,2,1.
const Bytes kThreeByTwoRGB = {3, 2, 1, 6, 5, 4, 9, 8, 7, 13, 12, 11, 16, 15, 14, 19, 18, 17};

} // namespace

TEST(BitmapDecoderTest, TwentyFourBitRowsArePackedBottomUpInRedGreenBlue)
{
    const ImagePtr image = decode(build(threeByTwo()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(pixelsOf(image), kThreeByTwoRGB);
}

TEST(BitmapDecoderTest, TopDownRowsAreTurnedBottomUp)
{
    BitmapParts s = threeByTwo();
    s.height = -2;
    // Swap the stored rows: now the first stored row is the top of the picture.
    std::rotate(s.pixels.begin(), s.pixels.begin() + 12, s.pixels.end());
    const ImagePtr image = decode(build(s));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(pixelsOf(image), kThreeByTwoRGB);
}

TEST(BitmapDecoderTest, CoreHeaderAndMissingLastRowPadding)
{
    BitmapParts s = threeByTwo();
    s.headerSize = 12;
    // Only the last row's 3 fill bytes are removed.
    s.pixels.resize(s.pixels.size() - 3); // some writers drop the last row's fill bytes
    const ImagePtr image = decode(build(s));
    ASSERT_TRUE(image);
    EXPECT_EQ(pixelsOf(image), kThreeByTwoRGB);
}

TEST(BitmapDecoderTest, PalettesAndPackedDepths)
{
    // Palette entries are blue, green, red (and a fourth byte with the 40-byte header).
    const Bytes palette4 = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0, 1, 2, 3, 0};
    // Core-header palette entries take 3 bytes each.
    const Bytes palette3 = {10, 20, 30, 40, 50, 60};
    struct Case {
        const char* name;
        BitmapParts parts;
        Bytes expected;
    };
    std::vector<Case> cases;
    {
        BitmapParts s; // 8 bits, 4 colours used, 2 x 2
        s.bitsPerPixel = 8;
        s.width = 2;
        s.height = 2;
        s.coloursUsed = 4;
        s.extra = palette4;
        // Each 2-pixel row is padded to 4 bytes. The bottom row's index 3 selects entry {1,2,3},
        // giving 3,2,1, and index 0 gives 30,20,10.
        s.pixels = {3, 0, 0xee, 0xee, 1, 2, 0xee, 0xee};
        cases.push_back({"8-bit palette", s, {3, 2, 1, 30, 20, 10, 60, 50, 40, 90, 80, 70}});
    }
    {
        BitmapParts s; // 4 bits: the left pixel is the high nibble
        s.bitsPerPixel = 4;
        s.width = 3;
        s.coloursUsed = 4;
        s.extra = palette4;
        // 0x21 gives index 2 then index 1, and 0x30 gives index 3. Entry 2, {70,80,90}, therefore
        // comes out first as 90,80,70.
        s.pixels = {0x21, 0x30, 0, 0};
        cases.push_back({"4-bit palette", s, {90, 80, 70, 60, 50, 40, 3, 2, 1}});
    }
    {
        BitmapParts s; // 1 bit, core header with three-byte palette entries
        s.headerSize = 12;
        s.bitsPerPixel = 1;
        s.width = 10;
        s.extra = palette3;
        s.pixels = {0xa0, 0x40, 0, 0}; // 1010 0000 01..
        Bytes expected;
        const int bits[10] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
        for (int bit : bits) {
            // Bit 1 selects palette entry {40,50,60}, and bit 0 selects {10,20,30}, each turned
            // into red-green-blue.
            const Bytes colour = bit ? Bytes {60, 50, 40} : Bytes {30, 20, 10};
            expected.insert(expected.end(), colour.begin(), colour.end());
        }
        cases.push_back({"1-bit core palette", s, expected});
    }
    {
        BitmapParts s; // 16 bits, 5-5-5
        s.bitsPerPixel = 16;
        s.width = 2;
        // Little-endian 0x7c00 sets all five red bits, and 0x001f sets all five blue bits. A full
        // channel is expected to scale to 255.
        s.pixels = {0x00, 0x7c, 0x1f, 0x00}; // pure red, pure blue
        cases.push_back({"16-bit 5-5-5", s, {255, 0, 0, 0, 0, 255}});
    }
    {
        BitmapParts s; // 16 bits with 5-6-5 masks
        s.bitsPerPixel = 16;
        s.compression = 3;
        // The three masks are red 0xf800, green 0x07e0 and blue 0x001f, each stored as 4
        // little-endian bytes.
        s.extra = {0x00, 0xf8, 0, 0, 0xe0, 0x07, 0, 0, 0x1f, 0, 0, 0};
        s.pixels = {0xe0, 0x07, 0, 0}; // pure green
        cases.push_back({"16-bit bit fields", s, {0, 255, 0}});
    }
    {
        BitmapParts s; // 32 bits: blue, green, red, unused
        s.bitsPerPixel = 32;
        s.width = 2;
        // The fourth byte of each pixel, 99, must not appear in the output.
        s.pixels = {1, 2, 3, 99, 4, 5, 6, 99};
        cases.push_back({"32-bit", s, {3, 2, 1, 6, 5, 4}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImagePtr image = decode(build(c.parts));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.parts.width);
        EXPECT_EQ(pixelsOf(image), c.expected);
    }
}

TEST(BitmapDecoderTest, BadInputGivesNull)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    // Starts from the valid 3 x 2 fixture and changes one thing, so each case differs from a
    // decodable file by that change alone.
    auto variant = [&](const char* name, auto change) {
        BitmapParts s = threeByTwo();
        change(s);
        cases.push_back({name, build(s)});
    };
    variant("header size 108", [](BitmapParts& s) { s.headerSize = 108; });
    variant("run-length compression", [](BitmapParts& s) { s.compression = 1; });
    variant("bit fields at 24 bits", [](BitmapParts& s) { s.compression = 3; });
    variant("width 0", [](BitmapParts& s) { s.width = 0; });
    variant("negative width", [](BitmapParts& s) { s.width = -3; });
    variant("height 0", [](BitmapParts& s) { s.height = 0; });
    variant("side above 16384", [](BitmapParts& s) { s.width = 16385; });
    // INT32_MIN is the one height whose negation does not fit in 32 bits.
    variant("lowest height", [](BitmapParts& s) { s.height = INT32_MIN; });
    variant("byte count overflows 32 bits", [](BitmapParts& s) {
        // At 3 bytes per pixel a row is 0xC0000003 bytes, and 4 rows make 0x30000000C, which is
        // beyond 32 bits.
        s.width = 0x40000001;
        s.height = 4;
    });
    variant("unknown depth", [](BitmapParts& s) { s.bitsPerPixel = 12; });
    variant("truncated pixels", [](BitmapParts& s) { s.pixels.resize(20); });
    variant("palette index out of range", [](BitmapParts& s) {
        s.bitsPerPixel = 8;
        s.coloursUsed = 2;
        s.extra = {1, 2, 3, 0, 4, 5, 6, 0};
        // The palette has two entries, so pixel index 2 points past it.
        s.pixels = {0, 1, 2, 0, 0, 0, 0, 0};
    });
    variant("more colours than the depth holds", [](BitmapParts& s) {
        s.bitsPerPixel = 1;
        // A 1-bit image can index only 2 colours, but the header claims 3.
        s.coloursUsed = 3;
        s.extra = Bytes(12, 0);
        s.pixels = Bytes(8, 0);
    });
    variant("palette past the end", [](BitmapParts& s) {
        s.bitsPerPixel = 8;
        // The colour count stays 0 and no bytes follow the header, so no palette fits in the file.
        s.pixels.clear();
    });
    Bytes wrongMagic = build(threeByTwo());
    wrongMagic[0] = 'X';
    cases.push_back({"not a bitmap", wrongMagic});
    Bytes offsetPastEnd = build(threeByTwo());
    // The pixel offset points far beyond the end of the buffer.
    put32(offsetPastEnd, 10, 0xfffffff0u);
    cases.push_back({"pixel offset past the end", offsetPastEnd});
    cases.push_back({"empty", {}});

    for (const Case& c : cases)
        EXPECT_FALSE(decode(c.bytes)) << c.name;
    // A null buffer is refused even when a nonzero size is given.
    EXPECT_EQ(decodeBitmap(nullptr, 100), nullptr);
}

TEST(BitmapDecoderTest, EveryTruncationGivesNull)
{
    const Bytes full = build(threeByTwo());
    // The last 3 bytes are the final row's fill, which may be missing.
    for (std::size_t size = 0; size + 3 < full.size(); ++size) {
        const Bytes prefix(full.begin(), full.begin() + size);
        EXPECT_FALSE(decode(prefix)) << "size " << size;
    }
}

TEST(BitmapDecoderTest, ReadsFilesAndRefusesMissingOnes)
{
    const std::string path = testing::TempDir() + "bitmap_decoder_test.bmp";
    const Bytes bytes = build(threeByTwo());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);

    const ImagePtr image(readBitmapFile(path.c_str()));
    ASSERT_TRUE(image);
    EXPECT_EQ(pixelsOf(image), kThreeByTwoRGB);
    std::remove(path.c_str());
    // Once the file is removed, reading it gives null.
    EXPECT_EQ(readBitmapFile(path.c_str()), nullptr);
    EXPECT_EQ(readBitmapFile(nullptr), nullptr);
}

// A short deterministic fuzz run: mutated fixtures must decode to a consistent image or to
// null, never read or write out of bounds (the sanitizer build checks that).
TEST(BitmapDecoderTest, MutatedFilesNeverMisbehave)
{
    std::vector<Bytes> seeds;
    seeds.push_back(build(threeByTwo()));
    {
        BitmapParts s;
        s.bitsPerPixel = 4;
        s.width = 5;
        s.height = -3;
        s.coloursUsed = 3;
        s.extra = Bytes(12, 7);
        s.pixels = Bytes(12, 0x12);
        seeds.push_back(build(s));
    }
    {
        BitmapParts s;
        s.bitsPerPixel = 16;
        s.compression = 3;
        s.width = 3;
        s.height = 2;
        s.extra = {0x00, 0xf8, 0, 0, 0xe0, 0x07, 0, 0, 0x1f, 0, 0, 0};
        s.pixels = Bytes(16, 0x5a);
        seeds.push_back(build(s));
    }
    {
        BitmapParts s = threeByTwo();
        s.headerSize = 12;
        s.bitsPerPixel = 8;
        s.extra = Bytes(768, 9);
        s.pixels = Bytes(8, 200);
        seeds.push_back(build(s));
    }

    // The fixed seed makes every run mutate the same way, so a failure can be repeated.
    std::mt19937 random(20261213);
    int decoded = 0;
    for (int round = 0; round < 20000; ++round) {
        Bytes bytes = seeds[round % seeds.size()];
        // Each round applies between 1 and 4 mutations to a copy of one seed, taking the seeds in
        // turn.
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int m = 0; m < mutations; ++m) {
            switch (random() % 4) {
            case 0: // flip a byte, biased towards the headers
                // The first 64 bytes cover the 54 bytes of the two headers and the start of the
                // masks or palette.
                bytes[random() % std::min<std::size_t>(bytes.size(), 64)] ^= random() & 0xff;
                break;
            case 1:
                bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
                break;
            case 2:
                // Truncates to any length from 0 up to the current size.
                bytes.resize(random() % (bytes.size() + 1));
                break;
            default:
                bytes.push_back(static_cast<unsigned char>(random()));
                break;
            }
            // Keeps at least one byte, so the modulo in the next mutation never divides by zero.
            if (bytes.empty())
                bytes.push_back(0);
        }
        const ImagePtr image = decode(bytes);
        if (image) {
            ++decoded;
            // A decoded image must have sides between 1 and kMaxBitmapSide.
            ASSERT_GT(image->width, 0);
            ASSERT_GT(image->height, 0);
            ASSERT_LE(image->width, kMaxBitmapSide);
            ASSERT_LE(image->height, kMaxBitmapSide);
            // Touch every byte so the sanitizer sees the whole block.
            unsigned sum = 0;
            for (long i = 0; i < 3L * image->width * image->height; ++i)
                sum += image->data[i];
            (void)sum;
        }
    }
    // At least one mutated file still decodes, so the loop also exercises the decoding path and
    // not only the refusals.
    EXPECT_GT(decoded, 0);
}
