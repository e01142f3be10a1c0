/*
 * Paints the game's textures pixel by pixel from fixed-seed noise. One helper runs a per-pixel
 * lambda over a square image. Another samples fractal noise whose period equals the number of
 * lattice cells across the picture, so that noise wraps at the picture's edges. Each surface mixes
 * two or three base colours by weighted noise, sine bands or hard thresholds. The particle is a
 * radial falloff. The craft atlas fills four quarters and draws its digit with BlockFont.
 */
#include "tools/datagen/TexturePainter.h"

#include "tools/datagen/BlockFont.h"
#include "tools/datagen/Noise.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

    // Tileable fractal noise at pixel (x, y) of a size x size picture, cells across the picture.
    double tile(int x, int y, int size, int cells, int octaves, uint32_t seed)
    {
        // k is cells per pixel; for example, size 256 with 8 cells samples x from 0.016 to 7.98,
        // and the period of 8 makes x = 8 match x = 0.
        double k = static_cast<double>(cells) / size;
        return noise::fbm2((x + 0.5) * k, (y + 0.5) * k, octaves, cells, seed);
    }

    // Calls p with (x, y) for every pixel, row by row, and stores the Colour it returns.
    template <class Paint> Image paint(int size, Paint p)
    {
        Image img(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                img.set(x, y, p(x, y));
        return img;
    }

} // namespace

Image TexturePainter::water(int size)
{
    // Kept mid-dark: the game adds it over the scene at half strength.
    const Colour deep {0.06, 0.22, 0.36}, light {0.30, 0.55, 0.68};
    return paint(size, [&](int x, int y) {
        double n = tile(x, y, size, 8, 4, 11);
        // The ridge is 1 where the coarse noise is 0.5; the sixth power below leaves only narrow
        // crests. For example, noise 0.45 gives ridge 0.9, which becomes 0.53.
        double ridge = 1.0 - std::fabs(2.0 * tile(x, y, size, 4, 3, 12) - 1.0);
        double k = 0.6 * n + 0.5 * std::pow(ridge, 6.0);
        return mix(deep, light, std::clamp(k, 0.0, 1.0));
    });
}

Image TexturePainter::sand(int size)
{
    const Colour dark {0.52, 0.44, 0.28}, light {0.80, 0.70, 0.48}; // lit at full strength in game
    return paint(size, [&](int x, int y) {
        // The per-pixel hash adds fine grain, one value for each pixel.
        double n = 0.55 * tile(x, y, size, 8, 5, 21) + 0.45 * noise::lattice(x, y, 0, 22);
        // Six sine cycles run down the picture and are bent sideways by noise; a whole number of
        // cycles makes the top and bottom rows meet.
        double ripple =
            0.5 + 0.5 * std::sin(2.0 * M_PI * (y * 6.0 / size + 0.6 * tile(x, y, size, 4, 2, 23)));
        return mix(dark, light, std::clamp(0.7 * n + 0.3 * ripple, 0.0, 1.0));
    });
}

Image TexturePainter::grass(int size)
{
    const Colour dark {0.16, 0.30, 0.10}, light {0.42, 0.62, 0.24}, dry {0.55, 0.55, 0.30};
    return paint(size, [&](int x, int y) {
        double n = tile(x, y, size, 8, 5, 31);
        double blades = noise::lattice(x, y / 4, 0, 32); // 4 divides the size, so it tiles
        Colour c = mix(dark, light, std::clamp(0.6 * n + 0.4 * blades, 0.0, 1.0));
        // Dry patches appear only where the coarse noise passes 0.6, with the mix capped at 0.6;
        // for example, noise 0.75 gives 0.3.
        return mix(c, dry, std::clamp(2.0 * (tile(x, y, size, 4, 3, 33) - 0.6), 0.0, 0.6));
    });
}

Image TexturePainter::seabed(int size)
{
    const Colour dark {0.18, 0.26, 0.24}, light {0.42, 0.46, 0.36};
    return paint(size, [&](int x, int y) {
        double n = tile(x, y, size, 8, 5, 41);
        // This is a hard threshold, so the weed forms crisp patches rather than a gradient.
        double weed = tile(x, y, size, 16, 2, 42) > 0.62 ? 0.35 : 0.0;
        return mix(mix(dark, light, n), Colour {0.10, 0.30, 0.12}, weed);
    });
}

Image TexturePainter::rock(int size)
{
    const Colour dark {0.25, 0.23, 0.22}, light {0.58, 0.54, 0.50}, moss {0.25, 0.35, 0.18};
    return paint(size, [&](int x, int y) {
        double n = tile(x, y, size, 8, 6, 51);
        double strata =
            0.5 + 0.5 * std::sin(2.0 * M_PI * (y * 8.0 / size + 1.5 * tile(x, y, size, 4, 3, 52)));
        // Cracks are the thin contours where the noise lies within 0.48–0.52; their brightness is
        // halved.
        double crack = std::fabs(2.0 * tile(x, y, size, 8, 3, 53) - 1.0) < 0.04 ? 0.5 : 1.0;
        Colour c = scale(mix(dark, light, 0.6 * n + 0.4 * strata), crack);
        // Moss starts at noise 0.62, ramps three times as fast as the noise, and is capped at a
        // 0.7 mix.
        return mix(c, moss, std::clamp(3.0 * (tile(x, y, size, 4, 4, 54) - 0.62), 0.0, 0.7));
    });
}

Image TexturePainter::wood(int size)
{
    const Colour dark {0.36, 0.24, 0.13}, light {0.66, 0.48, 0.29};
    const int planks = 8;
    return paint(size, [&](int x, int y) {
        // plank is which of the 8 bands holds the row, and inPlank is the fraction of the way
        // through it; for example, size 128 and y = 20 give plank 1 and inPlank 32/128 = 0.25.
        int plank = y * planks / size;
        double inPlank = (y * planks % size) / static_cast<double>(size);
        // Sixteen sine cycles across the width keep the grain whole at the side edges; each plank
        // warps the grain with its own seed.
        double grain = 0.5 +
            0.5 *
                std::sin(2.0 * M_PI *
                         (x * 2.0 / size * 8.0 + 6.0 * tile(x, y, size, 4, 3, 61 + plank)));
        // One hashed shade per plank, so the planks differ in tone.
        double shade = 0.85 + 0.15 * noise::lattice(plank, 0, 0, 62);
        Colour c = scale(mix(dark, light, 0.5 * grain + 0.5 * tile(x, y, size, 8, 3, 63)), shade);
        // Darkens the edge rows of each plank as the seam; with size 128, inPlank steps by 0.0625
        // per row, so each plank's first row is darkened.
        if (inPlank < 0.06 || inPlank > 0.97)
            c = scale(c, 0.35);
        return c;
    });
}

Image TexturePainter::buoy(int size)
{
    const Colour red {0.85, 0.12, 0.08}, white {0.95, 0.95, 0.92}, pole {0.2, 0.2, 0.22};
    return paint(size, [&](int x, int y) {
        double v = (y + 0.5) / size;
        double grime = 0.85 + 0.15 * tile(x, y, size, 8, 3, 71);
        Colour c =
            v < 0.5 ? ((static_cast<int>(v * 8.0) % 2) ? white : red) : (v < 0.8 ? pole : red);
        return scale(c, grime);
    });
}

Image TexturePainter::particle(int size)
{
    return paint(size, [&](int x, int y) {
        // Maps pixel centres to [-1, 1]. k = e^(−4r²)(1 − r²) is 1 at the centre and reaches 0 at
        // r = 1. For example, r² = 0.25 gives about 0.28.
        double dx = (x + 0.5) / size * 2.0 - 1.0, dy = (y + 0.5) / size * 2.0 - 1.0;
        double r2 = dx * dx + dy * dy;
        double k = r2 >= 1.0 ? 0.0 : std::exp(-4.0 * r2) * (1.0 - r2);
        return Colour {k, k, k};
    });
}

Image TexturePainter::craft(int size, const Colour& playerColour, int number)
{
    const int half = size / 2;
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // u and v run 0–1 inside each quarter; for example, size 256 and x = 200 give u =
            // 72.5/128 ≈ 0.57.
            double u = (x % half + 0.5) / half, v = (y % half + 0.5) / half;
            double n = tile(x, y, size, 8, 3, 80);
            Colour c;
            if (x < half && y < half) { // skirt: black rubber with vertical folds
                // Twelve folds across the skirt quarter.
                double fold = 0.5 + 0.5 * std::cos(2.0 * M_PI * u * 12.0);
                c = scale(Colour {0.12, 0.12, 0.13}, 0.7 + 0.3 * fold + 0.2 * n);
            } else if (y < half) { // deck: player colour, white racing stripe, number
                c = scale(playerColour, 0.85 + 0.15 * n);
                if (std::fabs(v - 0.5) < 0.08)
                    c = Colour {0.92, 0.92, 0.90};
                // Maps the digit box, u 0.35–0.65 and v 0.67–0.92, onto a 5 by 7 grid with row 0
                // at the highest v; for example, u = 0.5 gives col 2.
                int col = static_cast<int>((u - 0.35) / 0.3 * 5.0),
                    row = static_cast<int>((0.92 - v) / 0.25 * 7.0);
                // One character, so number is taken as a single digit.
                char digit = static_cast<char>('0' + number);
                if (u > 0.35 && u < 0.65 && v > 0.67 && v < 0.92 && BlockFont::lit(digit, col, row))
                    c = Colour {0.95, 0.95, 0.95};
                if (u < 0.02 || u > 0.98 || v < 0.02 || v > 0.98)
                    c = scale(c, 0.6);
            } else if (x < half) { // cabin: colour with a band of dark windows
                c = scale(playerColour, 0.8 + 0.2 * n);
                // Six window columns across, each with a pillar of 12%; the glass shades by (v −
                // 0.45) × 2 down the band.
                if (v > 0.45 && v < 0.85 && std::fmod(u * 6.0, 1.0) > 0.12)
                    c = mix(Colour {0.10, 0.16, 0.24}, Colour {0.45, 0.60, 0.75},
                            std::clamp((v - 0.45) * 2.0, 0.0, 1.0));
            } else { // metal: brushed grey
                // y / 8 spreads each hashed value over eight rows, giving vertical brushed
                // streaks.
                c = scale(Colour {0.62, 0.64, 0.66}, 0.8 + 0.2 * noise::lattice(x, y / 8, 0, 81));
            }
            img.set(x, y, c);
        }
    return img;
}

} // namespace datagen
