/*
 * Turns a CourseLayout into triangle meshes. Islands become radial height fields, and each
 * island's faces are split by height into the seabed, sand and grass meshes. Rocks become noisy
 * lathed stacks, and ramps become sloped decks with side and back walls; the buoy is a lathe
 * around its own origin. Island geometry comes from one chain of helpers: coastFactor scales the
 * coast radius by angle, profile turns a radius fraction q into a height, and islandPoint combines
 * them into a world point. islandHeight inverts the same mapping, so a height query matches the
 * mesh vertices.
 */
#include "tools/datagen/CourseModels.h"

#include "tools/datagen/Noise.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

    const Vec3 up {0.0, 1.0, 0.0};
    // Depth the island skirts reach at the outer edge of their shelf; rocks start one unit below
    // it.
    const double seabedDepth = 10.0;

    // Factor on the coast radius at angle theta, centred on 1 and spread by coastNoise: with
    // coastNoise 0.12 and a noise value of 0.75 the coast sits at 1 + 0.12 * 0.5 = 1.06 of the
    // radius.
    double coastFactor(const Island& is, double theta)
    {
        return 1.0 + is.coastNoise * (2.0 * noise::angular(theta, 2.5, is.seed) - 1.0);
    }

    // Surface height at fraction q of the coast radius (1 at the waterline).
    double profile(const Island& is, double q, double x, double z)
    {
        // Past the waterline the skirt falls linearly over shelf radii and then stays flat: with
        // shelf 0.3, q = 1.15 gives -10 * 0.5 = -5, and any q from 1.3 on gives -10.
        if (q >= 1.0)
            return -seabedDepth * std::min(1.0, (q - 1.0) / is.shelf);
        // With inner at 0 there are no hills, only a parabolic dome that is beachTop at the centre
        // and 0 at the coast.
        if (is.inner <= 0.0)
            return is.beachTop * (1.0 - q * q);
        // The beach falls linearly from beachTop at q = inner to 0 at q = 1; with inner 0.78, q =
        // 0.89 gives half of beachTop.
        if (q >= is.inner)
            return is.beachTop * (1.0 - q) / (1.0 - is.inner);
        // t goes from 0 at the beach edge to 1 at the centre, and the smoothstep s starts flat, so
        // the hills meet the beach at exactly beachTop.
        double t = (is.inner - q) / is.inner;
        double s = t * t * (3.0 - 2.0 * t);
        // The bump is scaled by t so it vanishes at the beach edge and keeps the join continuous;
        // it is sampled at world x, z, so nearby rings share one field.
        double bump =
            (noise::fbm2(x / 40.0, z / 40.0, 3, 0, is.seed + 100) - 0.5) * 0.3 * is.height * t;
        return is.beachTop + (is.height - is.beachTop) * s + bump;
    }

    // The ellipse point at fraction q is stretched by the coast factor, turned by the island's
    // angle and moved to its centre, then given the profile height at that world x, z.
    Vec3 islandPoint(const Island& is, double q, double theta)
    {
        double m = coastFactor(is, theta);
        double lx = q * is.rx * m * std::cos(theta), lz = q * is.rz * m * std::sin(theta);
        double x = is.x + lx * std::cos(is.angle) - lz * std::sin(is.angle);
        double z = is.z + lx * std::sin(is.angle) + lz * std::cos(is.angle);
        return {x, profile(is, q, x, z), z};
    }

    Mesh islandMesh(const Island& is)
    {
        Mesh m("island", "");
        // Rings are packed closer toward the coast; the last two lie on the underwater skirt, the
        // final one at 1 + shelf where the profile reaches the seabed.
        const double rings[] = {
            0.12,          0.25, 0.38, 0.5, 0.62, 0.72, 0.8, 0.87, 0.94, 1.0, 1.0 + is.shelf / 3.0,
            1.0 + is.shelf};
        const int nRings = static_cast<int>(std::size(rings));
        // About one segment per 12 units of the longer radius's circumference, clamped to 20..56:
        // rx 95 gives round(2π * 95 / 12) = 50, while an islet with rx 28 gives 15 and is raised
        // to 20.
        const int segments = std::clamp(
            static_cast<int>(std::lround(2.0 * M_PI * std::max(is.rx, is.rz) / 12.0)), 20, 56);
        // The centre vertex at q = 0 carries the hill top plus its bump (beachTop for a sand bar).
        // UVs are world x, z over 16, so the texture scale is the same on every island.
        Vec3 c = islandPoint(is, 0.0, 0.0);
        int centre = m.addVertex(c, c.x / 16.0, c.z / 16.0);
        std::vector<int> ids(static_cast<size_t>(nRings) * segments);
        for (int k = 0; k < nRings; ++k)
            for (int j = 0; j < segments; ++j) {
                Vec3 p = islandPoint(is, rings[k], 2.0 * M_PI * j / segments);
                ids[static_cast<size_t>(k) * segments + j] = m.addVertex(p, p.x / 16.0, p.z / 16.0);
            }
        // j wraps modulo segments, so the last column of cells closes onto column 0 with no
        // duplicate seam vertices.
        auto id = [&](int k, int j) {
            return ids[static_cast<size_t>(k) * segments + (j % segments)];
        };
        // A fan from the centre to the innermost ring, then two triangles for each cell between
        // neighbouring rings.
        for (int j = 0; j < segments; ++j)
            m.addTriangle(centre, id(0, j), id(0, j + 1), up);
        for (int k = 0; k + 1 < nRings; ++k)
            for (int j = 0; j < segments; ++j) {
                m.addTriangle(id(k, j), id(k + 1, j), id(k + 1, j + 1), up);
                m.addTriangle(id(k, j), id(k + 1, j + 1), id(k, j + 1), up);
            }
        m.smoothNormals();
        return m;
    }

} // namespace

double CourseModels::islandHeight(const Island& is, double x, double z)
{
    // Undoes islandPoint. The offset is turned back into the island's axes. theta comes from the
    // ellipse-normalised coordinates, so it equals islandPoint's parameter angle, and q is the
    // elliptical radius divided by the coast factor there.
    double dx = x - is.x, dz = z - is.z;
    double lx = dx * std::cos(is.angle) + dz * std::sin(is.angle);
    double lz = -dx * std::sin(is.angle) + dz * std::cos(is.angle);
    double theta = std::atan2(lz / is.rz, lx / is.rx);
    double q = std::sqrt((lx / is.rx) * (lx / is.rx) + (lz / is.rz) * (lz / is.rz)) /
        coastFactor(is, theta);
    return profile(is, q, x, z);
}

std::vector<Mesh> CourseModels::islands(const CourseLayout& layout)
{
    // A 12 by 11 grid of cells over x -560..760 and z -420..760 at about -9; vertex (i, j) is
    // number i * 13 + j, and each cell is cut along its diagonal into two triangles.
    Mesh seabed("Seabed", "seabed.bmp");
    const double x0 = -560, x1 = 760, z0 = -420, z1 = 760;
    const int nx = 12, nz = 11;
    for (int i = 0; i <= nz; ++i)
        for (int j = 0; j <= nx; ++j) {
            double x = x0 + (x1 - x0) * j / nx, z = z0 + (z1 - z0) * i / nz;
            double y = -9.0 + 1.5 * (noise::fbm2(x / 150.0, z / 150.0, 2, 0, 90) - 0.5);
            seabed.addVertex({x, y, z}, x / 40.0, z / 40.0);
        }
    for (int i = 0; i < nz; ++i)
        for (int j = 0; j < nx; ++j) {
            int a = i * (nx + 1) + j;
            seabed.addTriangle(a, a + nx + 1, a + nx + 2, up);
            seabed.addTriangle(a, a + nx + 2, a + 1, up);
        }
    seabed.smoothNormals();

    Mesh sand("Sand", "sand.bmp"), grass("Grass", "grass.bmp");
    // Each island mesh is split by face-centre height, and the parts are appended in island order.
    for (const Island& is : layout.islands) {
        Mesh m = islandMesh(is);
        auto isGrass = [&](size_t f) {
            Vec3 c = m.faceCentre(f);
            // The grass line is a noisy height around 2.2, so the border between sand and grass
            // wanders instead of following one contour.
            double edge =
                2.2 + 1.6 * (noise::fbm2(c.x / 25.0, c.z / 25.0, 2, 0, is.seed + 200) - 0.5);
            return c.y > edge;
        };
        // Under water the slopes take the seabed's darker picture: the sea is added over
        // them, and bright sand there would glow.
        auto isUnderwater = [&](size_t f) { return m.faceCentre(f).y < -0.4; };
        seabed.append(m.extract("", "", isUnderwater));
        // Sand is whatever is neither underwater nor grass, so no face lands in both seabed and
        // sand, or in both sand and grass.
        sand.append(m.extract("", "", [&](size_t f) { return !isUnderwater(f) && !isGrass(f); }));
        grass.append(m.extract("", "", isGrass));
    }
    return {seabed, sand, grass};
}

std::vector<Mesh> CourseModels::rocks(const CourseLayout& layout)
{
    // All rocks share this mesh; each rock keeps the vertex numbers it adds in its own ids list.
    Mesh m("Rocks", "rock.bmp");
    const int segments = 14, rings = 7;
    const double base = -seabedDepth - 1.0;
    for (const Rock& r : layout.rocks) {
        // The texture repeats once per 14 units of circumference, and at least once: radius 7
        // gives round(43.98 / 14) = 3.
        const double around = std::max(1.0, std::round(2.0 * M_PI * r.radius / 14.0));
        // Ring heights: one ring at the seabed, the rest above the waterline where they show.
        double heights[rings + 1];
        // Ring 0 sits at -11, below the seabed depth of 10. Rings 1..7 rise evenly from -1.5 to
        // the top: height 13 gives steps of 14.5 / 6 ≈ 2.42.
        heights[0] = base;
        for (int k = 1; k <= rings; ++k)
            heights[k] = -1.5 + (r.height + 1.5) * (k - 1) / (rings - 1);
        auto ringPoint = [&](int k, int j) {
            // Using j % segments puts the seam column j = segments at column 0's angle, noise and
            // top offset, so the duplicate differs only in its u.
            double theta = 2.0 * M_PI * (j % segments) / segments;
            double y = heights[k];
            // The radius narrows with f² to 0.65 of the base at the top ring, is scaled by 0.65 +
            // 0.7 times the noise, and alternates 1.06 and 0.96 from ring to ring.
            double f = static_cast<double>(k) / rings;
            double n =
                noise::fbm3(std::cos(theta) * 2.5, y * 0.22, std::sin(theta) * 2.5, 3, r.seed);
            double ledge = (k % 2) ? 1.06 : 0.96; // weathered bands
            double rad = r.radius * (1.0 - 0.35 * f * f) * (0.65 + 0.7 * n) * ledge;
            if (k == rings) // a broken, uneven top edge
                y += 0.35 * r.radius * (noise::lattice(j % segments, 0, 0, r.seed) - 0.5);
            return Vec3 {r.x + rad * std::cos(theta), y, r.z + rad * std::sin(theta)};
        };
        std::vector<int> ids;
        for (int k = 0; k <= rings; ++k)
            for (int j = 0; j <= segments;
                 ++j) { // last column repeats the first for the texture seam
                Vec3 p = ringPoint(k, j);
                // u runs from 0 to around across the columns and v is the height over 12, so the
                // picture is stacked up the stack.
                ids.push_back(m.addVertex(p, around * j / segments, p.y / 12.0));
            }
        auto id = [&](int k, int j) { return ids[static_cast<size_t>(k) * (segments + 1) + j]; };
        for (int k = 0; k < rings; ++k)
            for (int j = 0; j < segments; ++j) {
                // Side faces face radially outward at the middle angle of their column.
                double mid = 2.0 * M_PI * (j + 0.5) / segments;
                Vec3 out {std::cos(mid), 0.0, std::sin(mid)};
                m.addTriangle(id(k, j), id(k + 1, j), id(k + 1, j + 1), out);
                m.addTriangle(id(k, j), id(k + 1, j + 1), id(k, j + 1), out);
            }
        // The top: a low, lumpy cap over the broken rim.
        Vec3 tip {r.x + 0.2 * r.radius, r.height + 0.15 * r.radius, r.z - 0.1 * r.radius};
        // The cap fans from a tip 0.15 radius above the rock's height, set off centre, down to the
        // broken top ring.
        int t = m.addVertex(tip, tip.x / 12.0, tip.z / 12.0);
        for (int j = 0; j < segments; ++j)
            m.addTriangle(t, id(rings, j), id(rings, j + 1), up);
    }
    m.smoothNormals();
    return {m};
}

std::vector<Mesh> CourseModels::ramps(const CourseLayout& layout)
{
    Mesh m("Ramps", "wood.bmp");
    const double lip = -0.5; // the front edge starts under water so craft slide on
    const int steps = 4;
    // Maps ramp-local (along, across, y) to world: along follows (dx, dz) and across follows its
    // perpendicular (-dz, dx).
    auto frame = [](const Ramp& r, double along, double across, double y) {
        return Vec3 {r.x + r.dx * along - r.dz * across, y, r.z + r.dz * along + r.dx * across};
    };
    // The deck rises linearly from the lip at t = 0 to the ramp's height at t = 1.
    auto deckHeight = [&](const Ramp& r, double t) { return lip + (r.height - lip) * t; };
    for (const Ramp& r : layout.ramps) {
        const double hl = r.length / 2.0, hw = r.width / 2.0;
        // Four strips per deck: for length 24 and height 3.2, strip 1 spans along -6..0 and rises
        // from 0.425 to 1.35. v = 3t repeats the wood picture three times along the deck, while u
        // spans 0..1.25 across it.
        for (int s = 0; s < steps; ++s) {
            double t0 = static_cast<double>(s) / steps, t1 = static_cast<double>(s + 1) / steps;
            double a0 = -hl + r.length * t0, a1 = -hl + r.length * t1;
            Vec3 p00 = frame(r, a0, -hw, deckHeight(r, t0)),
                 p01 = frame(r, a0, hw, deckHeight(r, t0));
            Vec3 p10 = frame(r, a1, -hw, deckHeight(r, t1)),
                 p11 = frame(r, a1, hw, deckHeight(r, t1));
            double v0 = 3.0 * t0, v1 = 3.0 * t1;
            m.addFlatTriangle(p00, p10, p11, up, {0.0, v0, 0.0, v1, 1.25, v1});
            m.addFlatTriangle(p00, p11, p01, up, {0.0, v0, 1.25, v1, 1.25, v0});
        }
    }
    // A second pass, run after every ramp's deck, adds the vertical faces. Each side gets a
    // triangle filling the wedge under the deck, and the high end gets a rectangle facing along
    // the climb.
    for (const Ramp& r : layout.ramps) {
        const double hl = r.length / 2.0, hw = r.width / 2.0;
        for (double side : {-1.0, 1.0}) {
            // A unit sideways vector, signed by side and with y 0.
            Vec3 out = frame(r, 0.0, side, 0.0) - frame(r, 0.0, 0.0, 0.0);
            Vec3 front = frame(r, -hl, side * hw, lip), backLow = frame(r, hl, side * hw, lip);
            Vec3 backTop = frame(r, hl, side * hw, r.height);
            m.addFlatTriangle(front, backLow, backTop, out, {0.0, 0.0, 3.0, 0.0, 3.0, 0.45});
        }
        Vec3 back = frame(r, 1.0, 0.0, 0.0) - frame(r, 0.0, 0.0, 0.0);
        Vec3 l0 = frame(r, hl, -hw, lip), l1 = frame(r, hl, -hw, r.height);
        Vec3 r0 = frame(r, hl, hw, lip), r1 = frame(r, hl, hw, r.height);
        m.addFlatTriangle(l0, r0, r1, back, {0.0, 0.0, 1.25, 0.0, 1.25, 0.45});
        m.addFlatTriangle(l0, r1, l1, back, {0.0, 0.0, 1.25, 0.45, 0.0, 0.45});
    }
    return {m};
}

std::vector<Mesh> CourseModels::buoy()
{
    // Lathe profile (radius, height, v): red and white float, dark pole, red top mark.
    struct P {
        double r, y, v;
    };
    // Points run from bottom to top. The first and last have radius 0, so the lathe closes at both
    // ends, and v climbs so the picture's bands follow the heights.
    const P profile[] = {{0.0, -1.5, 0.02}, {1.1, -1.4, 0.06}, {1.6, -0.9, 0.12}, {1.7, 0.2, 0.28},
                         {1.5, 1.0, 0.40},  {0.9, 1.5, 0.46},  {0.2, 1.7, 0.49},  {0.18, 1.7, 0.55},
                         {0.18, 4.6, 0.78}, {0.6, 4.8, 0.84},  {0.75, 5.3, 0.90}, {0.6, 5.8, 0.96},
                         {0.0, 6.0, 0.99}};
    const int segments = 10, n = static_cast<int>(std::size(profile));
    Mesh m("Buoy", "buoy.bmp");
    std::vector<int> ids;
    // Each profile point gives segments + 1 vertices; the extra one repeats angle 0 with u = 1 so
    // the texture wraps.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= segments; ++j) {
            double theta = 2.0 * M_PI * (j % segments) / segments;
            Vec3 p {profile[i].r * std::cos(theta), profile[i].y, profile[i].r * std::sin(theta)};
            ids.push_back(m.addVertex(p, static_cast<double>(j) / segments, profile[i].v));
        }
    auto id = [&](int i, int j) { return ids[static_cast<size_t>(i) * (segments + 1) + j]; };
    for (int i = 0; i + 1 < n; ++i) {
        double dr = profile[i + 1].r - profile[i].r, dy = profile[i + 1].y - profile[i].y;
        for (int j = 0; j < segments; ++j) {
            double mid = 2.0 * M_PI * (j + 0.5) / segments;
            // (dy, -dr) is the outward perpendicular of the profile edge in the radius-height
            // plane, turned to the middle angle and not normalised. For the bottom edge, dr 1.1
            // and dy 0.1 point it mostly down.
            Vec3 out {dy * std::cos(mid), -dr, dy * std::sin(mid)};
            // On a ring of radius 0 all vertices coincide, and the triangle using two of them
            // would be degenerate, so it is skipped. The bottom edge keeps only the second
            // triangle and the top edge only the first.
            if (profile[i].r > 0.0)
                m.addTriangle(id(i, j), id(i + 1, j + 1), id(i, j + 1), out);
            if (profile[i + 1].r > 0.0)
                m.addTriangle(id(i, j), id(i + 1, j), id(i + 1, j + 1), out);
        }
    }
    m.smoothNormals();
    return {m};
}

} // namespace datagen
