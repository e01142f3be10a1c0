/*
 * Paints the sky box faces by turning each pixel into a unit view direction and colouring it from
 * that direction alone. Below the horizon it shades sea. Above it, it blends horizon to zenith,
 * adds a sun glow and disc, lays clouds projected onto a flat layer, and then paints low hills
 * chosen by azimuth. The noise seeds are fixed numbers, so the sky depends only on the face and
 * the size.
 */
#include "tools/datagen/SkyPainter.h"

#include "tools/datagen/Noise.h"

#include <algorithm>
#include <cmath>

namespace datagen {

Vec3 SkyPainter::direction(Face face, double s, double t)
{
    // Maps s and t from [0, 1] to [-1, 1] across the face; for example, s = 0.5 gives a = 0, the
    // face centre.
    const double a = 2.0 * s - 1.0, b = 2.0 * t - 1.0;
    switch (face) {
    case North:
        return normalised({a, b, 1.0});
    case South:
        return normalised({-a, b, -1.0});
    case Up:
        return normalised({-a, 1.0, b});
    case East:
        return normalised({1.0, b, -a});
    case West:
        return normalised({-1.0, b, a});
    }
    // Reached only for a value outside the five faces; it falls back to straight up.
    return {0.0, 1.0, 0.0};
}

Colour SkyPainter::colour(const Vec3& d)
{
    const Colour zenith {0.16, 0.36, 0.70}, horizon {0.72, 0.84, 0.92};
    const Colour seaFar {0.45, 0.60, 0.68}, seaNear {0.05, 0.20, 0.30};
    const Vec3 sun = normalised({0.55, 0.45, 0.70});
    const double azimuth = std::atan2(d.z, d.x);

    if (d.y < 0.0) {
        // The sea goes from the far colour to the near one down to d.y = -1/6, where k reaches 1;
        // for example, d.y = -0.05 gives k = 0.3^0.6 ≈ 0.49.
        double k = std::pow(std::min(1.0, -d.y * 6.0), 0.6);
        double wave = noise::fbm3(d.x * 40.0, d.y * 40.0, d.z * 40.0, 3, 5);
        return scale(mix(seaFar, seaNear, k), 0.9 + 0.2 * wave);
    }

    double up = std::pow(d.y, 0.5);
    Colour c = mix(horizon, zenith, up);
    double sunDot = std::max(0.0, dot(d, sun));
    // The disc rises from 0 at sunDot 0.9990 to 1 at 0.9996; the next line smooths it as 3x² − 2x³
    // and adds a broad glow.
    double disc = std::clamp((sunDot - 0.9990) / 0.0006, 0.0, 1.0);
    double glow = 0.35 * std::pow(sunDot, 12.0) + disc * disc * (3.0 - 2.0 * disc);
    c = {c.r + glow, c.g + glow * 0.95, c.b + glow * 0.8};

    // Clouds on a flat layer above the sea, thinning towards the horizon.
    if (d.y > 0.02) {
        // Divides by d.y to project the ray onto a plane at unit height, so clouds crowd towards
        // the horizon; the d.y > 0.02 test keeps the divisor away from zero.
        double cx = d.x / d.y * 1.5, cz = d.z / d.y * 1.5;
        double n = noise::fbm2(cx + 20.0, cz + 20.0, 5, 0, 7);
        double cover = std::clamp((n - 0.52) * 4.0, 0.0, 1.0) * std::clamp(d.y * 5.0, 0.0, 1.0);
        c = mix(c, Colour {0.96, 0.96, 0.97}, cover * 0.85);
    }

    // Far islands: a low ragged band of hills at a few bearings.
    double hill = noise::angular(azimuth, 3.0, 9) - 0.55;
    // Hills rise only where the angular noise passes 0.55, to 0.12 times the excess plus a 0.004
    // base; for example, noise 0.8 gives height 0.034.
    double height = std::max(0.0, hill) * 0.12 + (hill > 0.0 ? 0.004 : 0.0);
    if (d.y < height) {
        double shade = 0.8 + 0.2 * noise::fbm3(d.x * 60.0, d.y * 60.0, d.z * 60.0, 2, 8);
        c = scale(mix(Colour {0.30, 0.42, 0.38}, Colour {0.45, 0.55, 0.55}, 1.0 - d.y / height),
                  shade);
    }
    return c;
}

Image SkyPainter::face(Face f, int size)
{
    Image img(size, size);
    // Samples pixel centres, (x + 0.5) / size, so no sample falls exactly on a face edge.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.set(x, y, colour(direction(f, (x + 0.5) / size, (y + 0.5) / size)));
    return img;
}

} // namespace datagen
