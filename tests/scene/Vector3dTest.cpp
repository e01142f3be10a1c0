/*
 * Checks Vector3d against values worked out by hand: normalising, dot and cross products, lengths,
 * arithmetic with scalars and with other vectors, compound assignment, and exact equality.
 */
#include "scene/Vector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Vector3dTest, NormalizeLeavesZeroAndScalesOthers)
{
    Vector3d zero(0, 0, 0);
    // A zero vector keeps all three components at zero. A division by its length of 0 would give
    // NaN, and NaN never compares equal.
    zero.normalize();
    EXPECT_EQ(zero, Vector3d(0, 0, 0));

    // The length of (3, 0, 4) is 5, so the components become 0.6 and 0.8, allowing for rounding in
    // the division.
    Vector3d v(3, 0, 4);
    v.normalize();
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_EQ(v.y, 0.0);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
}

TEST(Vector3dTest, ProductsAndLengths)
{
    const Vector3d a(1, 2, 3);
    const Vector3d b(4, -5, 6);
    EXPECT_EQ(a.dot(b), 4 - 10 + 18);
    // Worked out: (12 + 15, 12 - 6, -5 - 8) is (27, 6, -13).
    EXPECT_EQ(a.cross(b), Vector3d(2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4));
    EXPECT_EQ(Vector3d(1, 0, 0).cross(Vector3d(0, 1, 0)), Vector3d(0, 0, 1));
    EXPECT_EQ(a.lengthSquared(), 14.0);
    EXPECT_EQ(Vector3d(2, 3, 6).length(), 7.0);
}

TEST(Vector3dTest, Arithmetic)
{
    const Vector3d a(1, 2, 3);
    const Vector3d b(2, 4, 8);
    struct Case {
        const char* name;
        Vector3d result;
        Vector3d expected;
    };
    // A scalar is added to or subtracted from every component. Vector times and divided-by work
    // per component, not as dot or cross products: b / a is (2/1, 4/2, 8/3).
    const Case cases[] = {
        {"a + b", a + b, Vector3d(3, 6, 11)},
        {"a - b", a - b, Vector3d(-1, -2, -5)},
        {"a + 1", a + 1.0, Vector3d(2, 3, 4)},
        {"a - 1", a - 1.0, Vector3d(0, 1, 2)},
        {"a * 2", a * 2.0, Vector3d(2, 4, 6)},
        {"a / 2", a / 2.0, Vector3d(0.5, 1, 1.5)},
        {"a * b", a * b, Vector3d(2, 8, 24)},
        {"b / a", b / a, Vector3d(2, 2, 8.0 / 3.0)},
        {"a / 3 divides each component", a / 3.0, Vector3d(1.0 / 3.0, 2.0 / 3.0, 1.0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;

    Vector3d v = a;
    // += hands back v itself, checked by address, so assignments can be chained.
    EXPECT_EQ(&(v += b), &v);
    EXPECT_EQ(v, Vector3d(3, 6, 11));
    v -= b;
    EXPECT_EQ(v, a);
    v *= 4.0;
    EXPECT_EQ(v, Vector3d(4, 8, 12));
    v /= 4.0;
    EXPECT_EQ(v, a);
}

TEST(Vector3dTest, EqualityIsExact)
{
    const Vector3d a(1, 2, 3);
    EXPECT_TRUE(a == Vector3d(1, 2, 3));
    EXPECT_FALSE(a != Vector3d(1, 2, 3));
    // std::nextafter gives the neighbouring double. A change in any single component therefore
    // breaks equality, which leaves no tolerance.
    const double up = std::nextafter(3.0, 4.0);
    const Vector3d nudged[] = {Vector3d(std::nextafter(1.0, 2.0), 2, 3),
                               Vector3d(1, std::nextafter(2.0, 1.0), 3), Vector3d(1, 2, up)};
    for (const Vector3d& b : nudged) {
        EXPECT_FALSE(a == b);
        EXPECT_TRUE(a != b);
    }
}
