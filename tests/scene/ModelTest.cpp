/*
 * Loads small ASCII FBX scenes written by the fixture helpers, and builds other models by hand.
 * The tests check how Model merges meshes into one set of vertex, normal and UV lists, numbers
 * textures, and treats odd polygons and missing data. They also check the per-vertex arrays that
 * buildArrays fills, how applyMatrix moves geometry, and what happens after failed loads and bad
 * indices. The list accessors are read after load or the add calls, and the array getters only
 * after buildArrays. A recording handler catches assertion failures while a test needs to count
 * them.
 */
#include "scene/Model.h"

#include "FbxFixture.h"
#include "platform/base/GameAssert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A unit square in the y = 0 plane from x to x + 1, split into two triangles. Its six UV indices
// follow the polygon corners, and an empty texture name leaves the mesh untextured.
FixtureNode texturedSquare(const std::string& name, const std::string& texture, double x)
{
    FixtureNode node;
    node.name = name;
    node.points = {x, 0, 0, x + 1, 0, 0, x + 1, 0, 1, x, 0, 1};
    node.polygons = {{0, 1, 2}, {0, 2, 3}};
    node.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    node.uvs = {0, 0, 1, 0, 1, 1, 0, 1};
    node.uvIndices = {0, 1, 2, 0, 2, 3};
    if (!texture.empty())
        node.textures = {texture};
    return node;
}

// A triangle whose UV pairs equal its corners minus (x, 0), so each vertex's UV follows from its
// position.
FixtureNode triangle(const std::string& name, double x)
{
    FixtureNode node;
    node.name = name;
    node.points = {x, 0, 0, x + 1, 0, 0, x, 1, 0};
    node.polygons = {{0, 1, 2}};
    node.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    node.uvs = {0, 0, 1, 0, 0, 1};
    node.uvIndices = {0, 1, 2};
    return node;
}

void loadFixture(Model& model, const std::string& name, const std::vector<FixtureNode>& nodes)
{
    // Each fixture gets its own file name under the test temp directory.
    const std::string path = testing::TempDir() + "model_test_" + name + ".fbx";
    ASSERT_TRUE(writeFixtureFile(path, fbxAscii(nodes)));
    model.load(path.c_str());
}

Vector3d vertexOf(const Model& model, int face, int corner)
{
    // Position of one face corner, found through the face's vertex index; at() throws if that
    // index is out of range.
    return model.getVertices().at(model.getFaceVertices(face)[corner]);
}

std::vector<std::string> gAssertions;

// Keeps only the expression text; the file and line are ignored.
void recordAssertion(const char* expression, const char*, int)
{
    gAssertions.push_back(expression);
}

} // namespace

TEST(ModelTest, MeshesShareOneSetOfListsWithOffsetIndices)
{
    Model model;
    loadFixture(model, "two_meshes",
                {texturedSquare("square", "square.bmp", 0), triangle("triangle", 10)});
    ASSERT_EQ(model.getFaceCount(), 3);
    // Four square vertices plus three triangle vertices; two square faces plus one triangle face.
    ASSERT_EQ(model.getVertices().size(), 7u);
    // The triangle's faces come after the square's and use vertices 4 to 6.
    for (int corner = 0; corner < 3; ++corner) {
        const int index = model.getFaceVertices(2)[corner];
        EXPECT_GE(index, 4);
        EXPECT_LE(index, 6);
        EXPECT_GE(vertexOf(model, 2, corner).x, 10.0);
    }
    model.buildArrays();
    // Normal and UV indices were offset too: the triangle's corners carry its own normal
    // (0, 0, 1) and its own pairs.
    const std::vector<double>& normals = model.getNormalArray();
    const std::vector<double>& uvs = model.getTexCoordArray();
    for (int corner = 0; corner < 3; ++corner) {
        const int v = model.getFaceVertices(2)[corner];
        // Element 3v + 2 is the z of vertex v's normal. The square's normals are (0, 1, 0), so a 1
        // here means the triangle's normal indices were offset.
        EXPECT_EQ(normals[3 * v + 2], 1.0);
        const Vector3d p = model.getVertices()[v];
        // For the vertex at (11, 0, 0) the pair is (1, 0).
        EXPECT_EQ(uvs[2 * v], p.x - 10.0);
        EXPECT_EQ(uvs[2 * v + 1], p.y);
    }
}

TEST(ModelTest, TexturedMeshesCountTheirTexturesInOrder)
{
    Model model;
    loadFixture(model, "textures",
                {texturedSquare("a", "a.bmp", 0), texturedSquare("plain", "", 2),
                 texturedSquare("b", "b.bmp", 4)});
    ASSERT_EQ(model.getFaceCount(), 6);
    // Faces follow the meshes two at a time. The untextured mesh gets -1 and takes no slot, so
    // b.bmp is texture 1, not 2.
    const int expected[6] = {0, 0, -1, -1, 1, 1};
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(model.getFaceTexture(face), expected[face]) << "face " << face;
    EXPECT_EQ(model.getTextureNames(), (std::vector<std::string> {"a.bmp", "b.bmp"}));
}

TEST(ModelTest, OddPolygonsAndMissingData)
{
    FixtureNode quad;
    quad.name = "quad";
    quad.points = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    quad.polygons = {{0, 1, 2, 3}, {0, 1}}; // a quad and a line
    FixtureNode tiny;                       // two control points: no texture even with one named
    tiny.name = "tiny";
    tiny.points = {5, 0, 0, 6, 0, 0};
    // A triangle over only two distinct points.
    tiny.polygons = {{0, 1, 0}};
    tiny.textures = {"tiny.bmp"};
    FixtureNode group;
    group.name = "group";
    group.isMesh = false;
    FixtureNode nested = triangle("nested", 20);
    nested.parent = "group";

    Model model;
    loadFixture(model, "odd", {quad, tiny, group, nested});
    // The quad's first three corners make its only face; the line makes none; the nested
    // triangle is not read.
    ASSERT_EQ(model.getFaceCount(), 2);
    EXPECT_EQ(vertexOf(model, 0, 0), Vector3d(0, 0, 0));
    EXPECT_EQ(vertexOf(model, 0, 1), Vector3d(1, 0, 0));
    EXPECT_EQ(vertexOf(model, 0, 2), Vector3d(1, 0, 1));
    EXPECT_EQ(model.getFaceTexture(1), -1);
    EXPECT_TRUE(model.getTextureNames().empty());
    // Four quad points and two tiny points; the nested triangle's three points are not added.
    EXPECT_EQ(model.getVertices().size(), 6u);

    // No normals and no UVs in the file: zeros, never a neighbour's values.
    model.buildArrays();
    for (double value : model.getNormalArray())
        EXPECT_EQ(value, 0.0);
    for (double value : model.getTexCoordArray())
        EXPECT_EQ(value, 0.0);
}

TEST(ModelTest, LastCornerWinsForNormalsAndTexCoords)
{
    Model model;
    for (int i = 0; i < 8; ++i) {
        model.addVertex(Vector3d(i, 0, 0));
        model.addNormal(Vector3d(0, i, 0));
        model.addTexCoord({0.1 * i, 0.0});
    }
    // Vertex 7 is corner 2 of face 0 and corner 0 of face 5, each with other normal and
    // pair indices.
    model.addFace({0, 1, 7}, {0, 1, 2}, {0, 1, 2}, -1);
    for (int face = 1; face < 5; ++face)
        model.addFace({0, 1, 2}, {0, 1, 2}, {0, 1, 2}, -1);
    model.addFace({7, 1, 2}, {6, 1, 2}, {5, 1, 2}, -1);
    model.buildArrays();
    ASSERT_TRUE(model.isBuilt());
    // Normal index 6 is (0, 6, 0) and pair index 5 is (0.5, 0). Face 0's indices, 2 and 2, would
    // have given 2 and 0.2.
    EXPECT_EQ(model.getNormalArray()[3 * 7 + 1], 6.0);
    EXPECT_EQ(model.getTexCoordArray()[2 * 7], 0.5);
    // 5 * 3 + 0 = 15, which is corner 0 of face 5.
    EXPECT_EQ(model.getIndexArray()[15], 7u);
    EXPECT_EQ(model.getVertexArray()[3 * 7], 7.0);
}

TEST(ModelTest, ApplyMatrixMovesVerticesAndBoxButNotNormals)
{
    Model model;
    model.addVertex(Vector3d(0, 0, 0));
    model.addVertex(Vector3d(1, 2, 3));
    model.addVertex(Vector3d(0.5, -1, 1));
    model.addNormal(Vector3d(0, 1, 0));
    Matrix translation;
    translation.setTranslation(10, 0, 0);
    model.applyMatrix(translation);
    EXPECT_EQ(model.getVertices()[1], Vector3d(11, 2, 3));
    const float* box = model.getBoundingBox();
    // Minimum x, y and z, then maximum x, y and z, over the moved vertices (10, 0, 0), (11, 2, 3)
    // and (10.5, -1, 1).
    const float expected[6] = {10, -1, 0, 11, 2, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(box[i], expected[i]) << "box value " << i;

    model.addFace({0, 1, 2}, {0, 0, 0}, {-1, -1, -1}, -1);
    model.buildArrays();
    // Element 1 is the y of vertex 0's normal, which is still 1 after the move.
    EXPECT_EQ(model.getNormalArray()[1], 1.0);
}

TEST(ModelTest, FailedLoadLeavesAnEmptyModelThatStillBuilds)
{
    Model model;
    model.load((testing::TempDir() + "no_such_model.fbx").c_str());
    // A null path counts as a second failed load.
    model.load(nullptr);
    EXPECT_EQ(model.getFaceCount(), 0);
    EXPECT_TRUE(model.getVertices().empty());
    model.buildArrays();
    // An empty model still counts as built.
    EXPECT_TRUE(model.isBuilt());
}

TEST(ModelTest, FaceNamingAMissingVertexIsRefused)
{
    gAssertions.clear();
    // Swapped in so that the failed check is recorded. The previous handler is put back before the
    // expectations, so later tests keep it.
    const GameAssertHandler previous = setGameAssertHandler(recordAssertion);
    Model model;
    model.addVertex(Vector3d(0, 0, 0));
    // Index 3 names a vertex that was never added; only vertex 0 exists.
    model.addFace({0, 0, 3}, {0, 0, 0}, {0, 0, 0}, -1);
    model.buildArrays();
    setGameAssertHandler(previous);
    EXPECT_EQ(gAssertions.size(), 1u);
    // The bad index raises exactly one assertion, and the arrays are not built.
    EXPECT_FALSE(model.isBuilt());
}

TEST(ModelTest, ConstructionResetsTheSharedTime)
{
    Model::setTime(3.5);
    // setTime writes the global gModelTime, which every Model shares.
    EXPECT_EQ(gModelTime, 3.5);
    Model model;
    // Constructing any Model sets that shared time back to 0.
    EXPECT_EQ(gModelTime, 0.0);
}
