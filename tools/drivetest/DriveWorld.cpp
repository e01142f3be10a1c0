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
#include "scene/Level.h"
#include "shell/GameStatics.h"

#include <algorithm>
#include <cmath>

namespace {

// Counts what passes through to the game's contact report.
class CountingContactReport : public NxUserContactReport {
public:
    void onContactNotify(NxContactPair& pair, NxU32 events) override
    {
        pairs++;
        NxVehicle* a = pair.actors[0] ? static_cast<NxVehicle*>(pair.actors[0]->userData) : nullptr;
        NxVehicle* b = pair.actors[1] ? static_cast<NxVehicle*>(pair.actors[1]->userData) : nullptr;
        if (a && b && NxVehicleRegistry::isVehicle(a) && NxVehicleRegistry::isVehicle(b))
            vehiclePairs++;
        gContactReportInstance.get().onContactNotify(pair, events);
    }
    int pairs = 0;
    int vehiclePairs = 0;
};

CountingContactReport gCountingReport;

} // namespace

const char* const kDriveCourseFile = "data/garden.course";

DriveWorld::DriveWorld(float stepSeconds, DriveGround ground) : stepSeconds(stepSeconds)
{
    sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, &gErrorStream.get());
    if (!sdk)
        return;
    NxInitCooking(nullptr, &gErrorStream.get());
    const struct {
        int id;
        float value;
    } parameters[] = {
        {1, 0.025f}, {9, 1.0f},  {11, 1.0f}, {39, 1.0f}, {40, 1.0f}, {33, 1.0f},
        {34, 1.0f},  {27, 1.0f}, {28, 1.0f}, {29, 1.0f}, {68, 0.0f},
    };
    for (const auto& p : parameters)
        sdk->setParameter(static_cast<NxParameter>(p.id), p.value);

    NxSceneDesc sceneDesc;
    sceneDesc.gravity = gGravity.get();
    gCountingReport = CountingContactReport();
    sceneDesc.userContactReport = &gCountingReport;
    scene = sdk->createScene(sceneDesc);
    if (!scene)
        return;
    NxMaterial* defaultMaterial = scene->getMaterialFromIndex(0);
    defaultMaterial->setRestitution(0.0f);
    defaultMaterial->setStaticFriction(0.8f);
    defaultMaterial->setDynamicFriction(0.8f);

    // Both craft first (scene actors 0 and 1), as the level builds them.
    for (NxVehicle*& vehicle : vehicles)
        vehicle =
            createHovercraftVehicle(NxVec3(0.0f, 0.0f, 0.0f), true, true, true, false, false, sdk);

    if (ground == DriveGround::SampleCourse) {
        // As start-up does it: the level reads its course after both craft exist, and the
        // course collision comes last, so the course's actors follow the two bodies.
        course = std::make_unique<Course>(kDriveCourseFile);
        level = std::make_unique<Level>();
        level->setCourse(course.get());
        createCourseCollision(level.get(), scene);
        scene->setActorGroupPairFlags(0, 0, NX_NOTIFY_ON_TOUCH);
        return;
    }

    // The course collision's ground: its box and its default material.
    defaultMaterial->setRestitution(0.0f);
    defaultMaterial->setStaticFriction(0.5f);
    defaultMaterial->setDynamicFriction(0.5f);
    NxBoxShapeDesc groundBox;
    groundBox.dimensions.set(10000.0f, 1.0f, 10000.0f);
    groundBox.localPose.t.set(-1000.0f, -1.0f, -1000.0f);
    NxActorDesc groundDesc;
    groundDesc.shapes.pushBack(&groundBox);
    scene->createActor(groundDesc);

    scene->setActorGroupPairFlags(0, 0, NX_NOTIFY_ON_TOUCH);
}

DriveWorld::~DriveWorld()
{
    for (NxVehicle*& vehicle : vehicles) {
        if (!vehicle)
            continue;
        NxVehicleRegistry::removeVehicle(vehicle);
        delete vehicle;
        vehicle = nullptr;
    }
    if (sdk) {
        if (scene)
            sdk->releaseScene(*scene);
        sdk->release();
    }
    NxWheel2::forgetWheelShapeMaterial();
}

bool DriveWorld::isReady() const
{
    return scene && vehicles[0] && vehicles[1] && (!course || course->getModelCount() > 0);
}

NxActor* DriveWorld::getBody(int player) const
{
    return vehicles[player] ? vehicles[player]->getActor() : nullptr;
}

void DriveWorld::placeAtStart(const NxVec3& start)
{
    for (int player = 0; player < 2; ++player) {
        NxMat34 pose;
        pose.t = start;
        pose.t.z = static_cast<float>(static_cast<double>(start.z) + (player == 0 ? -5.0 : 5.0));
        getBody(player)->setGlobalPose(pose);
    }
}

void DriveWorld::place(int player, const NxVec3& position, const NxQuat& orientation)
{
    NxActor* body = getBody(player);
    body->setGlobalPosition(position);
    body->setGlobalOrientationQuat(orientation);
    body->setLinearVelocity(NxVec3(0.0f, 0.0f, 0.0f));
    body->setAngularVelocity(NxVec3(0.0f, 0.0f, 0.0f));
}

void DriveWorld::step(const DriveInput& player0, const DriveInput& player1)
{
    const DriveInput* inputs[2] = {&player0, &player1};
    for (int player = 0; player < 2; ++player) {
        const DriveInput& in = *inputs[player];
        vehicles[player]->setControls(in.steering, false, in.acceleration, false, in.handBrake);
    }
    NxVehicleRegistry::updateAll(stepSeconds);
    scene->simulate(stepSeconds);
    scene->flushStream();
    scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
    time += stepSeconds;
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
    s.headingDegrees = std::atan2(-forward.z, forward.x) * NxRadToDeg;
    s.pitchDegrees = std::asin(std::max(-1.0f, std::min(1.0f, forward.y))) * NxRadToDeg;
    s.rollDegrees = std::asin(std::max(-1.0f, std::min(1.0f, side.y))) * NxRadToDeg;
    if (up.y < 0.0f) {
        // Upside down: report the tilt from upright instead.
        s.rollDegrees = 180.0f - s.rollDegrees;
    }
    for (NxU32 i = 0; i < vehicle->getNbWheels(); ++i)
        s.wheelsOnGround += vehicle->getWheel(i)->hasGroundContact() ? 1 : 0;
    const NxVec3 v = body->getLinearVelocity();
    s.groundSpeed = std::sqrt(v.x * v.x + v.z * v.z);
    s.velocity = v;
    s.spin = body->getAngularVelocity();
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
        if (!hull || !hull->getConvexMesh().saveToDesc(desc))
            continue;
        const NxMat34 pose = shape->getGlobalPose();
        const char* points = static_cast<const char*>(desc.points);
        for (NxU32 v = 0; v < desc.numVertices; ++v)
            world.push_back(pose *
                            *reinterpret_cast<const NxVec3*>(points + v * desc.pointStrideBytes));
    }
    return world;
}

float DriveWorld::hullReach(int player, const NxVec3& direction) const
{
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
