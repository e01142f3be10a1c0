/*
 * Decodes an in-memory Windows bitmap into a bottom-up RGB image, and reads whole files for it.
 * decodeBitmap checks the file header and hands the core or information header to its reader to
 * fill a Layout. It then checks the sides, the palette and the pixel-data extent against the
 * buffer, and converts each stored row with convertRow. Any failure returns null and frees the
 * partial pixel block. Channel turns a bit mask into a shift and a maximum so that 16- and 32-bit
 * pixels scale to 0 to 255.
 */
#include "platform/bitmap/BitmapDecoder.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;
// No bitmap the decoder accepts needs more: 16384 x 16384 at 32 bits plus headers and palette.
constexpr long kMaxFileSize = 1100L * 1024 * 1024;

// Little-endian: bytes 0x34 0x12 read as 0x1234.
std::uint32_t readU16(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t readU32(const unsigned char* p)
{
    return readU16(p) | readU16(p + 2) << 16;
}

// One colour channel given by a bit mask: where it sits and how wide it is.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0; // the largest value the channel can hold; 0 for an empty mask

    // Masks must be one run of set bits; an empty mask reads as 0.
    bool set(std::uint32_t bits)
    {
        mask = bits;
        if (bits == 0)
            return true;
        // Drops trailing zero bits, counting them into shift; mask 0x03e0 gives shift 5 and bits
        // 0x1f.
        while (!(bits & 1u)) {
            bits >>= 1;
            ++shift;
        }
        // A single run of ones plus one has no bit in common with it: 0x1f & 0x20 is 0, but mask
        // 0b101 gives 0b101 & 0b110 = 0b100 and is refused.
        if (bits & (bits + 1))
            return false;
        maximum = bits;
        return true;
    }

    unsigned char expand(std::uint32_t pixel) const
    {
        if (maximum == 0)
            return 0;
        const std::uint64_t value = (pixel & mask) >> shift;
        // Rounds to the nearest 0 to 255 level: a 5-bit value of 16 gives (16 * 255 + 15) / 31 =
        // 132, and 31 gives 255.
        return static_cast<unsigned char>((value * 255 + maximum / 2) / maximum);
    }
};

struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0; // always positive here
    bool topDown = false;
    std::uint32_t bitsPerPixel = 0;
    std::size_t paletteOffset = 0;
    std::size_t paletteEntrySize = 0; // 3 for the core header, 4 for the information header
    std::uint32_t paletteCount = 0;
    Channel red, green, blue;
};

// The core header stores sides as unsigned 16 bits, so rows are always bottom-up here, and there
// is no compression field to check.
bool readCoreHeader(const unsigned char* header, Layout& layout)
{
    layout.width = readU16(header + 4);
    layout.height = readU16(header + 6);
    const std::uint32_t planes = readU16(header + 8);
    layout.bitsPerPixel = readU16(header + 10);
    if (planes != 1)
        return false;
    switch (layout.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
        layout.paletteCount = 1u << layout.bitsPerPixel;
        break;
    case 24:
        break;
    default:
        return false;
    }
    layout.paletteOffset = kFileHeaderSize + kCoreHeaderSize;
    layout.paletteEntrySize = 3;
    return true;
}

bool readInfoHeader(const unsigned char* bytes, std::size_t size, Layout& layout,
                    std::size_t& headersEnd)
{
    const unsigned char* header = bytes + kFileHeaderSize;
    // Width and height are signed 32-bit fields; a negative width stays negative and fails the
    // side check in decodeBitmap.
    layout.width = static_cast<std::int32_t>(readU32(header + 4));
    const std::int64_t height = static_cast<std::int32_t>(readU32(header + 8));
    const std::uint32_t planes = readU16(header + 12);
    layout.bitsPerPixel = readU16(header + 14);
    const std::uint32_t compression = readU32(header + 16);
    const std::uint32_t coloursUsed = readU32(header + 32);
    if (planes != 1)
        return false;
    // A negative height marks top-down rows; its magnitude is the height, computed in 64 bits so
    // that -2^31 negates without overflow.
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    layout.paletteOffset = headersEnd;
    layout.paletteEntrySize = 4;

    if (compression == kCompressionBitFields) {
        if (layout.bitsPerPixel != 16 && layout.bitsPerPixel != 32)
            return false;
        // The three 4-byte masks follow the 40-byte header and must fit in the buffer.
        if (size < headersEnd + 12)
            return false;
        const unsigned char* masks = bytes + headersEnd;
        if (!layout.red.set(readU32(masks)) || !layout.green.set(readU32(masks + 4)) ||
            !layout.blue.set(readU32(masks + 8)))
            return false;
        // Moving headersEnd past the masks makes decodeBitmap refuse a pixel offset that points
        // into them.
        headersEnd += 12;
        return true;
    }
    if (compression != kCompressionNone)
        return false;

    switch (layout.bitsPerPixel) {
    case 1:
    case 4:
    case 8: {
        const std::uint32_t full = 1u << layout.bitsPerPixel;
        if (coloursUsed > full)
            return false;
        // A colours-used count of 0 means the full palette for the depth, 2^bits entries.
        layout.paletteCount = coloursUsed == 0 ? full : coloursUsed;
        return true;
    }
    case 16:
        return layout.red.set(0x7c00) && layout.green.set(0x03e0) && layout.blue.set(0x001f);
    case 24:
        return true;
    case 32:
        return layout.red.set(0xff0000) && layout.green.set(0xff00) && layout.blue.set(0xff);
    default:
        return false;
    }
}

// Converts one stored row into packed RGB. False when a palette index lies past the palette.
bool convertRow(const unsigned char* row, const Layout& layout, const unsigned char* palette,
                unsigned char* out)
{
    const std::int64_t width = layout.width;
    switch (layout.bitsPerPixel) {
    case 1:
    case 4:
    case 8: {
        const std::uint32_t bits = layout.bitsPerPixel;
        const std::uint32_t perByte = 8 / bits;
        const std::uint32_t valueMask = (1u << bits) - 1;
        for (std::int64_t x = 0; x < width; ++x) {
            // Example at 4 bits: perByte is 2, and pixel 3 reads byte 1, slot 1, shift 8 - 4 * 2 =
            // 0, so it takes the low nibble; pixel 2 takes the high nibble.
            const unsigned char byte = row[x / perByte];
            const std::uint32_t slot = static_cast<std::uint32_t>(x % perByte);
            // The leftmost pixel sits in the byte's highest bits.
            const std::uint32_t index = (byte >> (8 - bits * (slot + 1))) & valueMask;
            // A short palette is refused here rather than read past its end.
            if (index >= layout.paletteCount)
                return false;
            const unsigned char* entry = palette + index * layout.paletteEntrySize;
            // Palette entries store blue, green, red, so they are reversed into RGB; the fourth
            // byte of information-header entries is skipped through the entry size.
            out[3 * x] = entry[2];
            out[3 * x + 1] = entry[1];
            out[3 * x + 2] = entry[0];
        }
        return true;
    }
    case 24:
        for (std::int64_t x = 0; x < width; ++x) {
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
        return true;
    case 16:
    case 32: {
        const bool wide = layout.bitsPerPixel == 32;
        for (std::int64_t x = 0; x < width; ++x) {
            const std::uint32_t pixel = wide ? readU32(row + 4 * x) : readU16(row + 2 * x);
            out[3 * x] = layout.red.expand(pixel);
            out[3 * x + 1] = layout.green.expand(pixel);
            out[3 * x + 2] = layout.blue.expand(pixel);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

RGBImage* decodeBitmap(const unsigned char* bytes, std::size_t size)
{
    // The file header plus the header-size field must be present before anything is read.
    if (bytes == nullptr || size < kFileHeaderSize + 4)
        return nullptr;
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return nullptr;
    const std::size_t pixelOffset = readU32(bytes + 10);
    const std::uint32_t headerSize = readU32(bytes + kFileHeaderSize);
    if (headerSize != kCoreHeaderSize && headerSize != kInfoHeaderSize)
        return nullptr;
    std::size_t headersEnd = kFileHeaderSize + headerSize;
    if (size < headersEnd)
        return nullptr;

    Layout layout;
    const bool known = headerSize == kCoreHeaderSize
        ? readCoreHeader(bytes + kFileHeaderSize, layout)
        : readInfoHeader(bytes, size, layout, headersEnd);
    if (!known)
        return nullptr;
    if (layout.width <= 0 || layout.height <= 0 || layout.width > kMaxBitmapSide ||
        layout.height > kMaxBitmapSide)
        return nullptr;

    // Sides are at most 16384 and bits per pixel at most 32, so these stay far from overflow.
    const std::size_t paletteBytes =
        static_cast<std::size_t>(layout.paletteCount) * layout.paletteEntrySize;
    // Once the palette bounds are checked here, convertRow can index any entry below paletteCount.
    if (layout.paletteOffset + paletteBytes > size)
        return nullptr;
    // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
    const std::size_t stride =
        static_cast<std::size_t>((layout.width * layout.bitsPerPixel + 31) / 32 * 4);
    const std::size_t height = static_cast<std::size_t>(layout.height);
    // The last row's fill bytes may be missing; its pixels may not.
    const std::size_t lastRowBytes =
        static_cast<std::size_t>((layout.width * layout.bitsPerPixel + 7) / 8);
    // For that width the last row needs only (72 + 7) / 8 = 9 bytes, so a 2-row image needs 12 + 9
    // = 21 bytes from pixelOffset.
    if (pixelOffset < headersEnd || pixelOffset > size ||
        size - pixelOffset < (height - 1) * stride + lastRowBytes)
        return nullptr;

    const std::size_t rowBytes = static_cast<std::size_t>(layout.width) * 3;
    // The unique_ptr frees the pixel block when a row fails to convert.
    std::unique_ptr<unsigned char[]> data(new unsigned char[rowBytes * height]);
    const unsigned char* palette = bytes + layout.paletteOffset;
    for (std::size_t row = 0; row < height; ++row) {
        // Output rows run from the bottom of the picture up.
        const std::size_t outRow = layout.topDown ? height - 1 - row : row;
        if (!convertRow(bytes + pixelOffset + row * stride, layout, palette,
                        data.get() + outRow * rowBytes))
            return nullptr;
    }

    RGBImage* image = new RGBImage;
    image->width = static_cast<int>(layout.width);
    image->height = static_cast<int>(layout.height);
    // Ownership of the pixel block passes to the image, which the caller releases as RGBImage
    // describes.
    image->data = data.release();
    return image;
}

RGBImage* readBitmapFile(const char* path)
{
    if (path == nullptr)
        return nullptr;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return nullptr;
    std::vector<unsigned char> bytes;
    long length = -1;
    // The length comes from seeking to the end; a failed seek or ftell leaves it at -1.
    if (std::fseek(file, 0, SEEK_END) == 0)
        length = std::ftell(file);
    // An empty file, a file over kMaxFileSize or a failed rewind leaves bytes empty and so gives
    // null.
    if (length > 0 && length <= kMaxFileSize && std::fseek(file, 0, SEEK_SET) == 0) {
        bytes.resize(static_cast<std::size_t>(length));
        // A short read clears the buffer, giving null rather than decoding a partial file.
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
            bytes.clear();
    }
    std::fclose(file);
    if (bytes.empty())
        return nullptr;
    return decodeBitmap(bytes.data(), bytes.size());
}
