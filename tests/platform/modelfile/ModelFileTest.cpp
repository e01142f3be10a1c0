/*
 * Tests ModelFile::read on FBX fixtures written to the temporary directory. Fixture nodes are
 * described as FixtureNode values, encoded by fbxAscii or fbxBinary and written by
 * writeFixtureFile. read then exposes the root's direct children that carry meshes, each split
 * into ModelFileMesh objects with control points, per-corner lookups, normals, UVs and a texture
 * name. The parameterised tests run against both encodings; the others use ASCII only.
 */
#include "platform/modelfile/ModelFile.h"

#include "FbxFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

enum class Format { Ascii, Binary };

// The format suffix keeps the ASCII and binary fixtures of one name from overwriting each other.
// EXPECT_TRUE is used because a gtest ASSERT cannot sit in a function that returns a value.
std::string writeFixture(const std::string& name, const std::vector<FixtureNode>& nodes,
                         Format format)
{
    const std::string path =
        testing::TempDir() + name + (format == Format::Ascii ? "_ascii.fbx" : "_binary.fbx");
    EXPECT_TRUE(
        writeFixtureFile(path, format == Format::Ascii ? fbxAscii(nodes) : fbxBinary(nodes)));
    return path;
}

// A textured quad lifted by its node transform, and an untextured triangle.
std::vector<FixtureNode> twoNodes()
{
    FixtureNode quad;
    quad.name = "quad";
    // Four xyz triples make a 2 x 2 quad lying in the y = 0 plane.
    quad.points = {0, 0, 0, 2, 0, 0, 2, 0, 2, 0, 0, 2};
    quad.polygons = {{0, 1, 2, 3}};
    quad.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    quad.uvs = {0, 0, 1, 0, 1, 1, 0, 1};
    quad.uvIndices = {0, 1, 2, 3};
    quad.textures = {"Textures/grass.bmp"};
    quad.translation[1] = 50; // must not reach the points

    FixtureNode triangle;
    triangle.name = "triangle";
    triangle.points = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    triangle.polygons = {{0, 1, 2}};
    return {quad, triangle};
}

class ModelFileFormatTest : public testing::TestWithParam<Format> { };

} // namespace

TEST_P(ModelFileFormatTest, ReadsRootChildrenAsStored)
{
    ModelFile file;
    ASSERT_TRUE(file.read(writeFixture("two_nodes", twoNodes(), GetParam()).c_str()));
    const std::vector<ModelFile::Node>& nodes = file.rootChildren();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].name, "quad");
    EXPECT_EQ(nodes[1].name, "triangle");
    ASSERT_EQ(nodes[0].meshes.size(), 1u);
    ASSERT_EQ(nodes[1].meshes.size(), 1u);

    const ModelFileMesh& quad = nodes[0].meshes[0];
    ASSERT_EQ(quad.controlPoints.size(), 4u);
    ASSERT_EQ(quad.polygonCount(), 1);
    ASSERT_EQ(quad.polygonSize(0), 4); // not triangulated
    // Each corner is found through controlPointIndex, so the test does not depend on the order in
    // which control points are stored.
    for (int c = 0; c < 4; ++c) {
        const int point = quad.controlPointIndex(0, c);
        ASSERT_GE(point, 0);
        // The corners keep their file positions: no node transform, no scaling.
        const double expected[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
        EXPECT_EQ(quad.controlPoints[point].x, expected[c][0]);
        EXPECT_EQ(quad.controlPoints[point].y, expected[c][1]);
        EXPECT_EQ(quad.controlPoints[point].z, expected[c][2]);
        ASSERT_EQ(quad.normals.size(), 4u);
        EXPECT_EQ(quad.normals[point].y, 1.0);
        // UVs unflipped, one per corner through the corner's index.
        const int uv = quad.uvIndex(0, c);
        ASSERT_GE(uv, 0);
        const double expectedUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        EXPECT_EQ(quad.uvs[uv].u, expectedUV[c][0]);
        EXPECT_EQ(quad.uvs[uv].v, expectedUV[c][1]);
    }
    // An out-of-range corner or polygon gives -1.
    EXPECT_EQ(quad.controlPointIndex(0, 4), -1);
    EXPECT_EQ(quad.controlPointIndex(1, 0), -1);
    EXPECT_TRUE(quad.hasTexture);
    EXPECT_EQ(quad.textureFileName, "Textures/grass.bmp");

    const ModelFileMesh& triangle = nodes[1].meshes[0];
    EXPECT_FALSE(triangle.hasTexture);
    // The triangle was written without normals or UVs, so both arrays are empty and its UV lookup
    // gives -1.
    EXPECT_TRUE(triangle.normals.empty());
    EXPECT_TRUE(triangle.uvs.empty());
    EXPECT_EQ(triangle.uvIndex(0, 0), -1);
}

TEST_P(ModelFileFormatTest, SharedCornersShareOneControlPoint)
{
    FixtureNode strip;
    strip.name = "strip";
    strip.points = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    // The two triangles share points 0 and 2.
    strip.polygons = {{0, 1, 2}, {0, 2, 3}};
    strip.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    ModelFile file;
    ASSERT_TRUE(file.read(writeFixture("strip", {strip}, GetParam()).c_str()));
    const ModelFileMesh& mesh = file.rootChildren().at(0).meshes.at(0);
    EXPECT_EQ(mesh.controlPoints.size(), 4u);
    // Corner 0 of both polygons is point 0, and corner 2 of the first meets corner 1 of the second
    // at point 2.
    EXPECT_EQ(mesh.controlPointIndex(0, 0), mesh.controlPointIndex(1, 0));
    EXPECT_EQ(mesh.controlPointIndex(0, 2), mesh.controlPointIndex(1, 1));
}

// Normals stored per polygon corner: a point where faces of different normals meet becomes
// one control point per normal, so every corner keeps the normal the file gives it.
TEST_P(ModelFileFormatTest, NormalsByCornerStayWithTheirCorners)
{
    FixtureNode fold;
    fold.name = "fold";
    fold.points = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    fold.polygons = {{0, 1, 2}, {0, 3, 1}};
    const double up[3] = {0, 0, 1}, side[3] = {0, 1, 0};
    // Six corner normals, three for each polygon: the first polygon's corners all face up, the
    // second's all face sideways.
    for (const double* n : {up, up, up, side, side, side})
        fold.cornerNormals.insert(fold.cornerNormals.end(), n, n + 3);
    ModelFile file;
    ASSERT_TRUE(file.read(writeFixture("fold", {fold}, GetParam()).c_str()));
    const ModelFileMesh& mesh = file.rootChildren().at(0).meshes.at(0);
    // Points 0 and 1 lie on both faces: two control points each.
    EXPECT_EQ(mesh.controlPoints.size(), 6u);
    ASSERT_EQ(mesh.normals.size(), mesh.controlPoints.size());
    // p is the polygon index: every corner of polygon 0 expects the up normal, and every corner of
    // polygon 1 the side one.
    for (int p = 0; p < 2; ++p) {
        const double* expected = p == 0 ? up : side;
        for (int c = 0; c < 3; ++c) {
            const ModelFileMesh::Point& n = mesh.normals.at(mesh.controlPointIndex(p, c));
            EXPECT_EQ(n.x, expected[0]) << p << "/" << c;
            EXPECT_EQ(n.y, expected[1]) << p << "/" << c;
            EXPECT_EQ(n.z, expected[2]) << p << "/" << c;
        }
    }
}

// The name generator labels each instance Ascii or Binary, so output shows which encoding failed.
INSTANTIATE_TEST_SUITE_P(BothFormats, ModelFileFormatTest,
                         testing::Values(Format::Ascii, Format::Binary),
                         [](const testing::TestParamInfo<Format>& info) {
                             return info.param == Format::Ascii ? "Ascii" : "Binary";
                         });

TEST(ModelFileTest, OnlyDirectChildrenWithMeshesAreRead)
{
    FixtureNode group;
    group.name = "group";
    group.isMesh = false;
    FixtureNode nested;
    nested.name = "nested";
    nested.parent = "group";
    nested.points = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    nested.polygons = {{0, 1, 2}};
    FixtureNode top = nested;
    top.name = "top";
    top.parent.clear();
    FixtureNode below = nested;
    below.name = "below";
    below.parent = "top";

    ModelFile file;
    ASSERT_TRUE(
        file.read(writeFixture("nested", {group, nested, top, below}, Format::Ascii).c_str()));
    // group has no mesh, and nested and below hang under other nodes, so only top remains.
    ASSERT_EQ(file.rootChildren().size(), 1u);
    EXPECT_EQ(file.rootChildren()[0].name, "top");
    EXPECT_EQ(file.rootChildren()[0].meshes.size(), 1u);
}

TEST(ModelFileTest, MaterialsSplitANodeIntoMeshesInOrderOfFirstUse)
{
    FixtureNode node;
    node.name = "twoMaterials";
    node.points = {0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 0, 0, 6, 0, 0, 5, 1, 0, 9, 0, 0};
    node.polygons = {{0, 1, 2}, {3, 4, 5}, {0, 1, 6}};
    node.textures = {"second.bmp", "first.bmp"};
    // Polygons 0 and 2 use material 1, first.bmp, and polygon 1 uses material 0, second.bmp.
    // Material 1 is met first, so its mesh comes first.
    node.polygonMaterials = {1, 0, 1};

    ModelFile file;
    ASSERT_TRUE(file.read(writeFixture("materials", {node}, Format::Ascii).c_str()));
    ASSERT_EQ(file.rootChildren().size(), 1u);
    const std::vector<ModelFileMesh>& meshes = file.rootChildren()[0].meshes;
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0].textureFileName, "first.bmp");
    EXPECT_EQ(meshes[1].textureFileName, "second.bmp");
    ASSERT_EQ(meshes[0].polygonCount(), 2);
    // The first mesh's second polygon is {0,1,6}, and its corner 2 is point 6 at x = 9.
    EXPECT_EQ(meshes[0].controlPoints.at(meshes[0].controlPointIndex(1, 2)).x, 9.0);
    ASSERT_EQ(meshes[1].polygonCount(), 1);
    // The second mesh holds only polygon {3,4,5}, whose corner 0 is point 3 at x = 5.
    EXPECT_EQ(meshes[1].controlPoints.at(meshes[1].controlPointIndex(0, 0)).x, 5.0);
}

TEST(ModelFileTest, FailuresReadNothing)
{
    const std::string garbage = testing::TempDir() + "garbage.fbx";
    ASSERT_TRUE(writeFixtureFile(garbage, "this is not a model file\n"));
    const std::string missing = testing::TempDir() + "no_such_model.fbx";
    std::remove(missing.c_str());

    ModelFile file;
    // A good read comes first, so the failures can be seen to clear what was loaded before.
    ASSERT_TRUE(file.read(writeFixture("good", twoNodes(), Format::Ascii).c_str()));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Both a missing file and a file that is not a model must fail and leave no root children.
    for (const std::string& path : {missing, garbage}) {
        EXPECT_FALSE(file.read(path.c_str())) << path;
        EXPECT_TRUE(file.rootChildren().empty());
    }
    EXPECT_FALSE(file.read(nullptr));
    // The failed reads print nothing on stdout or stderr.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
