#pragma once

// A decoded picture: width x height pixels of red, green, blue bytes, rows from the bottom
// of the picture upwards, each row exactly width * 3 bytes (no padding).
// Both the record and the pixel block come from new / new[]; the owner releases the pixel
// block (delete[] data) and then the record (delete) once the pixels are uploaded.
struct RGBImage {
    int width;
    int height;
    unsigned char* data;
};
