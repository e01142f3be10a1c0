/*
 * Loads bitmap files into RGBImage records and uploads them as GL textures, releasing each image
 * as soon as its texture is filled.
 */
#include "scene/BitmapLoader.h"

#include "platform/bitmap/BitmapDecoder.h"

#include <GL/gl.h>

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
    // The pixel block is released with delete[], so every image passed here must carry data
    // allocated as an array.
    delete[] image->data;
    delete image;
}

int uploadTextures(const char* const files[], const unsigned names[], int count, bool clampToEdge,
                   const std::function<RGBImage*(const char*)>& load)
{
    // Bitmap rows are packed tightly, whatever their width.
    GLint alignment = 4;
    // The current alignment is read so that it can be restored after the loop. A tight row 5
    // pixels wide is 15 bytes, which an alignment of 4 would read as 16.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int uploaded = 0;
    for (int i = 0; i < count; ++i) {
        RGBImage* image = load(files[i]);
        // A skipped file leaves names[i] unbound and untouched, and it is not counted in the
        // result.
        if (image == nullptr)
            continue;
        glBindTexture(GL_TEXTURE_2D, names[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        if (clampToEdge) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        // Internal format 3 asks for three components per texel.
        glTexImage2D(GL_TEXTURE_2D, 0, 3, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     image->data);
        releaseImage(image);
        ++uploaded;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return uploaded;
}
