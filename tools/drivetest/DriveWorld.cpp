/*
 * Builds a headless physics world through the game's own start-up calls (SDK, game scene, both
 * craft, then either the sample course or flat ground with a water box), steps it with scripted
 * controls and reads per-craft telemetry from it. A counting contact report sits in front of the
 * game's report, tallying pairs before passing each one on. The tallies live in one file-level
 * object that is reset whenever a world's SDK starts, so they describe the most recently built
 * world. Controls set through holdControls alone advance nothing; only step runs the vehicles and
 * the scene.
 */
#include "tools/drivetest/DriveWorld.h"

#include "physics/CourseCollision.h"
#include "physics/HovercraftVehicle.h"
#include "physics/MyContactReport.h"
#include "physics/NxVehicle.h"
#include "physics/NxVehicleGearbox.h"
#include "physics/NxVehicleMotor.h"
#include "physics/NxVehicleRegistry.h"
#include "physics/NxWheel.h"
#include "physics/NxWheel2.h"
#include "scene/Course.h"
#include "scene/CourseCollision.h"
#include "scene/Level.h"
#include "shell/FrameLoop.h"
#include "shell/InitGame.h"

#include <algorithm>
#include <cmath>

namespace {

// Counts what passes through to the game's contact report.
class CountingContactReport : public NxUserContactReport {
public:
    void onContactNotify(NxContactPair& pair, NxU32 events) override
    {
        // Every pair counts; it counts as craft-to-craft only when both actors carry userData that
        // the registry knows as a vehicle, and a missing actor gives a null that fails the test.
        pairs++;
        NxVehicle* a = pair.actors[0] ? static_cast<NxVehicle*>(pair.actors[0]->userData) : nullptr;
        NxVehicle* b = pair.actors[1] ? static_cast<NxVehicle*>(pair.actors[1]->userData) : nullptr;
        if (a && b && NxVehicleRegistry::isVehicle(a) && NxVehicleRegistry::isVehicle(b))
            vehiclePairs++;
        // Forwarded after counting, so the game's report still sees every pair.
        gContactReportInstance.get().onContactNotify(pair, events);
    }
    int pairs = 0;
    int vehiclePairs = 0;
};

CountingContactReport gCountingReport;

} // namespace

DriveWorld::DriveWorld(float stepSeconds, DriveGround ground) : stepSeconds(stepSeconds)
{
    // The game's own start-up steps, with a counting report in front of the game's.
    sdk = startPhysics();
    if (!sdk)
        return;
    // Clears the tallies a previous world left behind.
    gCountingReport = CountingContactReport();
    scene = createGameScene(*sdk, &gCountingReport);
    if (!scene)
        return;

    // Both craft first (scene actors 0 and 1), as the level builds them.
    for (NxVehicle*& vehicle : vehicles)
        vehicle = createCraftVehicle(sdk);

    if (ground == DriveGround::SampleCourse) {
        // As start-up does it: the level reads its course after both craft exist, and the
        // course collision comes last, so the course's actors follow the two bodies.
        course = std::make_unique<Course>(kCourseFile);
        level = std::make_unique<Level>();
        level->setCourse(course.get());
        createCourseCollision(level.get(), scene);
    } else {
        // The course collision without the course: its default material and one water box.
        setCourseDefaultMaterial(*scene);
        createWaterBox(*scene);
    }
    // Called last, after every actor exists, in both ground cases.
    enableContactNotification(*scene);
}

DriveWorld::~DriveWorld()
{
    for (NxVehicle*& vehicle : vehicles) {
        if (!vehicle)
            continue;
        // Taken out of the registry before deletion, so the registry keeps no pointer to a freed
        // craft.
        NxVehicleRegistry::removeVehicle(vehicle);
        delete vehicle;
        vehicle = nullptr;
    }
    if (sdk) {
        // The scene is released before the SDK that owns it.
        if (scene)
            sdk->releaseScene(*scene);
        sdk->release();
    }
    NxWheel2::forgetWheelShapeMaterial();
}

bool DriveWorld::isReady() const
{
    // A flat-ground world has no course and needs no models; a course world is ready only if it
    // loaded at least one.
    return scene && vehicles[0] && vehicles[1] && craftAreFirstActors(*scene) &&
        (!course || course->getModelCount() > 0);
}

NxActor* DriveWorld::getBody(int player) const
{
    return vehicles[player] ? vehicles[player]->getActor() : nullptr;
}

void DriveWorld::placeAtStart(const NxVec3& start)
{
    placeCraftAtStart(*scene, start);
}

void DriveWorld::place(int player, const NxVec3& position, const NxQuat& orientation)
{
    NxActor* body = getBody(player);
    body->setGlobalPosition(position);
    body->setGlobalOrientationQuat(orientation);
    // Velocities are zeroed so every placement starts from rest whatever the body was doing.
    body->setLinearVelocity(NxVec3(0.0f, 0.0f, 0.0f));
    body->setAngularVelocity(NxVec3(0.0f, 0.0f, 0.0f));
}

void DriveWorld::step(const DriveInput& player0, const DriveInput& player1)
{
    // Controls are set before the registry update so this step's vehicle forces use them; the
    // registry update comes before simulate.
    holdControls(player0, player1);
    NxVehicleRegistry::updateAll(stepSeconds);
    scene->simulate(stepSeconds);
    scene->flushStream();
    scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
    time += stepSeconds;
}

void DriveWorld::holdControls(const DriveInput& player0, const DriveInput& player1)
{
    const DriveInput* inputs[2] = {&player0, &player1};
    for (int player = 0; player < 2; ++player) {
        const DriveInput& in = *inputs[player];
        vehicles[player]->setControls(in.steering, false, in.acceleration, false, in.handBrake);
    }
}

void DriveWorld::restart(const NxVec3& start)
{
    restartCraft(*scene, start);
}

DriveSample DriveWorld::sample(int player) const
{
    DriveSample s;
    s.player = player;
    NxVehicle* vehicle = vehicles[player];
    NxActor* body = vehicle->getActor();
    s.time = time;
    s.speedKmh = vehicle->getDriveSpeed() * 3.6f;
    s.gear = vehicle->getGears() ? vehicle->getGears()->getGear() : 0;
    s.rpm = vehicle->getMotor() ? vehicle->getMotor()->getRpm() : 0.0f;
    s.position = body->getGlobalPosition();
    const NxMat33 m = body->getGlobalOrientation();
    const NxVec3 forward = m.getColumn(0);
    const NxVec3 up = m.getColumn(1);
    const NxVec3 side = m.getColumn(2);
    // Heading is counter-clockwise from above: forward along +x gives 0, along -z gives +90.
    s.headingDegrees = std::atan2(-forward.z, forward.x) * NxRadToDeg;
    // Clamped so rounding slightly past 1 cannot make asin return NaN.
    s.pitchDegrees = std::asin(std::max(-1.0f, std::min(1.0f, forward.y))) * NxRadToDeg;
    s.rollDegrees = std::asin(std::max(-1.0f, std::min(1.0f, side.y))) * NxRadToDeg;
    // Lying flat on its roof, side.y is 0, so roll becomes 180 instead of 0.
    if (up.y < 0.0f) {
        // Upside down: report the tilt from upright instead.
        s.rollDegrees = 180.0f - s.rollDegrees;
    }
    for (NxU32 i = 0; i < vehicle->getNbWheels(); ++i)
        s.wheelsOnGround += vehicle->getWheel(i)->hasGroundContact() ? 1 : 0;
    const NxVec3 v = body->getLinearVelocity();
    // Horizontal only: falling or bouncing adds nothing to this figure.
    s.groundSpeed = std::sqrt(v.x * v.x + v.z * v.z);
    s.velocity = v;
    s.spin = body->getAngularVelocity();
    // The largest dot product with straight down is minus the lowest y, so negating it gives the
    // lowest hull point's height.
    s.lowestHullY = -hullReach(player, NxVec3(0.0f, -1.0f, 0.0f));
    return s;
}

std::vector<NxVec3> DriveWorld::hullPoints(int player) const
{
    std::vector<NxVec3> world;
    const NxActor& body = *getBody(player);
    for (NxU32 i = 0; i < body.getNbShapes(); ++i) {
        NxShape* shape = body.getShapes()[i];
        NxConvexShape* hull = shape->isConvexMesh();
        NxConvexMeshDesc desc;
        // Shapes that are not convex meshes, or whose mesh cannot be saved back to a description,
        // add no points.
        if (!hull || !hull->getConvexMesh().saveToDesc(desc))
            continue;
        const NxMat34 pose = shape->getGlobalPose();
        const char* points = static_cast<const char*>(desc.points);
        // Vertices are read with the description's stride and moved into world space by the
        // shape's global pose.
        for (NxU32 v = 0; v < desc.numVertices; ++v)
            world.push_back(pose *
                            *reinterpret_cast<const NxVec3*>(points + v * desc.pointStrideBytes));
    }
    return world;
}

float DriveWorld::hullReach(int player, const NxVec3& direction) const
{
    // With no hull points the result stays at -1e30, so lowestHullY would read 1e30.
    float reach = -1e30f;
    for (const NxVec3& p : hullPoints(player))
        reach = std::max(reach, p.dot(direction));
    return reach;
}

int DriveWorld::getVehiclePairCount() const
{
    return gCountingReport.vehiclePairs;
}

int DriveWorld::getPairCount() const
{
    return gCountingReport.pairs;
}
