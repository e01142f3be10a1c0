/*
 * Tests mesh cooking and loading from cooked byte streams. A cooked hull is read back, then a hull
 * body is simulated to rest; triangle meshes must keep per-triangle materials. Bad descriptions
 * must fail to cook with one report each, and truncated, altered, hand-forged and randomly mutated
 * streams must be refused without crashing. Streams are built with cookBox, the fixture's cookGrid
 * or by hand, then handed to the SDK's create calls, which read from the stream's cursor.
 */
#include "LayerTestSupport.h"

#include <random>

namespace {

class CookingTest : public SceneFixture {
protected:
    // Cooks a hull from the eight corners of a 2 m cube plus its centre and returns the cooked
    // bytes; callers use it both as a sound stream and as the seed for damaged ones.
    TestStream cookBox()
    {
        const NxVec3 corners[8] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                   {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
        std::vector<NxVec3> points(corners, corners + 8);
        points.push_back(NxVec3(0, 0, 0)); // inside: not on the hull
        NxConvexMeshDesc desc;
        desc.numVertices = points.size();
        desc.pointStrideBytes = sizeof(NxVec3);
        desc.points = points.data();
        desc.flags = NX_CF_COMPUTE_CONVEX;
        TestStream stream;
        // Only a check, not an assertion, so a failed cook still returns the stream and the
        // calling test goes on.
        EXPECT_TRUE(NxCookConvexMesh(desc, stream));
        return stream;
    }
};

TEST_F(CookingTest, ConvexHullRoundTrip)
{
    TestStream stream = cookBox();
    NxConvexMesh* mesh = sdk->createConvexMesh(stream);
    ASSERT_NE(mesh, nullptr);
    NxConvexMeshDesc back;
    ASSERT_TRUE(mesh->saveToDesc(back));
    // The centre point is dropped, leaving the 8 corners, and the 6 square faces give 12
    // triangles.
    EXPECT_EQ(back.numVertices, 8u);
    EXPECT_EQ(back.numTriangles, 12u);

    // A body of that hull with mass 8 falls onto the ground and rests on a face.
    NxConvexShapeDesc shape;
    shape.meshData = mesh;
    NxBodyDesc body;
    body.mass = 8;
    NxActorDesc desc;
    desc.shapes.pushBack(&shape);
    desc.body = &body;
    desc.globalPose.t.set(0, 3, 0);
    NxActor* actor = scene->createActor(desc);
    ASSERT_NE(actor, nullptr);
    addBox(NxVec3(0, -1, 0), NxVec3(20, 1, 20), 0);
    // Inertia of a 2 m cube of 8 kg: m (a^2 + a^2) / 12 = 5.33.
    EXPECT_NEAR(actor->getMassSpaceInertiaTensor().x, 5.333f, 0.01f);
    step(1.0f / 60, 120);
    // Resting on a face, the 2 m cube's centre sits 1 m above the ground's top at y = 0.
    EXPECT_NEAR(actor->getGlobalPosition().y, 1.0f, 0.06f);
}

TEST_F(CookingTest, TriangleMeshKeepsMaterials)
{
    // Two cells per side give 3 x 3 = 9 vertices and 2 x 2 x 2 = 8 triangles, one material each in
    // triangle order.
    NxTriangleMesh* mesh = cookGrid(2, 10, 0, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(mesh, nullptr);
    NxTriangleMeshDesc back;
    mesh->saveToDesc(back);
    EXPECT_EQ(back.numTriangles, 8u);
    EXPECT_EQ(back.numVertices, 9u);
    // Triangle 5 takes the sixth entry of the list, which is 6.
    EXPECT_EQ(mesh->getTriangleMaterial(5), 6);
    // An index past the 8 triangles returns 0 rather than failing.
    EXPECT_EQ(mesh->getTriangleMaterial(99), 0);
}

TEST_F(CookingTest, RefusedDescriptions)
{
    NxVec3 points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    NxU32 outOfRange[3] = {0, 1, 3};
    NxU32 fine[3] = {0, 2, 1};
    NxVec3 nanPoints[3] = {{0, 0, 0}, {NAN, 0, 0}, {0, 0, 1}};
    struct Case {
        const char* what;
        const NxVec3* points;
        const NxU32* tris;
        NxU32 stride;
        NxU32 count;
    } cases[] = {{"index out of range", points, outOfRange, 12, 1},
                 {"stride too small", points, fine, 8, 1},
                 {"no triangles", points, fine, 12, 0},
                 {"NaN point", nanPoints, fine, 12, 1}};
    for (const Case& c : cases) {
        NxTriangleMeshDesc desc;
        desc.numVertices = 3;
        desc.numTriangles = c.count;
        desc.pointStrideBytes = sizeof(NxVec3);
        desc.triangleStrideBytes = c.stride;
        desc.points = c.points;
        desc.triangles = c.tris;
        TestStream stream;
        size_t before = output.reports.size();
        EXPECT_FALSE(NxCookTriangleMesh(desc, stream)) << c.what;
        // Each refusal must add exactly one report.
        EXPECT_EQ(output.reports.size(), before + 1) << c.what;
    }
    // Flat points have no hull.
    NxConvexMeshDesc flat;
    // Four points in the plane y = 0 enclose no volume.
    NxVec3 square[4] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    flat.numVertices = 4;
    flat.pointStrideBytes = sizeof(NxVec3);
    flat.points = square;
    flat.flags = NX_CF_COMPUTE_CONVEX;
    TestStream stream;
    EXPECT_FALSE(NxCookConvexMesh(flat, stream));
}

TEST_F(CookingTest, CorruptOrTruncatedStreamIsRefused)
{
    TestStream good = cookBox();
    struct Case {
        const char* what;
        size_t keep;  // bytes kept
        int flipByte; // byte to change, or -1
    } cases[] = {{"truncated header", 10, -1},
                 {"truncated data", good.bytes.size() - 9, -1},
                 {"count changed", good.bytes.size(), 12},
                 {"point changed", good.bytes.size(), 40},
                 {"empty", 0, -1}};
    for (const Case& c : cases) {
        TestStream bad;
        // Each case copies a prefix of the good stream into a fresh stream, whose cursor starts at
        // 0.
        bad.bytes.assign(good.bytes.begin(), good.bytes.begin() + c.keep);
        if (c.flipByte >= 0)
            bad.bytes[c.flipByte] ^= 0x5A;
        size_t before = output.count(NXE_INVALID_PARAMETER);
        EXPECT_EQ(sdk->createConvexMesh(bad), nullptr) << c.what;
        EXPECT_EQ(output.count(NXE_INVALID_PARAMETER), before + 1) << c.what;
    }
    // A convex stream is not a triangle mesh.
    good.cursor = 0;
    EXPECT_EQ(sdk->createTriangleMesh(good), nullptr);
}

// Streams written by hand in the cooked format with sound hashes but unsound content.
TEST_F(CookingTest, ForgedContentIsRefused)
{
    // FNV-1a over raw bytes. The optional start value lets one hash run on from another, as the
    // points and triangles hash below does.
    auto fnv = [](const void* data, size_t size, NxU32 h = 2166136261u) {
        const NxU8* p = static_cast<const NxU8*>(data);
        for (size_t i = 0; i < size; ++i)
            h = (h ^ p[i]) * 16777619u;
        return h;
    };
    auto forge = [&](const std::vector<NxVec3>& points, const std::vector<NxU32>& tris) {
        // Header of six dwords: a format tag, two fixed fields, the vertex count, the triangle
        // count and a zero.
        NxU32 header[6] = {0x4B4D4348,
                           1,
                           2,
                           static_cast<NxU32>(points.size()),
                           static_cast<NxU32>(tris.size() / 3),
                           0};
        TestStream s;
        s.storeBuffer(header, sizeof(header));
        // The header's hash follows it, then the points and triangles, then one hash chained over
        // both, then a closing tag.
        s.storeDword(fnv(header, sizeof(header)));
        s.storeBuffer(points.data(), points.size() * sizeof(NxVec3));
        s.storeBuffer(tris.data(), tris.size() * 4);
        NxU32 h = fnv(points.data(), points.size() * sizeof(NxVec3));
        s.storeDword(fnv(tris.data(), tris.size() * 4, h));
        s.storeDword(0x454E4F44);
        return s;
    };
    std::vector<NxVec3> points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // The sound case shows the layout is accepted, so the two refusals below come from their
    // content and not their format.
    TestStream sound = forge(points, {0, 2, 1});
    EXPECT_NE(sdk->createTriangleMesh(sound), nullptr);
    // Index 7 names a vertex past the 3 given.
    TestStream badIndex = forge(points, {0, 2, 7});
    EXPECT_EQ(sdk->createTriangleMesh(badIndex), nullptr);
    points[1].x = NAN;
    TestStream badPoint = forge(points, {0, 2, 1});
    EXPECT_EQ(sdk->createTriangleMesh(badPoint), nullptr);
}

// Random mutations of cooked streams: every one is read safely (refused or sound).
TEST_F(CookingTest, FuzzedStreamsNeverCrash)
{
    // A fixed seed makes the 3000 mutations the same on every run. Odd iterations damage the
    // convex stream and even ones a small hand-cooked triangle mesh with materials.
    TestStream convex = cookBox();
    TestStream grid;
    {
        NxTriangleMesh* unused = cookGrid(3, 10, 0, std::vector<NxMaterialIndex>(18, 1));
        ASSERT_NE(unused, nullptr);
        // Two triangles over a unit square, each with its own material, written with explicit
        // 12-byte strides.
        NxVec3 p[4] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
        NxU32 t[6] = {0, 2, 1, 1, 2, 3};
        NxU16 m[2] = {1, 2};
        NxTriangleMeshDesc desc;
        desc.numVertices = 4;
        desc.numTriangles = 2;
        desc.pointStrideBytes = 12;
        desc.triangleStrideBytes = 12;
        desc.points = p;
        desc.triangles = t;
        desc.materialIndices = m;
        desc.materialIndexStride = 2;
        ASSERT_TRUE(NxCookTriangleMesh(desc, grid));
    }
    std::mt19937 rng(1234);
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        const TestStream& seed = (i & 1) ? convex : grid;
        TestStream s;
        s.bytes = seed.bytes;
        // One to four mutations per stream.
        int mutations = 1 + rng() % 4;
        for (int k = 0; k < mutations; ++k) {
            switch (rng() % 4) {
            case 0:
                if (!s.bytes.empty())
                    s.bytes[rng() % s.bytes.size()] ^= static_cast<NxU8>(1 + rng() % 255);
                break;
            case 1:
                // Truncates to any length from 0 to the full size.
                s.bytes.resize(rng() % (s.bytes.size() + 1));
                break;
            case 2:
                // Inserts one byte at any position, including the end.
                s.bytes.insert(s.bytes.begin() + rng() % (s.bytes.size() + 1),
                               static_cast<NxU8>(rng()));
                break;
            case 3:
                if (s.bytes.size() >= 4) {
                    NxU32 v = rng();
                    // Overwrites four bytes at an offset that keeps all four inside the stream.
                    std::memcpy(&s.bytes[rng() % (s.bytes.size() - 3)], &v, 4);
                }
                break;
            }
        }
        // The stream type chosen for reading always matches the seed it was mutated from.
        bool ok =
            (i & 1) ? sdk->createConvexMesh(s) != nullptr : sdk->createTriangleMesh(s) != nullptr;
        accepted += ok;
    }
    // Nearly every mutation is caught by the hashes.
    EXPECT_LT(accepted, 30);
}

} // namespace
