/*
 * Checks the per-shape drawing routines against a scene from DebugSceneFixture holding one actor
 * per shape kind, plus a wheel on a dynamic car. FakeMeshShape supplies descriptions the physics
 * layer would not produce. The tests cover which routines draw lines or polygons per type, where
 * solids stand and how big they are, and reading convex and triangle meshes through their mesh.
 * They also cover overflowing triangle counts, the light used for height-field meshes, and the
 * lighting, colour, matrix stack and arrays each routine leaves behind.
 */
#include "scene/DebugShapes.h"

#include "DebugSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using namespace glcapture;

namespace {

const NxVec3 kRed(1, 0, 0);

// A triangle-mesh shape outside the layer, whose mesh hands out any description: for the
// height-field light and for types the layer never reports.
class FakeMeshShape : public NxTriangleMeshShape, public NxTriangleMesh {
public:
    NxTriangleMeshDesc desc;
    NxShapeType type = NX_SHAPE_MESH;
    NxMat34 pose;

    bool saveToDesc(NxTriangleMeshDesc& out) const override
    {
        out = desc;
        return true;
    }
    NxMaterialIndex getTriangleMaterial(NxU32) const override { return 0; }
    NxTriangleMesh& getTriangleMesh() override { return *this; }
    const NxTriangleMesh& getTriangleMesh() const override { return *this; }
    NxTriangleMeshShape* isTriangleMesh() override
    {
        return type == NX_SHAPE_MESH ? this : nullptr;
    }

    // Calling getActor aborts the test run, so any routine reached with this shape must not ask
    // for its actor.
    NxActor& getActor() const override { std::abort(); }
    NxShapeType getType() const override { return type; }
    NxMat34 getLocalPose() const override { return pose; }
    void setLocalPose(const NxMat34& p) override { pose = p; }
    NxVec3 getLocalPosition() const override { return pose.t; }
    void setLocalPosition(const NxVec3& p) override { pose.t = p; }
    NxMat33 getLocalOrientation() const override { return pose.M; }
    void setLocalOrientation(const NxMat33& m) override { pose.M = m; }
    NxMat34 getGlobalPose() const override { return pose; }
    NxVec3 getGlobalPosition() const override { return pose.t; }
    NxMat33 getGlobalOrientation() const override { return pose.M; }
    NxMaterialIndex getMaterial() const override { return 0; }
    void setMaterial(NxMaterialIndex) override { }
    NxCollisionGroup getGroup() const override { return 0; }
    void setGroup(NxCollisionGroup) override { }
    const char* getName() const override { return ""; }
    void setName(const char*) override { }
};

class DebugShapesTest : public DebugSceneFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DebugSceneFixture::SetUp());
        NxPlaneShapeDesc plane;
        NxSphereShapeDesc sphere;
        sphere.radius = 1.5f;
        NxBoxShapeDesc box;
        box.dimensions.set(1, 2, 3);
        NxCapsuleShapeDesc capsule;
        capsule.radius = 1;
        capsule.height = 3;
        NxConvexShapeDesc convex;
        convex.meshData = cookPyramid();
        ASSERT_NE(convex.meshData, nullptr);
        NxTriangleMeshShapeDesc mesh;
        mesh.meshData = cookSquare();
        ASSERT_NE(mesh.meshData, nullptr);
        // These actor positions are the centres the solids test expects.
        planeShape = addShape(plane, NxVec3(0, 0, 0));
        sphereShape = addShape(sphere, NxVec3(3, 2, -1));
        boxShape = addShape(box, NxVec3(-2, 1, 0));
        capsuleShape = addShape(capsule, NxVec3(0, 1, 2));
        convexShape = addShape(convex, NxVec3(1, 0, 1));
        meshShape = addShape(mesh, NxVec3(0, -1, 0));

        // A wheel lives on a dynamic actor only.
        NxBoxShapeDesc chassis;
        chassis.dimensions.set(1, 0.3f, 1);
        NxWheelShapeDesc wheel;
        wheel.radius = 0.5f;
        wheel.suspensionTravel = 0.3f;
        NxBodyDesc body;
        body.mass = 10;
        NxActorDesc car;
        car.shapes.pushBack(&chassis);
        car.shapes.pushBack(&wheel);
        car.body = &body;
        car.globalPose.t.set(0, 5, 0);
        NxActor* carActor = scene->createActor(car);
        ASSERT_NE(carActor, nullptr);
        // Index 1 is the wheel; the chassis is at index 0.
        wheelShape = carActor->getShapes()[1];
        for (NxShape* s :
             {planeShape, sphereShape, boxShape, capsuleShape, convexShape, meshShape, wheelShape})
            ASSERT_NE(s, nullptr);
        ASSERT_EQ(wheelShape->getType(), NX_SHAPE_WHEEL);
    }

    // Reads back the triangle count of the cooked pyramid hull from its mesh, because cooking
    // decides it.
    NxU32 hullTriangles()
    {
        NxConvexMeshDesc desc;
        convexShape->isConvexMesh()->getConvexMesh().saveToDesc(desc);
        return desc.numTriangles;
    }

    NxShape *planeShape = nullptr, *sphereShape = nullptr, *boxShape = nullptr,
            *capsuleShape = nullptr, *convexShape = nullptr, *meshShape = nullptr,
            *wheelShape = nullptr;
};

} // namespace

TEST_F(DebugShapesTest, EachTypeDrawsItsWireframeAndItsSolid)
{
    FakeMeshShape unknown;
    // A type number outside the known kinds, for which isTriangleMesh returns null.
    unknown.type = static_cast<NxShapeType>(7);
    struct Case {
        std::string name;
        NxShape* shape;
        size_t wireLines;
        bool solid;
    } cases[] = {
        {"plane", planeShape, 0, true},  {"sphere", sphereShape, 60, true},
        {"box", boxShape, 12, true},     {"capsule", capsuleShape, 84, true},
        {"wheel", wheelShape, 0, false}, {"convex", convexShape, 3 * hullTriangles(), true},
        {"mesh", meshShape, 6, true},    {"type 7", &unknown, 0, false},
        {"null", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        auto wire = capture([&] { drawWireShape(c.shape, kRed); });
        EXPECT_EQ(wire.size(), c.wireLines) << c.name;
        EXPECT_EQ(countOf(wire, GL_LINE_TOKEN), wire.size()) << c.name;
        auto solid = capture([&] { drawShape(c.shape); });
        // Every captured primitive must be of the one kind: lines for wireframes, polygons for
        // solids.
        EXPECT_EQ(countOf(solid, GL_POLYGON_TOKEN) > 0, c.solid) << c.name;
        EXPECT_EQ(countOf(solid, GL_POLYGON_TOKEN), solid.size()) << c.name;
    }
    // Guards the convex row: with at least 5 hull triangles it expects at least 15 lines, not an
    // empty result.
    EXPECT_GE(hullTriangles(), 5u);
}

TEST_F(DebugShapesTest, SolidsStandAtTheShapesGlobalPoseWithTheirSize)
{
    struct Case {
        std::string name;
        NxShape* shape;
        NxVec3 centre, halfSize;
    } cases[] = {
        {"sphere", sphereShape, NxVec3(3, 2, -1), NxVec3(1.5f, 1.5f, 1.5f)}, // radius
        {"box", boxShape, NxVec3(-2, 1, 0), NxVec3(1, 2, 3)},                // half extents
        {"capsule", capsuleShape, NxVec3(0, 1, 2), NxVec3(1, 2.5f, 1)},      // r, h / 2 + r
        {"mesh", meshShape, NxVec3(0, -1, 0), NxVec3(2, 0, 2)},
        {"convex", convexShape, NxVec3(1, 1, 1), NxVec3(1, 1, 1)},
    };
    for (const Case& c : cases) {
        const std::vector<Primitive> drawn = capture([&] { drawShape(c.shape); });
        // Compared through boxCentre and boxHalfSize over all drawn vertices, within 0.01.
        EXPECT_LT((boxCentre(drawn) - c.centre).magnitude(), 0.01f) << c.name;
        EXPECT_LT((boxHalfSize(drawn) - c.halfSize).magnitude(), 0.01f) << c.name;
    }
    // The plane is a 2048 square 0.1 below its pose, clipped by the view.
    for (const Primitive& p : capture([&] { drawShape(planeShape); }))
        for (const Vertex& v : p.vertices)
            EXPECT_NEAR(v.position.y, -0.1f, 2e-3f);
}

TEST_F(DebugShapesTest, MeshShapesAreReadThroughTheirMeshNeverTheirUserData)
{
    // The capsule wheel keeps its wheel in a convex shape's user data: it is never read.
    int notADescription = 0;
    convexShape->userData = &notADescription;
    // The count still matches the hull read from the mesh, so the int behind userData did not
    // change what was drawn.
    EXPECT_EQ(capture([&] { drawWireConvexShape(convexShape, kRed); }).size(), 3 * hullTriangles());
    EXPECT_FALSE(capture([&] { drawConvexShape(convexShape); }).empty());
    meshShape->userData = &notADescription;
    EXPECT_EQ(capture([&] { drawWireMeshShape(meshShape, kRed); }).size(), 6u);
    EXPECT_EQ(capture([&] { drawMeshShape(meshShape); }).size(), 2u);
    // A routine handed a shape of another type draws nothing.
    EXPECT_TRUE(capture([&] { drawWireMeshShape(convexShape, kRed); }).empty());
    EXPECT_TRUE(capture([&] { drawSphereShape(boxShape); }).empty());
}

TEST_F(DebugShapesTest, MeshWhoseCountsPassA32BitVertexCountDrawsNothing)
{
    const NxVec3 points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const NxU32 triangle[3] = {0, 1, 2};
    FakeMeshShape shape;
    shape.desc.numVertices = 3;
    // 0x30000000 × 6 line ends is past 2^32, and × 3 vertices is past 2^31. Both routines must
    // draw nothing, while the same record with 1 triangle gives 3 lines.
    shape.desc.numTriangles = 0x30000000; // six line ends, or three vertices, each
    shape.desc.pointStrideBytes = sizeof(NxVec3);
    shape.desc.triangleStrideBytes = sizeof(triangle);
    shape.desc.points = points;
    shape.desc.triangles = triangle;
    EXPECT_TRUE(capture([&] { drawWireMeshShape(&shape, kRed); }).empty());
    EXPECT_TRUE(capture([&] { drawMeshShape(&shape); }).empty());
    shape.desc.numTriangles = 1;
    EXPECT_EQ(capture([&] { drawWireMeshShape(&shape, kRed); }).size(), 3u);
}

TEST_F(DebugShapesTest, HeightFieldMeshIsLitByLightOneAndLightZeroComesBack)
{
    const NxVec3 points[3] = {{-8, -8, 0}, {8, -8, 0}, {0, 8, 0}};
    const NxU32 triangle[3] = {0, 1, 2}; // facing the viewer
    FakeMeshShape shape;
    shape.desc.numVertices = 3;
    shape.desc.numTriangles = 1;
    shape.desc.pointStrideBytes = sizeof(NxVec3);
    shape.desc.triangleStrideBytes = sizeof(triangle);
    shape.desc.points = points;
    shape.desc.triangles = triangle;
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1}, black[4] = {0, 0, 0, 1};
    // w = 0 makes both lights directional along +z. Ambient and specular are black, so the centre
    // pixel shows diffuse light only.
    const float towardsViewer[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, red);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, green);
    for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
        glLightfv(light, GL_POSITION, towardsViewer);
        glLightfv(light, GL_AMBIENT, black);
        glLightfv(light, GL_SPECULAR, black);
    }
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    struct Case {
        NxU32 verticalAxis;
        std::array<int, 3> colour;
    } cases[] = {{NX_NOT_HEIGHTFIELD, {204, 0, 0}}, {1, {0, 204, 0}}}; // material diffuse 0.8
    for (const Case& c : cases) {
        resetView();
        glEnable(GL_LIGHTING);
        shape.desc.heightFieldVerticalAxis = c.verticalAxis;
        drawMeshShape(&shape);
        EXPECT_EQ(pixel(kWindowSize / 2, kWindowSize / 2), c.colour) << c.verticalAxis;
        const State after = State::read();
        // Whichever light was used, afterwards light 0 is enabled and light 1 disabled.
        EXPECT_TRUE(after.light0);
        EXPECT_FALSE(after.light1);
    }
    const float white[4] = {1, 1, 1, 1};
    // Puts both diffuse colours back to white after the red and green set above.
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
}

TEST_F(DebugShapesTest, RoutinesLeaveLightingAndColourAsTheyPromise)
{
    struct Case {
        std::string name;
        std::function<void()> draw;
        bool changes; // wireframes and the plane: lighting on, colour white afterwards
    } cases[] = {
        {"wire sphere", [&] { drawWireSphereShape(sphereShape, kRed); }, true},
        {"wire box", [&] { drawWireBoxShape(boxShape, kRed, 2.0f); }, true},
        {"wire capsule", [&] { drawWireCapsuleShape(capsuleShape, kRed); }, true},
        {"wire convex", [&] { drawWireConvexShape(convexShape, kRed); }, true},
        {"wire mesh", [&] { drawWireMeshShape(meshShape, kRed); }, true},
        {"plane", [&] { drawPlane(planeShape); }, true},
        {"sphere", [&] { drawSphereShape(sphereShape); }, false},
        {"box", [&] { drawBoxShape(boxShape); }, false},
        {"capsule", [&] { drawCapsuleShape(capsuleShape); }, false},
        {"convex", [&] { drawConvexShape(convexShape); }, false},
        {"mesh", [&] { drawMeshShape(meshShape); }, false},
    };
    for (const Case& c : cases) {
        resetView();
        glColor4f(0, 1, 0, 1);
        // Each case starts from resetView with green as the current colour, so routines that keep
        // the colour must leave green.
        const State before = State::read();
        c.draw();
        const State after = State::read();
        EXPECT_EQ(after.lighting, c.changes) << c.name;
        EXPECT_EQ(after.color, c.changes ? rgba(1, 1, 1) : before.color) << c.name;
        // Every routine must pop what it pushes, disable any client arrays it enabled and raise no
        // GL error.
        EXPECT_EQ(after.stackDepth, before.stackDepth) << c.name;
        EXPECT_FALSE(after.vertexArray || after.normalArray) << c.name;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    }
}
