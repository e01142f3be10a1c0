#pragma once

#include "platform/bitmap/RGBImage.h"

#include <functional>

// The bitmap loading shared by every owner's loadBMP (level, head-up display, models,
// spray): null for a null name or a file that cannot be opened for reading, without a word;
// otherwise the decoded image, or null when the file is not a bitmap we decode.
// The caller owns the image: releaseImage() after the upload.
RGBImage* loadBMP(const char* fileName);

// Releases the pixel block, then the record. Null is allowed.
void releaseImage(RGBImage* image);

// Fills texture names[i] with the image that load gives for files[i], as RGB with linear
// filters (rows tightly packed; the unpack alignment is put back after). With clampToEdge the
// textures do not wrap. A file load gives nothing for leaves its texture without an image,
// silently. Needs the GL context; returns how many images went up.
int uploadTextures(const char* const files[], const unsigned names[], int count, bool clampToEdge,
                   const std::function<RGBImage*(const char*)>& load);
