#pragma once

#include "platform/bitmap/RGBImage.h"

// The bitmap loading shared by every owner's loadBMP (level, head-up display, models,
// spray): null for a null name or a file that cannot be opened for reading, without a word;
// otherwise the decoded image, or null when the file is not a bitmap we decode.
// The caller owns the image: releaseImage() after the upload.
RGBImage* loadBMP(const char* fileName);

// Releases the pixel block, then the record. Null is allowed.
void releaseImage(RGBImage* image);
