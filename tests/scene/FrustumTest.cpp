#include "scene/Frustum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An orthographic box view: x and y in [-1, 1], z in [-1, 1] (clip = identity), so the planes
// are the faces of that cube.
Frustum unitCube()
{
    Frustum frustum;
    frustum.calculate(Matrix(), Matrix());
    return frustum;
}

// A glFrustum-style perspective: near 1, far 10, sides at +-1 on the near plane, eye at
// the origin looking down -z.
Matrix perspective()
{
    const double n = 1, f = 10;
    return Matrix(n, 0, 0, 0, 0, n, 0, 0, 0, 0, -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n),
                  0);
}

} // namespace

TEST(FrustumTest, PlanesAreNormalisedInOrder)
{
    Frustum frustum;
    Matrix view;
    view.setTranslation(0, 0, -5); // the world moves 5 away from the eye
    frustum.calculate(perspective(), view);
    for (int side = 0; side < 6; ++side) {
        const float* p = frustum.planes[side];
        EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1.0, 1e-6);
    }
    // Near plane: world z = 5 - 1 = 4 faces -z; far plane: z = 5 - 10 = -5 faces +z.
    EXPECT_NEAR(frustum.planes[Frustum::FRONT][Frustum::C], -1.0, 1e-6);
    EXPECT_NEAR(frustum.planes[Frustum::FRONT][Frustum::D], 4.0, 1e-5);
    EXPECT_NEAR(frustum.planes[Frustum::BACK][Frustum::C], 1.0, 1e-6);
    EXPECT_NEAR(frustum.planes[Frustum::BACK][Frustum::D], 5.0, 1e-5);
    // Right plane faces -x, left faces +x.
    EXPECT_LT(frustum.planes[Frustum::RIGHT][Frustum::A], 0.0f);
    EXPECT_GT(frustum.planes[Frustum::LEFT][Frustum::A], 0.0f);
    EXPECT_LT(frustum.planes[Frustum::TOP][Frustum::B], 0.0f);
    EXPECT_GT(frustum.planes[Frustum::BOTTOM][Frustum::B], 0.0f);
}

TEST(FrustumTest, PointAndSphereTreatTheBoundaryAsOutside)
{
    const Frustum cube = unitCube();
    EXPECT_TRUE(cube.pointInFrustum(0, 0, 0));
    EXPECT_FALSE(cube.pointInFrustum(0, 0, 1)); // exactly on the near/far plane
    EXPECT_FALSE(cube.pointInFrustum(2, 0, 0));
    EXPECT_TRUE(cube.sphereInFrustum(1.5f, 0, 0, 0.75f));
    EXPECT_FALSE(cube.sphereInFrustum(1.5f, 0, 0, 0.5f)); // touches from outside
}

TEST(FrustumTest, BoxIsRejectedOnlyWhollyBehindOnePlane)
{
    const Frustum cube = unitCube();
    struct Case {
        const char* name;
        float box[6];
        bool inside;
    };
    const Case cases[] = {
        {"inside", {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f}, true},
        {"behind the left plane", {-3, -0.5f, -0.5f, -2, 0.5f, 0.5f}, false},
        {"crossing the left plane", {-3, -0.5f, -0.5f, 0, 0.5f, 0.5f}, true},
        {"only corner on the plane", {-3, -3, -3, -1, 0.5f, 0.5f}, true},
        {"enclosing the view", {-5, -5, -5, 5, 5, 5}, true},
        {"behind the far plane", {-0.5f, -0.5f, -3, 0.5f, 0.5f, -1.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cube.boxInFrustum(c.box[0], c.box[1], c.box[2], c.box[3], c.box[4], c.box[5]),
                  c.inside)
            << c.name;
    }
    EXPECT_TRUE(cube.cubeInFrustum(1.5f, 0, 0, 0.5f)); // its corner face lies on x = 1
    EXPECT_FALSE(cube.cubeInFrustum(1.6f, 0, 0, 0.5f));
}

TEST(FrustumTest, UncalculatedFrustumCullsNothing)
{
    const Frustum frustum;
    EXPECT_TRUE(frustum.boxInFrustum(1e6f, 1e6f, 1e6f, 2e6f, 2e6f, 2e6f));
}
