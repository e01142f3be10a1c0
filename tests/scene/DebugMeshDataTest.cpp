/*
 * Checks drawMeshData against a square mesh whose buffers live inside the test object. The cases
 * are a plain pass, a pass with a flattened shadow, strided records with 16-bit indices, and
 * records that would read out of range. Each test captures the drawn primitives through capture,
 * then reads the GL state left behind with State::read.
 */
#include "scene/DebugMeshData.h"

#include "GlCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glcapture;

namespace {

// Mesh buffers of a square of 4 vertices, handed out as they stand.
class SquareMesh : public NxMeshDataOwner {
public:
    float positions[12] = {-4, 2, -4, 4, 2, -4, 4, 2, 4, -4, 2, 4};
    float normals[12] = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    NxU32 indices[7] = {0, 2, 1, 0, 3, 2, 1};
    NxU32 vertexCount = 4;
    NxU32 indexCount = 7;
    NxMeshData data;

    // data keeps pointers into this object's own arrays and counts, so a SquareMesh must not be
    // copied. Changing vertexCount or indexCount afterwards changes what getMeshData reports
    // without touching data.
    SquareMesh()
    {
        data.positions = positions;
        data.normals = normals;
        data.maxVertices = 4;
        data.numVertices = &vertexCount;
        data.indices = indices;
        data.maxIndices = 7;
        data.numIndices = &indexCount;
    }
    NxMeshData getMeshData() const override { return data; }
};

class DebugMeshDataTest : public testing::Test {
protected:
    void SetUp() override { resetView(); }
};

} // namespace

TEST_F(DebugMeshDataTest, DrawsTheWholeTrianglesAndTheirFlatShadow)
{
    SquareMesh mesh;
    glColor4f(0, 1, 0, 1);
    // With lighting still off, the triangles take the current colour (green here) and sit at the
    // square's height, y = 2.
    auto plain = capture([&] { drawMeshData(&mesh, false); });
    // 7 indices: two triangles, the seventh index is left over.
    ASSERT_EQ(plain.size(), 2u);
    for (const Primitive& p : plain)
        for (const Vertex& v : p.vertices) {
            EXPECT_NEAR(v.position.y, 2.0f, 2e-3f);
            EXPECT_EQ(v.color, rgba(0, 1, 0));
        }

    glEnable(GL_LIGHTING);
    glDisable(GL_LIGHT0); // lit by nothing: the shadow's colour comes only from itself
    auto shadowed = capture([&] { drawMeshData(&mesh, true); });
    // The shadow pass adds a second copy of the two triangles: entries 2 and 3 are the copies,
    // flattened onto y = 0.
    ASSERT_EQ(shadowed.size(), 4u);
    for (size_t t = 2; t < 4; ++t)
        for (const Vertex& v : shadowed[t].vertices) {
            EXPECT_NEAR(v.position.y, 0.0f, 2e-3f);
            EXPECT_EQ(v.color, rgba(0.05f, 0.1f, 0.15f));
        }
    // Afterwards lighting stays on, the colour is back to white, the matrix stack is at depth 1
    // and both client arrays are off.
    const State after = State::read();
    EXPECT_TRUE(after.lighting);
    EXPECT_EQ(after.color, rgba(1, 1, 1));
    EXPECT_EQ(after.stackDepth, 1);
    EXPECT_FALSE(after.vertexArray || after.normalArray);
}

TEST_F(DebugMeshDataTest, StridesAndShortIndicesAreHonoured)
{
    // Positions interleaved with their normals; 16-bit indices 4 bytes apart.
    float interleaved[24] = {-4, 2, -4, 0, 1, 0, 4,  2, -4, 0, 1, 0,
                             4,  2, 4,  0, 1, 0, -4, 2, 4,  0, 1, 0};
    // Every second 16-bit value is a 9, which lies past the 4 vertices. With a 4-byte index stride
    // only 0, 2, 1, 0, 3, 2 are read, so two triangles appear only if the stride skips the 9s.
    NxU16 indices[12] = {0, 9, 2, 9, 1, 9, 0, 9, 3, 9, 2, 9};
    SquareMesh mesh;
    mesh.data.positions = interleaved;
    mesh.data.normals = interleaved + 3;
    mesh.data.positionStride = mesh.data.normalStride = 6 * sizeof(float);
    mesh.data.indices = indices;
    mesh.data.indexStride = 2 * sizeof(NxU16);
    mesh.data.flags = NX_MDF_16_BIT_INDICES;
    mesh.indexCount = 6;
    auto polygons = capture([&] { drawMeshData(&mesh, false); });
    ASSERT_EQ(polygons.size(), 2u);
    // Vertex 1 of triangle 0 is index 2, the record at floats 12 to 14, which is (4, 2, 4); for
    // triangle 1 it is index 3, (-4, 2, 4).
    EXPECT_LT((polygons[0].vertices[1].position - NxVec3(4, 2, 4)).magnitude(), 2e-3f);
    EXPECT_LT((polygons[1].vertices[1].position - NxVec3(-4, 2, 4)).magnitude(), 2e-3f);
}

TEST_F(DebugMeshDataTest, RecordsThatWouldReadOutOfRangeDrawNothing)
{
    struct Case {
        std::string name;
        void (*spoil)(SquareMesh&);
    } cases[] = {
        {"no positions", [](SquareMesh& m) { m.data.positions = nullptr; }},
        {"no normals", [](SquareMesh& m) { m.data.normals = nullptr; }},
        {"no indices", [](SquareMesh& m) { m.data.indices = nullptr; }},
        {"no index count", [](SquareMesh& m) { m.data.numIndices = nullptr; }},
        {"more indices than room", [](SquareMesh& m) { m.indexCount = 8; }},
        {"more vertices than room", [](SquareMesh& m) { m.vertexCount = 5; }},
        {"index past the vertices", [](SquareMesh& m) { m.vertexCount = 3; }},
        {"narrow position stride", [](SquareMesh& m) { m.data.positionStride = 4; }},
        {"narrow index stride", [](SquareMesh& m) { m.data.indexStride = 2; }},
        {"too few indices", [](SquareMesh& m) { m.indexCount = 2; }},
    };
    for (const Case& c : cases) {
        SquareMesh mesh;
        // Each case spoils one field: 8 indices against room for 7, 5 vertices against room for 4,
        // 3 vertices while index 3 is used, a 4-byte stride under 3 floats, a 2-byte stride under
        // a 32-bit index, or 2 indices, fewer than a triangle.
        c.spoil(mesh);
        EXPECT_TRUE(capture([&] { drawMeshData(&mesh, true); }).empty()) << c.name;
        EXPECT_FALSE(State::read().vertexArray) << c.name;
    }
    EXPECT_TRUE(capture([] { drawMeshData(nullptr, true); }).empty());
}
