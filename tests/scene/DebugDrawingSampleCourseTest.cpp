// The debug drawing on a real race scene: both craft on the sample course, with a few more
// actors for the shape kinds the race has none of. Runs in the run directory.
#include "GlCapture.h"
#include "PhysicsTestScene.h"
#include "physics/HovercraftVehicle.h"
#include "physics/NxVehicle.h"
#include "physics/NxVehicleRegistry.h"
#include "physics/NxWheel.h"
#include "physics/NxWheel2.h"
#include "physics/NxWheelDesc.h"
#include "scene/Course.h"
#include "scene/CourseCollision.h"
#include "scene/DebugActors.h"
#include "scene/DebugShapes.h"
#include "scene/Level.h"
#include "scene/PhysicsDebugView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using namespace glcapture;

namespace {

// Wide enough for the whole course.
const double kCourseView = 2000.0;

// Builds a scene with two hovercraft, the garden course's collision, a falling ball, a low plane
// and a box cart with one capsule wheel, then runs one second of simulation so contacts exist.
class DebugDrawingSampleCourseTest : public PhysicsTestScene {
protected:
    void SetUp() override
    {
        resetView(kCourseView);
        ASSERT_NO_FATAL_FAILURE(PhysicsTestScene::SetUp());
        NxInitCooking();
        // Clears the active vehicle index before the craft are made; TearDown clears it again
        // after removing them.
        NxVehicleRegistry::setActiveIndex(-1);
        for (float z : {-5.0f, 5.0f}) {
            NxVehicle* craft =
                createHovercraftVehicle(NxVec3(0, 3, z), true, true, true, false, false, sdk);
            ASSERT_NE(craft, nullptr);
            crafts.push_back(craft);
        }
        // The course path is relative, so three models or fewer means the test is not running
        // where data/garden.course is found.
        ASSERT_GT(course.getModelCount(), 3) << "run from the run directory";
        level.setCourse(&course);
        createCourseCollision(&level, scene);

        // A ball dropped beside the start, a plane far below, and a capsule wheel with its
        // hull (whose shapes keep the wheel in their user data).
        NxSphereShapeDesc ball;
        ball.radius = 1;
        NxBodyDesc ballBody;
        ballBody.mass = 50;
        NxActorDesc ballDesc;
        ballDesc.shapes.pushBack(&ball);
        ballDesc.body = &ballBody;
        ballDesc.globalPose.t.set(8, 2, 0);
        ASSERT_NE(scene->createActor(ballDesc), nullptr);
        NxPlaneShapeDesc plane;
        // With d = -100 the plane lies far below the course, out of the way of everything else.
        plane.d = -100;
        NxActorDesc planeDesc;
        planeDesc.shapes.pushBack(&plane);
        ASSERT_NE(scene->createActor(planeDesc), nullptr);
        NxBoxShapeDesc cart;
        cart.dimensions.set(1, 0.3f, 1);
        NxBodyDesc cartBody;
        cartBody.mass = 100;
        NxActorDesc cartDesc;
        cartDesc.shapes.pushBack(&cart);
        cartDesc.body = &cartBody;
        cartDesc.globalPose.t.set(-8, 3, 0);
        NxActor* cartActor = scene->createActor(cartDesc);
        ASSERT_NE(cartActor, nullptr);
        NxWheelDesc wheel;
        wheel.position.set(0, -0.5f, 1);
        wheel.radius = 0.5f;
        wheel.width = 0.3f;
        wheel.suspensionTravel = 0.2f;
        wheel.hullSegments = 8;
        // The fixture owns the wheel and releases it first in TearDown, while the scene still
        // exists.
        capsuleWheel.reset(NxWheel::createWheel(cartActor, &wheel));
        ASSERT_NE(capsuleWheel, nullptr);

        // Sixty blocking steps of 1/60 s let the bodies settle onto the course.
        for (int i = 0; i < 60; ++i) {
            scene->simulate(1.0f / 60);
            scene->flushStream();
            scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
        }
    }

    void TearDown() override
    {
        // Teardown runs in reverse: the wheel, then each craft removed from the registry and
        // deleted, then cooking and the scene closed, with the wheel shape material forgotten
        // last.
        capsuleWheel.reset();
        for (NxVehicle* craft : crafts) {
            NxVehicleRegistry::removeVehicle(craft);
            delete craft;
        }
        NxVehicleRegistry::setActiveIndex(-1);
        NxCloseCooking();
        PhysicsTestScene::TearDown();
        NxWheel2::forgetWheelShapeMaterial();
    }

    std::vector<NxVehicle*> crafts;
    std::unique_ptr<NxWheel> capsuleWheel;
    // Read from the relative path as the fixture is constructed, before SetUp runs.
    Course course {"data/garden.course"};
    Level level;
};

} // namespace

TEST_F(DebugDrawingSampleCourseTest, EveryShapeKindDrawsItsWireframeAndItsSolid)
{
    struct Drawn {
        int shapes = 0;
        size_t wire = 0, solid = 0;
    };
    // Counts shapes per type, along with the captured primitives of their wireframes and solids.
    std::map<int, Drawn> byType;
    for (NxU32 a = 0; a < scene->getNbActors(); ++a) {
        NxActor* actor = scene->getActors()[a];
        for (NxU32 s = 0; s < actor->getNbShapes(); ++s) {
            NxShape* shape = actor->getShapes()[s];
            Drawn& d = byType[shape->getType()];
            ++d.shapes;
            // Captures with the course-wide view and room for 1 << 23 entries, enough for the
            // course meshes.
            d.wire += capture([&] { drawWireShape(shape, NxVec3(1, 0, 0)); }, kCourseView, 1 << 23)
                          .size();
            d.solid += capture([&] { drawShape(shape); }, kCourseView, 1 << 23).size();
        }
    }
    // Every type from plane to mesh must occur; planes and wheels draw no wireframe, and wheels
    // draw no solid.
    for (int type = NX_SHAPE_PLANE; type <= NX_SHAPE_MESH; ++type) {
        const Drawn& d = byType[type];
        EXPECT_GT(d.shapes, 0) << "type " << type;
        const bool hasWire = type != NX_SHAPE_PLANE && type != NX_SHAPE_WHEEL;
        EXPECT_EQ(d.wire > 0, hasWire) << "type " << type;
        EXPECT_EQ(d.solid > 0, type != NX_SHAPE_WHEEL) << "type " << type;
    }
    // Exactly 8 wheel shapes, so the cart's capsule wheel adds none of this type.
    EXPECT_EQ(byType[NX_SHAPE_WHEEL].shapes, 8) << "four on each craft";

    // Whole actors, highlighted and not, and their shadows, into the window.
    const GLint depth = State::read().stackDepth;
    for (NxU32 a = 0; a < scene->getNbActors(); ++a) {
        NxActor* actor = scene->getActors()[a];
        drawActor(actor, actor);
        drawActor(actor, nullptr);
        drawWireActor(actor);
        drawActorShadowA(actor);
        drawActorShadowB(actor);
        drawActorShadowC(actor);
    }
    EXPECT_EQ(State::read().stackDepth, depth);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DebugDrawingSampleCourseTest, LayerRecordHoldsShapesAndContactsAndIsDrawnWhole)
{
    // The scene's debug record after the simulation run in SetUp.
    const NxDebugRenderable* record = scene->getDebugRenderable();
    ASSERT_NE(record, nullptr);
    size_t contactLines = 0;
    for (NxU32 i = 0; i < record->getNbLines(); ++i)
        contactLines += record->getLines()[i].color == 0xFFFF00;
    EXPECT_GT(record->getNbLines(), 3 * 10000u) << "the course's triangle edges";
    EXPECT_EQ(record->getNbTriangles(), 0u);
    EXPECT_GT(contactLines, 8u) << "the ball, the cart and eight wheels touch the course";
    EXPECT_GT(record->getNbPoints(), 0u);

    // A view around everything in the record, so nothing is clipped away.
    float reach = 1;
    // The largest absolute coordinate of any line end sets a cube-shaped view that holds the whole
    // record.
    for (NxU32 i = 0; i < record->getNbLines(); ++i)
        for (const NxVec3& p : {record->getLines()[i].p0, record->getLines()[i].p1})
            for (int k = 0; k < 3; ++k)
                reach = std::max(reach, std::fabs(p[k]));
    resetView(1.01 * reach);
    // Buffer room grows with the record's points and lines so that none of them is cut off.
    const size_t room = 8 * record->getNbPoints() + 15 * record->getNbLines() + 16;
    auto drawn = capture([&] { PhysicsDebugView().renderDebugData(*record); }, 1.01 * reach, room);
    // Each point, line and triangle of the record is drawn exactly once.
    EXPECT_EQ(countOf(drawn, GL_POINT_TOKEN), record->getNbPoints());
    EXPECT_EQ(countOf(drawn, GL_LINE_TOKEN), record->getNbLines());
    EXPECT_EQ(countOf(drawn, GL_POLYGON_TOKEN), record->getNbTriangles());
}
