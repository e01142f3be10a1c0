/*
 * Checks the free drawing helpers one at a time: circles, ellipses, lines, triangles, arrows, the
 * basis computeBasis builds around a direction, wire boxes, spheres and capsules, and the solid
 * capsule and cylinder. Each test captures what is drawn and compares vertex positions with the
 * shape's geometry within small tolerances. It then reads the GL state left behind: lighting,
 * current colour, line width and client arrays.
 */
#include "scene/DebugPrimitives.h"

#include "GlCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glcapture;

namespace {

const NxVec3 kRed(1, 0, 0);

class DebugPrimitivesTest : public testing::Test {
protected:
    void SetUp() override { resetView(); }
};

void expectNear(const NxVec3& actual, const NxVec3& expected, float tolerance = 2e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Distance of p from the segment a-b.
float distanceToSegment(const NxVec3& p, const NxVec3& a, const NxVec3& b)
{
    const NxVec3 d = b - a;
    // t is the projection of p onto a-b as a fraction of its length, clamped to [0, 1] so the
    // nearest point stays on the segment. A zero-length segment takes t = 0 and measures from a.
    // Example: p = (0, 5, 0), a at the origin and b = (0, 2, 0) give t = 10 / 4 = 2.5, which
    // clamps to 1, so the distance is 3.
    float t = d.magnitudeSquared() > 0 ? (p - a).dot(d) / d.magnitudeSquared() : 0;
    t = std::max(0.0f, std::min(1.0f, t));
    return (p - (a + d * t)).magnitude();
}

} // namespace

TEST_F(DebugPrimitivesTest, CircleDrawsItsSegmentsAndHalfOfThemRoundedDown)
{
    struct Case {
        NxU32 segments;
        bool half;
        size_t lines;
    } cases[] = {{20, false, 20}, {20, true, 10}, {7, true, 3}, {7, false, 7},
                 {1, true, 0},    {0, false, 0},  {0, true, 0}};
    NxMat34 pose;
    pose.t.set(1, 2, 0);
    for (const Case& c : cases) {
        auto lines = capture([&] { drawCircle(c.segments, pose, kRed, 3.0f, c.half); });
        // Every primitive must be a line, so the line count and the total size agree.
        EXPECT_EQ(countOf(lines, GL_LINE_TOKEN), c.lines) << c.segments << " half " << c.half;
        EXPECT_EQ(lines.size(), c.lines);
    }
}

TEST_F(DebugPrimitivesTest, HalfCircleRunsFromLocalYThroughXToMinusY)
{
    NxMat34 pose;
    pose.t.set(1, 2, 0);
    auto lines = capture([&] { drawCircle(20, pose, kRed, 3.0f, true); });
    ASSERT_EQ(lines.size(), 10u);
    // The centre is (1, 2, 0) and the radius 3. The half starts at centre + 3y = (1, 5, 0), ends
    // at centre - 3y = (1, -1, 0) and stays on the x >= 1 side.
    expectNear(lines.front().vertices[0].position, NxVec3(1, 5, 0));
    expectNear(lines.back().vertices[1].position, NxVec3(1, -1, 0));
    for (const Primitive& line : lines)
        for (const Vertex& v : line.vertices) {
            EXPECT_GE(v.position.x, 1 - 2e-3f);
            EXPECT_NEAR((v.position - pose.t).magnitude(), 3.0f, 2e-3f);
        }
    // Turned a quarter about z, the pose's +y is the world's -x: the half circle flips over.
    pose.M.rotZ(NxPi / 2);
    auto turned = capture([&] { drawCircle(20, pose, kRed, 3.0f, true); });
    ASSERT_EQ(turned.size(), 10u);
    // After rotZ(pi/2), local y points along world -x and local x along world +y. So the start is
    // (1 - 3, 2, 0) = (-2, 2, 0) and the half lies at y >= 2.
    expectNear(turned.front().vertices[0].position, NxVec3(-2, 2, 0));
    for (const Primitive& line : turned)
        EXPECT_GE(line.vertices[1].position.y, 2 - 2e-3f);
}

TEST_F(DebugPrimitivesTest, EllipseTakesItsTwoRadii)
{
    NxMat34 pose;
    auto lines = capture([&] { drawEllipse(4, pose, kRed, 2.0f, 5.0f, false); });
    ASSERT_EQ(lines.size(), 4u);
    // With 4 segments, the first radius lies along x and the second along y, so the outline runs
    // (0, 5, 0), (2, 0, 0), (0, -5, 0).
    expectNear(lines[0].vertices[0].position, NxVec3(0, 5, 0));
    expectNear(lines[0].vertices[1].position, NxVec3(2, 0, 0));
    expectNear(lines[1].vertices[1].position, NxVec3(0, -5, 0));
}

TEST_F(DebugPrimitivesTest, LineAndTriangleInTheirColourThenWhiteAndLit)
{
    const NxVec3 colour(0.25f, 0.5f, 0.75f);
    auto line = capture([&] { drawLine(NxVec3(-1, 2, 3), NxVec3(4, -5, 6), colour, 3.0f); });
    ASSERT_EQ(line.size(), 1u);
    ASSERT_EQ(line[0].kind, static_cast<GLenum>(GL_LINE_TOKEN));
    expectNear(line[0].vertices[0].position, NxVec3(-1, 2, 3));
    expectNear(line[0].vertices[1].position, NxVec3(4, -5, 6));
    for (const Vertex& v : line[0].vertices)
        EXPECT_EQ(v.color, rgba(0.25f, 0.5f, 0.75f));
    // A line leaves lighting on and the colour white, but keeps its 3.0 width. The triangle drawn
    // after resetView leaves the width at the 1.0 found there.
    State after = State::read();
    EXPECT_TRUE(after.lighting);
    EXPECT_EQ(after.color, rgba(1, 1, 1));
    EXPECT_EQ(after.lineWidth, 3.0f);
    EXPECT_FALSE(after.vertexArray);

    resetView();
    auto triangle =
        capture([&] { drawTriangle(NxVec3(0, 0, 0), NxVec3(4, 0, 0), NxVec3(0, 4, 0), colour); });
    ASSERT_EQ(triangle.size(), 1u);
    ASSERT_EQ(triangle[0].kind, static_cast<GLenum>(GL_POLYGON_TOKEN));
    ASSERT_EQ(triangle[0].vertices.size(), 3u);
    expectNear(triangle[0].vertices[1].position, NxVec3(4, 0, 0));
    EXPECT_EQ(triangle[0].vertices[2].color, rgba(0.25f, 0.5f, 0.75f));
    after = State::read();
    EXPECT_TRUE(after.lighting);
    EXPECT_EQ(after.color, rgba(1, 1, 1));
    EXPECT_EQ(after.lineWidth, 1.0f);
}

TEST_F(DebugPrimitivesTest, ArrowHasItsShaftAndFourHeadLinesAndLeavesLightingOff)
{
    glEnable(GL_LIGHTING);
    auto lines = capture([&] { drawArrow(NxVec3(0, 0, 0), NxVec3(0, 5, 0), kRed); });
    // One shaft plus four head lines. Each head line runs from the tip (0, 5, 0) to a point 0.15
    // below it and 0.15 off the axis.
    ASSERT_EQ(lines.size(), 5u);
    expectNear(lines[0].vertices[0].position, NxVec3(0, 0, 0));
    expectNear(lines[0].vertices[1].position, NxVec3(0, 5, 0));
    for (size_t i = 1; i < 5; ++i) {
        expectNear(lines[i].vertices[0].position, NxVec3(0, 5, 0));
        const NxVec3 head = lines[i].vertices[1].position;
        EXPECT_NEAR(head.y, 4.85f, 2e-3f);
        EXPECT_NEAR(NxVec3(head.x, 0, head.z).magnitude(), 0.15f, 2e-3f);
    }
    const State after = State::read();
    // Unlike line and triangle, the arrow leaves lighting off although it was on before. It also
    // sets width 3.0 without taking a width argument.
    EXPECT_FALSE(after.lighting);
    EXPECT_EQ(after.color, rgba(1, 1, 1));
    EXPECT_EQ(after.lineWidth, 3.0f);
}

TEST_F(DebugPrimitivesTest, BasisIsPerpendicularToTheDirection)
{
    struct Case {
        NxVec3 direction, right, up;
    } cases[] = {
        {NxVec3(0, 1, 0), NxVec3(1, 0, 0), NxVec3(0, 0, -1)},
        {NxVec3(1, 0, 0), NxVec3(0, 0, -1), NxVec3(0, 1, 0)},
        {NxVec3(0, -1, 0), NxVec3(1, 0, 0), NxVec3(0, 0, 1)},
        {NxVec3(0, 0, 0), NxVec3(0, 0, 0), NxVec3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        NxVec3 right, up;
        computeBasis(c.direction, right, up);
        expectNear(right, c.right, 1e-6f);
        expectNear(up, c.up, 1e-6f);
    }
}

TEST_F(DebugPrimitivesTest, WireBoxDrawsTwelveEdgesOrNothingForABrokenBox)
{
    NxMat33 rot;
    rot.rotY(0.3f);
    const NxBox box(NxVec3(1, 2, 3), NxVec3(1, 2, 3), rot);
    auto lines = capture([&] { drawWireBox(box, kRed, 2.0f); });
    ASSERT_EQ(lines.size(), 12u);
    for (const Primitive& line : lines)
        for (const Vertex& v : line.vertices) {
            // Every end is a corner: at the half extents along each box axis.
            const NxVec3 local = rot.multiplyByTranspose(v.position - box.center);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(std::fabs(local[k]), box.extents[k], 3e-3f);
        }
    NxBox broken = box;
    // A NaN centre makes the box draw no line at all.
    broken.center.x = NAN;
    EXPECT_TRUE(capture([&] { drawWireBox(broken, kRed, 2.0f); }).empty());
}

TEST_F(DebugPrimitivesTest, WireSphereHasThreeCirclesOnTheSphere)
{
    auto lines = capture([&] { drawWireSphere(NxVec3(1, 2, 3), 2.5f, kRed); });
    // 60 lines, three circles of 20 segments, with every point 2.5 from the centre.
    ASSERT_EQ(lines.size(), 60u);
    for (const Primitive& line : lines)
        for (const Vertex& v : line.vertices)
            EXPECT_NEAR((v.position - NxVec3(1, 2, 3)).magnitude(), 2.5f, 3e-3f);
}

TEST_F(DebugPrimitivesTest, WireCapsuleLiesOnTheCapsule)
{
    struct Case {
        NxVec3 p0, p1;
    } cases[] = {
        {NxVec3(-2, -3, 1), NxVec3(3, 4, -1)},
        {NxVec3(0, -3, 0), NxVec3(0, 4, 0)}, // along y: the basis' special case
        {NxVec3(1, 1, 1), NxVec3(1, 1, 1)},  // a sphere, drawn with the identity rotation
    };
    for (const Case& c : cases) {
        // 4 + 4 × 10 + 2 × 20 = 84 lines, and every end is 1.5 from the axis segment, including
        // the zero-length one.
        auto lines = capture([&] { drawWireCapsule(NxCapsule(c.p0, c.p1, 1.5f), kRed); });
        // Four side lines, four half circles of 10, two rings of 20.
        ASSERT_EQ(lines.size(), 84u);
        for (const Primitive& line : lines)
            for (const Vertex& v : line.vertices)
                EXPECT_NEAR(distanceToSegment(v.position, c.p0, c.p1), 1.5f, 3e-3f);
    }
}

TEST_F(DebugPrimitivesTest, SolidCapsuleSpansItsHeightAlongYAndKeepsItsColour)
{
    auto polygons = capture([&] { drawCapsule(NxVec3(0, 1, 0), 1.5f, 4.0f); });
    ASSERT_FALSE(polygons.empty());
    NxVec3 lo(1e30f), hi(-1e30f);
    for (const Primitive& p : polygons)
        for (const Vertex& v : p.vertices) {
            // The first argument does not place the capsule. Vertices stay within 1.5 of the
            // segment from (0, -2, 0) to (0, 2, 0), which is half of height 4 each way.
            EXPECT_LE(distanceToSegment(v.position, NxVec3(0, -2, 0), NxVec3(0, 2, 0)),
                      1.5f + 3e-3f);
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v.position[k]);
                hi[k] = std::max(hi[k], v.position[k]);
            }
        }
    // The extremes are ±1.5 across and ±(2 + 1.5) = ±3.5 along y. The colour left afterwards
    // equals the first argument, (0, 1, 0).
    expectNear(lo, NxVec3(-1.5f, -3.5f, -1.5f), 0.01f);
    expectNear(hi, NxVec3(1.5f, 3.5f, 1.5f), 0.01f);
    EXPECT_EQ(State::read().color, rgba(0, 1, 0));
}

TEST_F(DebugPrimitivesTest, CylinderSideRunsFromZeroToOneAtRadiusOne)
{
    auto polygons = capture([] { renderCylinder(); });
    // 24 strip triangles and two caps of 12.
    ASSERT_EQ(polygons.size(), 48u);
    for (const Primitive& p : polygons)
        for (const Vertex& v : p.vertices) {
            EXPECT_LE(NxVec3(v.position.x, v.position.y, 0).magnitude(), 1 + 1e-3f);
            EXPECT_TRUE(std::fabs(v.position.z) < 3e-3f || std::fabs(v.position.z - 1) < 3e-3f);
        }
    const State after = State::read();
    EXPECT_FALSE(after.vertexArray);
    EXPECT_FALSE(after.normalArray);
}
