#include "scene/BitmapLoader.h"

#include "platform/bitmap/BitmapDecoder.h"

#include <cstdio>

RGBImage* loadBMP(const char* fileName)
{
    if (fileName == nullptr)
        return nullptr;
    // Probe first, so that a missing file never reaches the decoder.
    std::FILE* file = std::fopen(fileName, "r");
    if (file == nullptr)
        return nullptr;
    std::fclose(file);
    return readBitmapFile(fileName);
}

void releaseImage(RGBImage* image)
{
    if (image == nullptr)
        return;
    delete[] image->data;
    delete image;
}
