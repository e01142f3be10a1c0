/*
 * Builds the hovercraft as one textured mesh in its own frame around a superellipse outline.
 * Stacked rings form the skirt and hull side, and a fan forms the deck. Flat quads form the cabin,
 * the two fan ducts and their posts. Texture coordinates come from four quarters of one atlas
 * picture, reached through inU and inV, and addQuad turns four corners into two flat triangles.
 * Normals are smoothed once at the end.
 */
#include "tools/datagen/CraftModel.h"

#include <cmath>

namespace datagen {

namespace {

    const int segments = 40;

    // Rounded-rectangle outline of the hull at angle phi, scaled.
    Vec3 outline(double phi, double scale, double y)
    {
        const double p = 3.0;
        double c = std::cos(phi), s = std::sin(phi);
        double x = std::copysign(std::pow(std::fabs(c), 2.0 / p), c) * CraftModel::kHalfLength;
        double z = std::copysign(std::pow(std::fabs(s), 2.0 / p), s) * CraftModel::kHalfWidth;
        return {x * scale, y, z * scale};
    }

    // Atlas quarters (see the craft texture): u0, v0 of each.
    struct Region {
        double u0, v0;
    };
    const Region skirtArea {0.0, 0.0}, deckArea {0.5, 0.0}, cabinArea {0.0, 0.5},
        metalArea {0.5, 0.5};

    // Maps 0..1 into a quarter with a 0.01 margin on each side: u from 0 to 1 in the deck quarter
    // becomes 0.51 to 0.99.
    double inU(const Region& r, double u)
    {
        return r.u0 + 0.01 + 0.48 * u;
    }
    double inV(const Region& r, double v)
    {
        return r.v0 + 0.01 + 0.48 * v;
    }

    // Corners go in order around the quad: a and b take v0, c and d take v1, a and d sit at u 0,
    // and b and c at u 1.
    void addQuad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                 const Vec3& facing, const Region& r, double v0, double v1)
    {
        m.addFlatTriangle(a, b, c, facing,
                          {inU(r, 0), inV(r, v0), inU(r, 1), inV(r, v0), inU(r, 1), inV(r, v1)});
        m.addFlatTriangle(a, c, d, facing,
                          {inU(r, 0), inV(r, v0), inU(r, 1), inV(r, v1), inU(r, 0), inV(r, v1)});
    }

} // namespace

std::vector<Mesh> CraftModel::build(const std::string& texture)
{
    Mesh m("Hovercraft", texture);

    // Skirt and hull side: rings from the skirt's foot up to the deck edge.
    struct Ring {
        double scale, y, v;
        const Region* area;
    };
    // Each ring is scale, height, v and region. The skirt narrows to 0.93 at its foot and bulges
    // to 1.04. The two rings at the rim sit at one position, one ending the skirt quarter and one
    // starting the deck quarter, so the bands share no vertices.
    const Ring rings[] = {{0.93, kSkirtBottom, 0.0, &skirtArea}, {1.0, -1.75, 0.25, &skirtArea},
                          {1.04, -1.2, 0.55, &skirtArea},        {1.03, -0.7, 0.85, &skirtArea},
                          {1.0, -0.45, 1.0, &skirtArea},         {1.0, -0.45, 0.05, &deckArea},
                          {0.96, kDeckHeight, 0.0, &deckArea}};
    const int nRings = static_cast<int>(std::size(rings));
    std::vector<int> ids;
    for (int k = 0; k < nRings; ++k)
        for (int j = 0; j <= segments; ++j) {
            // The seam column j = segments repeats phi 0 with u at the region's far edge.
            double phi = 2.0 * M_PI * (j % segments) / segments;
            ids.push_back(m.addVertex(outline(phi, rings[k].scale, rings[k].y),
                                      inU(*rings[k].area, static_cast<double>(j) / segments),
                                      inV(*rings[k].area, rings[k].v)));
        }
    auto id = [&](int k, int j) { return ids[static_cast<size_t>(k) * (segments + 1) + j]; };
    for (int k = 0; k + 1 < nRings; ++k) {
        if (rings[k].area != rings[k + 1].area)
            continue; // the two rings at the hull rim only change the texture
        for (int j = 0; j < segments; ++j) {
            Vec3 out = outline(2.0 * M_PI * (j + 0.5) / segments, 1.0, 0.0);
            // Bands face outward horizontally; the top band steps in from scale 1.0 to 0.96 as it
            // rises, so its facing is tilted up by a y of 2 before normalising.
            Vec3 facing = normalised(Vec3 {out.x, k + 1 == nRings - 1 ? 2.0 : 0.0, out.z});
            m.addTriangle(id(k, j), id(k + 1, j), id(k + 1, j + 1), facing);
            m.addTriangle(id(k, j), id(k + 1, j + 1), id(k, j + 1), facing);
        }
    }

    // Flat deck.
    const Vec3 up {0.0, 1.0, 0.0};
    // Deck coordinates map x over -kHalfLength..kHalfLength and z over the full width onto the
    // deck quarter's 0..1.
    auto deckUv = [](const Vec3& p) {
        return std::array<double, 2> {inU(deckArea, 0.5 + 0.5 * p.x / kHalfLength),
                                      inV(deckArea, 0.5 + 0.5 * p.z / kHalfWidth)};
    };
    Vec3 centre {0.0, kDeckHeight, 0.0};
    auto cuv = deckUv(centre);
    // The deck gets its own vertices at the top ring's positions, with an up normal and
    // deck-quarter coordinates; the fan wraps through (j + 1) % segments.
    int c = m.addVertex(centre, up, cuv[0], cuv[1]);
    std::vector<int> deck;
    for (int j = 0; j < segments; ++j) {
        Vec3 p = outline(2.0 * M_PI * j / segments, 0.96, kDeckHeight);
        auto uv = deckUv(p);
        deck.push_back(m.addVertex(p, up, uv[0], uv[1]));
    }
    for (int j = 0; j < segments; ++j)
        m.addTriangle(c, deck[j], deck[(j + 1) % segments], up);

    // Cabin on the rear half: walls with windows, a raked windscreen, a flat roof.
    const double x0 = -2.9, x1 = 0.3, zw = 3.0, roofY = 1.3, rx0 = -2.6, rx1 = -0.3, rz = 2.6;
    const double y0 = kDeckHeight;
    // The base spans x -2.9..0.3 and z ±3. The roof is smaller, x -2.6..-0.3 and z ±2.6 at height
    // 1.3, so every wall leans inward.
    Vec3 b[4] = {{x1, y0, -zw}, {x1, y0, zw}, {x0, y0, zw}, {x0, y0, -zw}};
    Vec3 t[4] = {{rx1, roofY, -rz}, {rx1, roofY, rz}, {rx0, roofY, rz}, {rx0, roofY, -rz}};
    for (int i = 0; i < 4; ++i) {
        int k = (i + 1) % 4;
        Vec3 mid = (b[i] + b[k]) * 0.5;
        // Facing runs from the cabin's centre line x = -1.3 to the wall's middle and is lifted by
        // 0.5 for the lean: the front wall at x = 0.3 faces along (1.6, 0.5, 0) normalised.
        Vec3 facing = normalised(Vec3 {mid.x - (x0 + x1) / 2.0, 0.5, mid.z});
        addQuad(m, b[i], b[k], t[k], t[i], facing, cabinArea, 0.0, 1.0);
    }
    addQuad(m, t[0], t[1], t[2], t[3], up, cabinArea, 0.02, 0.3);

    // Two fan ducts behind the cabin.
    const int ring = 12;
    const double fx = -3.2, fy = 1.75, fr = 1.35, inner = 1.1, depth = 0.6;
    for (double fz : {-2.1, 2.1}) {
        for (int j = 0; j < ring; ++j) {
            double a0 = 2.0 * M_PI * j / ring, a1 = 2.0 * M_PI * (j + 1) / ring,
                   am = (a0 + a1) / 2.0;
            // Duct rings lie in the y-z plane, with angle a measured from +z toward +y around
            // height fy.
            auto pt = [&](double a, double r, double x) {
                return Vec3 {x, fy + r * std::sin(a), fz + r * std::cos(a)};
            };
            Vec3 radial {0.0, std::sin(am), std::cos(am)};
            double xf = fx + depth / 2.0, xb = fx - depth / 2.0;
            // Each segment gets four quads: the outer wall, the inner wall facing in, the front
            // rim facing +x and the back rim facing -x, each on its own v band.
            addQuad(m, pt(a0, fr, xb), pt(a1, fr, xb), pt(a1, fr, xf), pt(a0, fr, xf), radial,
                    metalArea, 0.0, 0.3);
            addQuad(m, pt(a0, inner, xf), pt(a1, inner, xf), pt(a1, inner, xb), pt(a0, inner, xb),
                    radial * -1.0, metalArea, 0.3, 0.6);
            addQuad(m, pt(a0, inner, xf), pt(a1, inner, xf), pt(a1, fr, xf), pt(a0, fr, xf),
                    {1.0, 0.0, 0.0}, metalArea, 0.6, 0.8);
            addQuad(m, pt(a0, fr, xb), pt(a1, fr, xb), pt(a1, inner, xb), pt(a0, inner, xb),
                    {-1.0, 0.0, 0.0}, metalArea, 0.8, 1.0);
        }
        // A post holding the duct up from the deck.
        Vec3 p0 {fx - 0.15, y0, fz - 0.15}, p1 {fx + 0.15, y0, fz - 0.15},
            p2 {fx + 0.15, y0, fz + 0.15}, p3 {fx - 0.15, y0, fz + 0.15};
        // The 0.3-wide post runs from the deck up to the duct's lowest point, 1.75 - 1.35 = 0.4.
        double top = fy - fr;
        Vec3 q0 = p0, q1 = p1, q2 = p2, q3 = p3;
        q0.y = q1.y = q2.y = q3.y = top;
        addQuad(m, p0, p1, q1, q0, {0, 0, -1}, metalArea, 0.0, 1.0);
        addQuad(m, p1, p2, q2, q1, {1, 0, 0}, metalArea, 0.0, 1.0);
        addQuad(m, p2, p3, q3, q2, {0, 0, 1}, metalArea, 0.0, 1.0);
        addQuad(m, p3, p0, q0, q3, {-1, 0, 0}, metalArea, 0.0, 1.0);
    }

    m.smoothNormals();
    return {m};
}

} // namespace datagen
