/*
 * Tests renderFlatTriangles, which draws the triangles of a mesh description read through
 * MeshTriangles, using global position and normal buffers sized by gFlatCapacity. Each test
 * catches the polygons sent to GL in feedback mode through capture. The tests check that the
 * buffers are reallocated only for a larger mesh and that the face normal is repeated for each
 * corner. They also check that point and index strides and 16-bit indices are read as described,
 * and that faulty descriptions draw only the triangles they can hold.
 */
#include "scene/FlatTriangles.h"

#include "GlCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace glcapture;

namespace {

// A fan of n triangles around the origin in the z = 0 plane, packed.
struct Fan {
    std::vector<NxVec3> points;
    std::vector<NxU32> indices;

    // Vertex 0 is the hub and vertices 1 to n+1 lie on a radius-5 arc 0.05 radians apart, so n
    // triangles need n + 2 points; triangle i is (0, i+1, i+2), counter-clockwise seen from +z
    // because the angle grows.
    explicit Fan(NxU32 n)
    {
        points.push_back(NxVec3(0, 0, 0));
        for (NxU32 i = 0; i <= n; ++i)
            points.push_back(NxVec3(std::cos(i * 0.05f) * 5, std::sin(i * 0.05f) * 5, 0));
        for (NxU32 i = 0; i < n; ++i)
            indices.insert(indices.end(), {0, i + 1, i + 2});
    }
    // The description points into this object's vectors, so the Fan must outlive every draw that
    // uses it.
    NxTriangleMeshDesc desc() const
    {
        NxTriangleMeshDesc d;
        d.numVertices = static_cast<NxU32>(points.size());
        d.numTriangles = static_cast<NxU32>(indices.size() / 3);
        d.pointStrideBytes = sizeof(NxVec3);
        d.triangleStrideBytes = 3 * sizeof(NxU32);
        d.points = points.data();
        d.triangles = indices.data();
        return d;
    }
};

class FlatTrianglesTest : public testing::Test {
protected:
    void SetUp() override { resetView(); }
};

} // namespace

TEST_F(FlatTrianglesTest, BuffersGrowOnlyForALargerMesh)
{
    const Fan big(100), small(50);
    auto polygons = capture([&] { renderFlatTriangles(MeshTriangles(big.desc())); });
    EXPECT_EQ(polygons.size(), 100u);
    // 100 triangles need 300 corners, so the buffers must have room for at least three vertices
    // per triangle.
    EXPECT_GE(gFlatCapacity, 300);
    const int capacity = gFlatCapacity;
    const float* positions = gFlatPositions;
    // The smaller mesh must reuse the same storage, so both the capacity and the buffer pointer
    // stay unchanged.
    polygons = capture([&] { renderFlatTriangles(MeshTriangles(small.desc())); });
    EXPECT_EQ(polygons.size(), 50u);
    EXPECT_EQ(gFlatCapacity, capacity);
    EXPECT_EQ(gFlatPositions, positions);
    // The face normal, three times, of a counter-clockwise triangle seen from +z.
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(gFlatNormals[k], k % 3 == 2 ? 1.0f : 0.0f, 1e-6f) << k;
    // The client arrays must be switched off again after drawing, so later GL drawing does not
    // read from these buffers.
    const State after = State::read();
    EXPECT_FALSE(after.vertexArray);
    EXPECT_FALSE(after.normalArray);
}

TEST_F(FlatTrianglesTest, StridesAndShortIndicesAreHonoured)
{
    // Points padded to 16 bytes, 16-bit indices padded to 8 bytes per triangle.
    struct Padded {
        float xyz[3];
        float pad;
    } points[4] = {{{0, 0, 0}, 9}, {{4, 0, 0}, 9}, {{0, 4, 0}, 9}, {{4, 4, 0}, 9}};
    // The fourth entry of each triangle is padding that the 8-byte stride must skip; read as an
    // index it would name a vertex far past the four that exist.
    const NxU16 indices[8] = {0, 1, 2, 0xEEEE, 1, 3, 2, 0xEEEE};
    NxConvexMeshDesc desc;
    desc.numVertices = 4;
    desc.numTriangles = 2;
    desc.pointStrideBytes = sizeof(Padded);
    desc.triangleStrideBytes = 4 * sizeof(NxU16);
    desc.points = points;
    desc.triangles = indices;
    desc.flags = NX_CF_16_BIT_INDICES;
    auto polygons = capture([&] { renderFlatTriangles(MeshTriangles(desc)); });
    ASSERT_EQ(polygons.size(), 2u);
    const NxVec3 expected[2][3] = {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}},
                                   {{4, 0, 0}, {4, 4, 0}, {0, 4, 0}}};
    for (int t = 0; t < 2; ++t) {
        ASSERT_EQ(polygons[t].vertices.size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_LT((polygons[t].vertices[k].position - expected[t][k]).magnitude(), 2e-3f);
    }
}

TEST_F(FlatTrianglesTest, UnsafeDescriptionsDrawOnlyWhatTheyHold)
{
    Fan fan(4);
    // Indices 3 to 5 belong to triangle 1, so only that triangle is bad; triangles 0, 2 and 3
    // still draw, which gives the 3 expected below.
    fan.indices[4] = 99; // triangle 1 names a vertex that does not exist
    struct Case {
        const char* name;
        NxTriangleMeshDesc desc;
        size_t drawn;
    };
    NxTriangleMeshDesc noPoints = fan.desc(), noTriangles = fan.desc(), narrowPoints = fan.desc(),
                       narrowTriangles = fan.desc(), tooMany = fan.desc();
    noPoints.points = nullptr;
    noTriangles.triangles = nullptr;
    narrowPoints.pointStrideBytes = 8;
    narrowTriangles.triangleStrideBytes = 6; // 32-bit indices need 12
    // 0x60000000 triangles times 3 vertices is 0x120000000, which does not fit in 32 bits and
    // would wrap to 0x20000000 if counted that way.
    tooMany.numTriangles = 0x60000000;       // three vertices each pass a 32-bit count
    const Case cases[] = {
        {"bad index", fan.desc(), 3},
        {"no points", noPoints, 0},
        {"no triangles", noTriangles, 0},
        {"narrow points", narrowPoints, 0},
        {"narrow triangles", narrowTriangles, 0},
        {"count overflow", tooMany, 0},
    };
    for (const Case& c : cases) {
        const int capacity = gFlatCapacity;
        auto polygons = capture([&] { renderFlatTriangles(MeshTriangles(c.desc)); });
        EXPECT_EQ(polygons.size(), c.drawn) << c.name;
        // A rejected description must not grow the buffers beyond what they already held, or
        // beyond 12 vertices for the bad-index fan's four triangles.
        EXPECT_LE(gFlatCapacity, std::max(capacity, 12)) << c.name;
    }
}
