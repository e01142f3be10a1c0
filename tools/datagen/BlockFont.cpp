/*
 * Draws a word into an image in blocky capitals with a soft glow around them. lit looks a
 * character up in a fixed table of 5-by-7 row patterns. word scales those cells to fill the image,
 * marks the strokes in a coverage buffer, box-blurs a copy of it for the glow, and then colours
 * each row along a vertical gradient.
 */
#include "tools/datagen/BlockFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen {

namespace {

    struct Glyph {
        char c;
        const char* rows[7];
    };

    const Glyph glyphs[] = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    };

} // namespace

bool BlockFont::lit(char c, int column, int row)
{
    // Characters missing from the table, space among them, and any cell outside the glyph come
    // back unlit, so they draw as gaps.
    if (column < 0 || column >= kGlyphWidth || row < 0 || row >= kGlyphHeight)
        return false;
    for (const Glyph& g : glyphs)
        if (g.c == c)
            return g.rows[row][column] == '#';
    return false;
}

Image BlockFont::word(const std::string& text, int width, int height, const Colour& top,
                      const Colour& bottom)
{
    Image img(width, height);
    const int n = static_cast<int>(text.size());
    if (n == 0)
        return img;
    // Each glyph plus one blank column between neighbours and none after the last: with 5-wide
    // glyphs, three letters take 3 * 6 - 1 = 17 cells.
    const int cells = n * (kGlyphWidth + 1) - 1;
    const int margin = width / 16;
    const int sx = std::max(1, (width - 2 * margin) / cells);
    // The cell height fits the rows inside the margins but is held to 1.5 times the width: for 256
    // by 64 with 11 cells, sx = 20 and sy = min(4, 30) = 4.
    const int sy = std::max(1, std::min((height - 2 * margin) / kGlyphHeight, sx * 3 / 2));
    const int textW = cells * sx, textH = kGlyphHeight * sy;
    // The text is centred both ways; glyph row 0 fills y from yTop - sy up to yTop - 1.
    const int x0 = (width - textW) / 2, yTop = (height + textH) / 2; // rows run bottom-up

    // Coverage of the strokes, then a blurred copy of it as the glow.
    std::vector<double> cover(static_cast<size_t>(width) * height, 0.0);
    for (int i = 0; i < n; ++i)
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col) {
                if (!lit(text[i], col, row))
                    continue;
                int px = x0 + (i * (kGlyphWidth + 1) + col) * sx;
                int py = yTop - (row + 1) * sy;
                for (int y = py; y < py + sy; ++y)
                    for (int x = px; x < px + sx; ++x)
                        if (x >= 0 && x < width && y >= 0 && y < height)
                            cover[static_cast<size_t>(y) * width + x] = 1.0;
            }
    // Box blur of radius half a cell width, run across rows and then down columns; indices are
    // clamped, so edge pixels repeat beyond the image.
    const int r = std::max(1, sx / 2);
    std::vector<double> glow(cover.size(), 0.0), tmp(cover.size(), 0.0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double s = 0.0;
            for (int k = -r; k <= r; ++k)
                s += cover[static_cast<size_t>(y) * width + std::clamp(x + k, 0, width - 1)];
            tmp[static_cast<size_t>(y) * width + x] = s / (2 * r + 1);
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double s = 0.0;
            for (int k = -r; k <= r; ++k)
                s += tmp[static_cast<size_t>(std::clamp(y + k, 0, height - 1)) * width + x];
            glow[static_cast<size_t>(y) * width + x] = s / (2 * r + 1);
        }
    for (int y = 0; y < height; ++y) {
        // t runs from 0 at the top of the text to 1 at its foot and holds at those ends, so the
        // gradient spans the letters and not the whole image.
        double t = std::clamp((yTop - y) / static_cast<double>(std::max(1, textH)), 0.0, 1.0);
        Colour c = mix(top, bottom, t);
        for (int x = 0; x < width; ++x) {
            size_t i = static_cast<size_t>(y) * width + x;
            // Strokes get the full colour; elsewhere the glow is dimmed to 0.45 of its blurred
            // coverage.
            double k = cover[i] > 0.0 ? 1.0 : 0.45 * glow[i];
            img.set(x, y, scale(c, k));
        }
    }
    return img;
}

} // namespace datagen
