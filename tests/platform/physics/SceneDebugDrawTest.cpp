// The scene's debug-renderable record.
#include "LayerTestSupport.h"

#include <algorithm>

namespace {

class SceneDebugDrawTest : public SceneFixture {
protected:
    // A 100 kg body with a 2 x 0.6 x 2 m box chassis and one wheel 0.3 m below the actor origin,
    // with 0.3 m of suspension travel and radius 0.5.
    NxActor* addWheelCar(const NxVec3& position)
    {
        NxBoxShapeDesc chassis;
        chassis.dimensions.set(1, 0.3f, 1);
        NxWheelShapeDesc wheel;
        wheel.radius = 0.5f;
        wheel.suspensionTravel = 0.3f;
        wheel.suspension.spring = 5000;
        wheel.localPose.t.set(0, -0.3f, 0);
        NxBodyDesc body;
        body.mass = 100;
        NxActorDesc desc;
        desc.shapes.pushBack(&chassis);
        desc.shapes.pushBack(&wheel);
        desc.body = &body;
        desc.globalPose.t = position;
        return scene->createActor(desc);
    }

    // Counts lines whose colour equals the given value exactly.
    static size_t linesOfColour(const NxDebugRenderable& r, NxU32 colour)
    {
        return std::count_if(r.getLines(), r.getLines() + r.getNbLines(),
                             [&](const NxDebugLine& l) { return l.color == colour; });
    }
    // Highest y of any line end.
    static NxReal top(const NxDebugRenderable& r)
    {
        // Starts far below any scene, so an empty record returns -1e30.
        NxReal y = -1e30f;
        for (NxU32 i = 0; i < r.getNbLines(); ++i)
            y = std::max({y, r.getLines()[i].p0.y, r.getLines()[i].p1.y});
        return y;
    }
};

const NxU32 kContactColour = 0xFFFF00;

} // namespace

TEST_F(SceneDebugDrawTest, EmptySceneGivesAnEmptyRecord)
{
    // A scene with no actors still gives a record, and it has nothing in it.
    const NxDebugRenderable* record = scene->getDebugRenderable();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getNbPoints(), 0u);
    EXPECT_EQ(record->getNbLines(), 0u);
    EXPECT_EQ(record->getNbTriangles(), 0u);
}

TEST_F(SceneDebugDrawTest, ShapesAndContactsAreDrawnWhenAsked)
{
    addBox(NxVec3(0, -1, 0), NxVec3(10, 1, 10), 0);
    NxActor* box = addBox(NxVec3(0, 3, 0), NxVec3(0.5f, 0.5f, 0.5f), 10);
    ASSERT_NE(box, nullptr);

    // Before any step: the two boxes' edges, no contact yet.
    const NxDebugRenderable* record = scene->getDebugRenderable();
    // Two boxes of 12 edges each give at least 24 lines.
    EXPECT_GE(record->getNbLines(), 24u);
    EXPECT_EQ(linesOfColour(*record, kContactColour), 0u);
    // The falling box's centre at 3 plus its half size 0.5 gives the top edge at 3.5.
    EXPECT_NEAR(top(*record), 3.5f, 1e-3f);
    // The highest byte of every line colour must be zero.
    for (NxU32 i = 0; i < record->getNbLines(); ++i)
        EXPECT_EQ(record->getLines()[i].color >> 24, 0u) << i;

    // Resting on the ground: its four corners touch, each a point and a normal line.
    step(1.0f / 60, 120);
    record = scene->getDebugRenderable();
    // At rest the box centre sits at 0.5, so its top is at 1.0.
    EXPECT_NEAR(top(*record), 1.0f, 0.05f) << "the record follows the box down";
    EXPECT_GE(record->getNbPoints(), 4u);
    EXPECT_GE(linesOfColour(*record, kContactColour), 4u);
    for (NxU32 i = 0; i < record->getNbPoints(); ++i) {
        EXPECT_EQ(record->getPoints()[i].color, kContactColour);
        // Contact points lie on the ground's top face at y = 0.
        EXPECT_NEAR(record->getPoints()[i].p.y, 0.0f, 0.05f);
    }
    for (NxU32 i = 0; i < record->getNbLines(); ++i) {
        const NxDebugLine& line = record->getLines()[i];
        if (line.color == kContactColour) {
            // Each contact normal line is 0.5 long and points straight up.
            EXPECT_NEAR((line.p1 - line.p0).dot(NxVec3(0, 1, 0)), 0.5f, 0.01f) << "normal up";
        }
    }
}

TEST_F(SceneDebugDrawTest, WheelsShowTheirRayAndWhetherTheyTouch)
{
    addBox(NxVec3(0, -1, 0), NxVec3(10, 1, 10), 0);
    // After 2 steps the car at height 20 is still far above the ground.
    NxActor* high = addWheelCar(NxVec3(5, 20, 0));
    // This wheel's centre sits 0.7 m above the ground's top, within the 0.8 m of travel plus
    // radius, so it touches.
    NxActor* low = addWheelCar(NxVec3(-5, 1.0f, 0));
    ASSERT_NE(high, nullptr);
    ASSERT_NE(low, nullptr);
    step(1.0f / 60, 2);
    const NxDebugRenderable* record = scene->getDebugRenderable();
    // One suspension ray per wheel, 0.3 travel + 0.5 radius long.
    size_t rays = 0;
    for (NxU32 i = 0; i < record->getNbLines(); ++i) {
        const NxDebugLine& line = record->getLines()[i];
        if (line.color == 0x808080) {
            ++rays;
            // 0.3 of travel plus 0.5 of radius gives 0.8.
            EXPECT_NEAR(line.p0.distance(line.p1), 0.8f, 1e-4f);
        }
    }
    EXPECT_EQ(rays, 2u);
    // The airborne wheel and the wheel on the ground each give 16 lines, one colour per state.
    EXPECT_EQ(linesOfColour(*record, 0xFF0000), 16u) << "the airborne wheel";
    EXPECT_EQ(linesOfColour(*record, 0x00FF00), 16u) << "the wheel on the ground";
}
