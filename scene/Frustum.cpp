/*
 * Derives the six view planes from the combined clip matrix and tests points, spheres and boxes by
 * their signed distances to those planes. Each plane is row 3 of the clip matrix plus or minus one
 * of rows 0 to 2, scaled to a unit normal.
 */
#include "scene/Frustum.h"

#include <cmath>

void Frustum::calculate(Matrix projection, Matrix modelview)
{
    const Matrix clip = projection * modelview;
    // Row k of the clip matrix is (clip[k], clip[4 + k], clip[8 + k], clip[12 + k]).
    auto row = [&clip](int k, int column) { return clip.m[4 * column + k]; };
    struct Combination {
        int side;
        int row;
        double sign;
    };
    // Example: LEFT is row 3 + row 0, so a clip point is inside while w + x > 0, that is x > -w.
    const Combination combinations[6] = {
        {RIGHT, 0, -1.0}, {LEFT, 0, 1.0},  {BOTTOM, 1, 1.0},
        {TOP, 1, -1.0},   {BACK, 2, -1.0}, {FRONT, 2, 1.0},
    };
    for (const Combination& combination : combinations) {
        for (int value = 0; value < 4; ++value) {
            planes[combination.side][value] =
                static_cast<float>(row(3, value) + combination.sign * row(combination.row, value));
        }
        // Unit normals make distance() a true distance, which the sphere test compares with the
        // radius.
        normalizePlane(planes, combination.side);
    }
}

void Frustum::normalizePlane(float frustum[6][4], int side)
{
    const float magnitude =
        std::sqrt(frustum[side][A] * frustum[side][A] + frustum[side][B] * frustum[side][B] +
                  frustum[side][C] * frustum[side][C]);
    frustum[side][A] /= magnitude;
    frustum[side][B] /= magnitude;
    frustum[side][C] /= magnitude;
    frustum[side][D] /= magnitude;
}

float Frustum::distance(int side, float x, float y, float z) const
{
    return planes[side][A] * x + planes[side][B] * y + planes[side][C] * z + planes[side][D];
}

bool Frustum::pointInFrustum(float x, float y, float z) const
{
    for (int side = 0; side < 6; ++side) {
        if (distance(side, x, y, z) <= 0)
            return false;
    }
    return true;
}

bool Frustum::sphereInFrustum(float x, float y, float z, float radius) const
{
    // A sphere is rejected only when its centre lies a full radius or more behind some plane.
    for (int side = 0; side < 6; ++side) {
        if (distance(side, x, y, z) <= -radius)
            return false;
    }
    return true;
}

bool Frustum::cubeInFrustum(float x, float y, float z, float size) const
{
    return boxInFrustum(x - size, y - size, z - size, x + size, y + size, z + size);
}

bool Frustum::boxInFrustum(float x1, float y1, float z1, float x2, float y2, float z2) const
{
    const float corners[8][3] = {
        {x1, y1, z1}, {x2, y1, z1}, {x1, y2, z1}, {x2, y2, z1},
        {x1, y1, z2}, {x2, y1, z2}, {x1, y2, z2}, {x2, y2, z2},
    };
    // A box passes a plane when any one corner is on its inner side; a box outside but with
    // corners passing different planes is still kept.
    for (int side = 0; side < 6; ++side) {
        bool passed = false;
        for (const float* corner : corners) {
            if (distance(side, corner[0], corner[1], corner[2]) >= 0) {
                passed = true;
                break;
            }
        }
        if (!passed)
            return false;
    }
    return true;
}
