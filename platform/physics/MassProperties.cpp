/*
 * Computes volume, centroid and inertia at unit density: exactly for a closed triangle surface by
 * summing tetrahedra from the origin, and by closed formulas for boxes, spheres and capsules.
 */
#include "platform/physics/MassProperties.h"

MassProperties MassProperties::ofMesh(const std::vector<NxVec3>& p, const std::vector<NxU32>& tris)
{
    // Signed tetrahedra from the origin; second moments accumulated as a covariance.
    MassProperties r;
    double vol = 0, cx = 0, cy = 0, cz = 0;
    double cov[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    // Each triangle and the origin form a tetrahedron. Its centroid is (a+b+c)/4, and its integral
    // of x_i x_j is d/120 times the sum over corner pairs, doubled when k equals l.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const NxVec3& a = p[tris[t]];
        const NxVec3& b = p[tris[t + 1]];
        const NxVec3& c = p[tris[t + 2]];
        double d = a.dot(b.cross(c)); // six times the signed volume
        vol += d;
        cx += d * (a.x + b.x + c.x);
        cy += d * (a.y + b.y + c.y);
        cz += d * (a.z + b.z + c.z);
        const NxVec3* v[3] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double s = 0;
                for (int k = 0; k < 3; ++k)
                    for (int l = 0; l < 3; ++l)
                        s += (*v[k])[i] * (*v[l])[j] * (k == l ? 2.0 : 1.0);
                cov[i][j] += d * s / 120.0;
            }
    }
    // An empty, open or inside-out surface gives a total not above 0, and the result stays all
    // zero.
    if (vol <= 0)
        return r;
    r.volume = static_cast<NxReal>(vol / 6.0);
    double vx = cx / (4.0 * vol), vy = cy / (4.0 * vol), vz = cz / (4.0 * vol);
    r.centroid.set(static_cast<NxReal>(vx), static_cast<NxReal>(vy), static_cast<NxReal>(vz));
    double c[3] = {vx, vy, vz};
    double m = vol / 6.0;
    double cc[3][3];
    // Subtracting mass times c_i c_j moves the second moments from the origin to the centroid.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            cc[i][j] = cov[i][j] - m * c[i] * c[j]; // about the centroid
    // Inertia is the trace times the identity minus the centred covariance.
    double tr = cc[0][0] + cc[1][1] + cc[2][2];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.inertia.m[i][j] = static_cast<NxReal>((i == j ? tr : 0.0) - cc[i][j]);
    return r;
}

MassProperties MassProperties::ofBox(const NxVec3& e)
{
    MassProperties r;
    r.volume = 8 * e.x * e.y * e.z;
    NxReal m = r.volume;
    r.inertia.zero();
    // For half extents (1,1,1) the volume is 8 and each diagonal entry is 8/3 times 2, about 5.33.
    r.inertia.m[0][0] = m / 3 * (e.y * e.y + e.z * e.z);
    r.inertia.m[1][1] = m / 3 * (e.x * e.x + e.z * e.z);
    r.inertia.m[2][2] = m / 3 * (e.x * e.x + e.y * e.y);
    return r;
}

MassProperties MassProperties::ofSphere(NxReal radius)
{
    MassProperties r;
    r.volume = 4.0f / 3.0f * NxPi * radius * radius * radius;
    r.inertia.zero();
    NxReal i = 0.4f * r.volume * radius * radius;
    r.inertia.m[0][0] = r.inertia.m[1][1] = r.inertia.m[2][2] = i;
    return r;
}

MassProperties MassProperties::ofCapsule(NxReal radius, NxReal height)
{
    // Cylinder plus two hemispheres (their centroids shifted by 3r/8 from the cap centres).
    MassProperties r;
    NxReal r2 = radius * radius;
    NxReal cyl = NxPi * r2 * height;
    NxReal sph = 4.0f / 3.0f * NxPi * r2 * radius;
    r.volume = cyl + sph;
    NxReal iy = cyl * r2 / 2 + sph * 0.4f * r2;
    // Each hemisphere's inertia is first taken about its own centroid, 0.4 r² less (3r/8)² = 9/64
    // r² per unit mass, then moved out by capOffset. For r 1 and h 2 the volume is about 10.47 and
    // iy about 4.82.
    NxReal capOffset = height / 2 + 3 * radius / 8;
    NxReal ix = cyl * (3 * r2 + height * height) / 12 + sph * (0.4f * r2 - (9.0f / 64.0f) * r2) +
        sph * capOffset * capOffset;
    r.inertia.zero();
    r.inertia.m[0][0] = r.inertia.m[2][2] = ix;
    r.inertia.m[1][1] = iy;
    return r;
}
