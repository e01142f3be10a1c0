#include "tools/drivetest/DriveWorld.h"

#include "physics/HovercraftVehicle.h"
#include "physics/MyContactReport.h"
#include "physics/NxVehicle.h"
#include "physics/NxVehicleGearbox.h"
#include "physics/NxVehicleMotor.h"
#include "physics/NxVehicleRegistry.h"
#include "physics/NxWheel.h"
#include "physics/NxWheel2.h"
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

DriveWorld::DriveWorld(float stepSeconds) : stepSeconds(stepSeconds)
{
    sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, &gErrorStream.get());
    if (!sdk)
        return;
    NxInitCooking(nullptr, &gErrorStream.get());
    const struct { int id; float value; } parameters[] = {
        {1, 0.025f}, {9, 1.0f}, {11, 1.0f}, {39, 1.0f}, {40, 1.0f}, {33, 1.0f},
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
        vehicle = createHovercraftVehicle(NxVec3(0.0f, 0.0f, 0.0f), true, true, true, false, false, sdk);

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
    return s;
}

int DriveWorld::getVehiclePairCount() const
{
    return gCountingReport.vehiclePairs;
}

int DriveWorld::getPairCount() const
{
    return gCountingReport.pairs;
}
