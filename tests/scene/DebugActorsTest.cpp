/*
 * Checks the debug drawing of whole actors: drawActor draws every shape solid, with white
 * wireframes first when the actor is the selected one, drawWireActor draws only those wireframes,
 * and the three shadow functions flatten an actor onto a plane in one dark colour. Each draw is
 * captured as primitives through the fixture's capture. The shadow cases also check that lighting
 * is on, the colour is white and the matrix stack is at depth 1 afterwards.
 */
#include "scene/DebugActors.h"

#include "DebugSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace glcapture;

namespace {

class DebugActorsTest : public DebugSceneFixture {
protected:
    // A static actor with a box at x = -3 (its first shape) and a sphere at x = +3.
    NxActor* addPair()
    {
        NxBoxShapeDesc box;
        box.dimensions.set(1, 1, 1);
        box.localPose.t.set(-3, 0, 0);
        NxSphereShapeDesc sphere;
        sphere.radius = 1;
        sphere.localPose.t.set(3, 0, 0);
        NxActorDesc desc;
        desc.shapes.pushBack(&box);
        desc.shapes.pushBack(&sphere);
        // The box is pushed first, so it is shape 0 and the sphere is shape 1.
        return scene->createActor(desc);
    }
    NxActor* addSphere(const NxVec3& centre)
    {
        NxSphereShapeDesc sphere;
        sphere.radius = 1;
        return addActor(sphere, centre);
    }
};

} // namespace

TEST_F(DebugActorsTest, SelectedActorGetsWhiteWireframesFirst)
{
    NxActor* pair = addPair();
    NxActor* other = addSphere(NxVec3(0, 5, 0));
    ASSERT_NE(pair, nullptr);
    ASSERT_NE(other, nullptr);
    glColor4f(0, 0, 1, 1);
    // The current colour is blue beforehand, so white lines show that the draw set the colour
    // itself.
    auto selected = capture([&] { drawActor(pair, pair); });
    // Wireframes of the sphere (60 lines) and the box (12), then the solids.
    ASSERT_GT(selected.size(), 72u);
    // The first 60 lines have x > 0 (the sphere, shape 1) and the next 12 have x < 0 (the box), so
    // shapes are walked from last to first.
    for (size_t i = 0; i < 72; ++i) {
        ASSERT_EQ(selected[i].kind, static_cast<GLenum>(GL_LINE_TOKEN)) << i;
        EXPECT_EQ(selected[i].vertices[0].color, rgba(1, 1, 1)) << i;
        EXPECT_EQ(selected[i].vertices[0].position.x > 0, i < 60) << "last shape first, " << i;
    }
    EXPECT_EQ(countOf(selected, GL_LINE_TOKEN), 72u);
    EXPECT_GT(selected[72].vertices[0].position.x, 0) << "the sphere's solid comes first";

    // With another actor selected, no wireframe is drawn and the solids match the selected case's
    // count.
    auto plain = capture([&] { drawActor(pair, other); });
    EXPECT_EQ(countOf(plain, GL_LINE_TOKEN), 0u);
    EXPECT_EQ(plain.size(), selected.size() - 72);

    auto wire = capture([&] { drawWireActor(pair); });
    EXPECT_EQ(wire.size(), 72u);
    EXPECT_EQ(countOf(wire, GL_LINE_TOKEN), 72u);
    // A null actor draws nothing.
    EXPECT_TRUE(capture([&] { drawActor(nullptr, nullptr); }).empty());
}

TEST_F(DebugActorsTest, ShadowFallsWhereItsMatrixSays)
{
    // A sphere of radius 1 at height 2 above the origin.
    NxActor* sphere = addSphere(NxVec3(0, 2, 0));
    ASSERT_NE(sphere, nullptr);
    struct Case {
        std::string name;
        void (*draw)(NxActor*);
        NxVec3 centre;
        int flatAxis;
    } cases[] = {
        {"straight down", drawActorShadowA, NxVec3(0, 0, 0), 1},
        {"oblique", drawActorShadowB, NxVec3(2, 0, -0.4f), 1},
        {"onto z = 0", drawActorShadowC, NxVec3(0, 2, 0), 2},
    };
    // For the sphere at (0, 2, 0), shadow A flattens onto y = 0 straight below, B onto y = 0
    // around (2, 0, -0.4), and C onto z = 0 around the centre itself.
    for (const Case& c : cases) {
        resetView();
        glEnable(GL_LIGHTING);
        glColor4f(0, 1, 0, 1);
        auto shadow = capture([&] { c.draw(sphere); });
        ASSERT_FALSE(shadow.empty()) << c.name;
        EXPECT_LT((boxCentre(shadow) - c.centre).magnitude(), 2e-3f) << c.name;
        for (const Primitive& p : shadow)
            for (const Vertex& v : p.vertices) {
                EXPECT_NEAR(v.position[c.flatAxis], 0.0f, 2e-3f) << c.name;
                // Every shadow vertex takes the fixed shadow colour, whatever colour was current
                // before.
                EXPECT_EQ(v.color, rgba(0.05f, 0.1f, 0.15f)) << c.name;
            }
        const State after = State::read();
        EXPECT_TRUE(after.lighting) << c.name;
        EXPECT_EQ(after.color, rgba(1, 1, 1)) << c.name;
        EXPECT_EQ(after.stackDepth, 1) << c.name;
    }
}

TEST_F(DebugActorsTest, PlanesAndTriangleMeshesCastNoShadow)
{
    NxPlaneShapeDesc plane;
    NxTriangleMeshShapeDesc mesh;
    mesh.meshData = cookSquare();
    ASSERT_NE(mesh.meshData, nullptr);
    NxActorDesc desc;
    desc.shapes.pushBack(&plane);
    desc.shapes.pushBack(&mesh);
    NxActor* ground = scene->createActor(desc);
    ASSERT_NE(ground, nullptr);
    // Planes and triangle meshes are left out of the shadow but are still drawn by drawActor.
    EXPECT_TRUE(capture([&] { drawActorShadowA(ground); }).empty());
    EXPECT_FALSE(capture([&] { drawActor(ground, nullptr); }).empty());
}
