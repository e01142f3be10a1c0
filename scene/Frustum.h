#pragma once

#include "scene/Matrix.h"

// The six clip planes of one view, each A*x + B*y + C*z + D, positive on the inner side and
// normalised. Valid after the first calculate(); until then all planes are zero, so nothing
// is culled against a frustum that was never calculated.
class Frustum {
public:
    enum Side { RIGHT = 0, LEFT = 1, BOTTOM = 2, TOP = 3, BACK = 4, FRONT = 5 };
    enum PlaneValue { A = 0, B = 1, C = 2, D = 3 };

    Frustum() : planes() { }
    virtual ~Frustum() { }

    // Planes from clip = projection * modelview (world coordinates when the modelview holds
    // only the view).
    void calculate(Matrix projection, Matrix modelview);

    // Scales one plane so that its normal (A, B, C) has length 1; D follows.
    void normalizePlane(float frustum[6][4], int side);

    // Each is true when the shape is inside or touches the view. A point exactly on a plane is
    // outside; a box or cube corner exactly on a plane keeps it.
    bool pointInFrustum(float x, float y, float z) const;
    bool sphereInFrustum(float x, float y, float z, float radius) const;
    bool cubeInFrustum(float x, float y, float z, float size) const;
    // (x1, y1, z1) is the minimum corner, (x2, y2, z2) the maximum. Rejects only a box that
    // lies wholly behind one single plane.
    bool boxInFrustum(float x1, float y1, float z1, float x2, float y2, float z2) const;

    float planes[6][4];

private:
    float distance(int side, float x, float y, float z) const;
};
