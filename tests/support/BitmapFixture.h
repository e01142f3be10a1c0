#pragma once

#include <string>
#include <vector>

// Writes an uncompressed 24-bit bitmap (40-byte header, bottom-up rows, padded to four
// bytes). `rgb` holds width * height pixels as red, green, blue, bottom row first.
bool writeBitmap24(const std::string& path, int width, int height,
                   const std::vector<unsigned char>& rgb);

// A width x height bitmap of one colour.
bool writeSolidBitmap24(const std::string& path, int width, int height, unsigned char red,
                        unsigned char green, unsigned char blue);
