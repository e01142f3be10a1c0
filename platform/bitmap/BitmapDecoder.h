#pragma once

#include "platform/bitmap/RGBImage.h"

#include <cstddef>

// Windows bitmap (.bmp) decoding into an RGBImage.
//
// Accepted: the 40-byte information header (uncompressed 1, 4, 8, 16, 24 and 32 bits per
// pixel, and 16 or 32 bits with bit-field masks) and the 12-byte core header (1, 4, 8 and 24
// bits); bottom-up and, with the 40-byte header, top-down rows. Everything else gives null:
// other header sizes, compressed data, truncated files, a palette index past the palette,
// sides of 0 or above kMaxBitmapSide.
//
// The result is owned by the caller (see RGBImage); null means the input was not decoded.
// Nothing is printed.
//
// Our own decoder rather than stb_image: stb accepts more header kinds and RLE (we would
// re-parse the headers to refuse them), delivers rows top-down, and maps a palette index
// past a short palette to a colour instead of refusing the file.

// Larger sides are refused outright: no texture the game draws comes near it, and it keeps
// every size computation far from overflow.
constexpr int kMaxBitmapSide = 16384;

RGBImage* decodeBitmap(const unsigned char* bytes, std::size_t size);

// Reads the whole file and decodes it; null when it cannot be opened or decoded.
RGBImage* readBitmapFile(const char* path);
