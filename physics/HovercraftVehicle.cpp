/*
 * Builds a hovercraft vehicle description and hands it to NxVehicle::createWithChildren. The body
 * is either two convex hulls, cooked by cookHull from hovercraftHullPoints, or two fixed boxes.
 * The convex variant also gets mass, steering, speed, motor and gearbox presets and a lowered
 * centre of mass. Four wheel-shape wheels follow: the front pair steers, the rear pair takes the
 * handbrake, and the flags choose which axles are driven. The finished vehicle is turned half a
 * turn about y.
 */
#include "physics/HovercraftVehicle.h"

#include "physics/NxVehicle.h"
#include "physics/NxVehicleDesc.h"
#include "physics/NxVehicleGearDesc.h"
#include "physics/NxVehicleMotorDesc.h"
#include "physics/NxWheelDesc.h"
#include "physics/Stream.h"

namespace {

// Refilled before every cooking; nothing outside this file reads them.
NxConvexMeshDesc gBodyHullDesc1;
NxConvexMeshDesc gBodyHullDesc2;

// Body extents along x, y and z.
const NxReal kExtentX = 3.7f;
const NxReal kExtentY = 0.5f;
const NxReal kExtentZ = 4.6f;

// Sets cooked to the cooker's verdict, and creates a mesh from the cooked bytes only when cooking
// succeeded. NX_CF_COMPUTE_CONVEX lets the cooker build the hull from the bare point cloud, so no
// triangles are given.
NxConvexMesh* cookHull(NxPhysicsSDK* sdk, NxConvexMeshDesc& meshDesc, const NxArray<NxVec3>& points,
                       bool& cooked)
{
    meshDesc.numVertices = points.size();
    meshDesc.pointStrideBytes = sizeof(NxVec3);
    meshDesc.points = points.begin();
    meshDesc.flags = NX_CF_COMPUTE_CONVEX;
    MemoryWriteBuffer buffer;
    cooked = NxCookConvexMesh(meshDesc, buffer);
    if (!cooked)
        return nullptr;
    MemoryReadBuffer reader(buffer.data, buffer.currentSize);
    return sdk->createConvexMesh(reader);
}

} // namespace

// A hull of 1 returns the 18-point flat hull, and any other value returns the 10-point cabin built
// on it. With the extents above, the nose point is (3.7, -0.05, 0) and the four keel points sit at
// y = -0.5, z = +/-3.634.
NxArray<NxVec3> hovercraftHullPoints(int hull)
{
    NxArray<NxVec3> flat;
    flat.pushBack(NxVec3(kExtentX, -0.1f * kExtentY, 0.0f));
    flat.pushBack(NxVec3(0.7f * kExtentX, 0.0f, 0.0f));
    flat.pushBack(NxVec3(0.2f * kExtentX, 0.2f * kExtentY, 0.0f));
    flat.pushBack(NxVec3(-kExtentX, 0.2f * kExtentY, 0.0f));
    flat.pushBack(NxVec3(0.1f * kExtentX, 0.2f * kExtentY, 0.9f * kExtentZ));
    flat.pushBack(NxVec3(0.1f * kExtentX, 0.2f * kExtentY, -0.9f * kExtentZ));
    flat.pushBack(NxVec3(-0.8f * kExtentX, 0.2f * kExtentY, 0.9f * kExtentZ));
    flat.pushBack(NxVec3(-0.8f * kExtentX, 0.2f * kExtentY, -0.9f * kExtentZ));
    flat.pushBack(NxVec3(0.9f * kExtentX, -0.25f * kExtentY, 0.8f * kExtentZ));
    flat.pushBack(NxVec3(0.9f * kExtentX, -0.25f * kExtentY, -0.8f * kExtentZ));
    flat.pushBack(NxVec3(0.0f, -0.2f * kExtentY, kExtentZ));
    flat.pushBack(NxVec3(0.0f, -0.2f * kExtentY, -kExtentZ));
    flat.pushBack(NxVec3(-0.9f * kExtentX, -0.2f * kExtentY, 0.9f * kExtentZ));
    flat.pushBack(NxVec3(-0.9f * kExtentX, -0.2f * kExtentY, -0.9f * kExtentZ));
    flat.pushBack(NxVec3(0.8f * kExtentX, -kExtentY, 0.79f * kExtentZ));
    flat.pushBack(NxVec3(0.8f * kExtentX, -kExtentY, -0.79f * kExtentZ));
    flat.pushBack(NxVec3(-0.8f * kExtentX, -kExtentY, 0.79f * kExtentZ));
    flat.pushBack(NxVec3(-0.8f * kExtentX, -kExtentY, -0.79f * kExtentZ));
    if (hull == 1)
        return flat;

    // The cabin: the flat hull's top (points 3 to 8), then its raised roof.
    NxArray<NxVec3> cabin;
    // Indices 2 to 7 are the flat hull's points at y = 0.2 * 0.5 = 0.1, so the cabin shares the
    // hull's top. The roof points below rise to y = 0.4 and 0.35.
    for (NxU32 i = 2; i < 8; ++i)
        cabin.pushBack(flat[i]);
    cabin.pushBack(NxVec3(-0.5f * kExtentX, 0.8f * kExtentY, 0.7f * kExtentZ));
    cabin.pushBack(NxVec3(-0.5f * kExtentX, 0.8f * kExtentY, -0.7f * kExtentZ));
    cabin.pushBack(NxVec3(-0.7f * kExtentX, 0.7f * kExtentY, 0.7f * kExtentZ));
    cabin.pushBack(NxVec3(-0.7f * kExtentX, 0.7f * kExtentY, -0.7f * kExtentZ));
    return cabin;
}

NxVehicle* createCraftVehicle(NxPhysicsSDK* sdk)
{
    return createHovercraftVehicle(NxVec3(0.0f, 0.0f, 0.0f), true, true, true, false, false, sdk);
}

NxVehicle* createHovercraftVehicle(const NxVec3& position, bool frontWheelDrive,
                                   bool rearWheelDrive, bool convexBody, bool /*unusedFlag1*/,
                                   bool /*unusedFlag2*/, NxPhysicsSDK* sdk)
{
    NxVehicleDesc vehicleDesc;
    NxVehicleMotorDesc motorDesc;
    NxVehicleGearDesc gearDesc;
    NxWheelDesc wheelDescs[4];
    NxConvexShapeDesc hullShapes[2];
    NxBoxShapeDesc boxShapes[2];

    // A null sdk falls back to the boxes even when convexBody is set, since there is nothing to
    // cook with.
    if (convexBody && sdk) {
        NxConvexMeshDesc* meshDescs[2] = {&gBodyHullDesc1, &gBodyHullDesc2};
        for (int hull = 0; hull < 2; ++hull) {
            const NxArray<NxVec3> points = hovercraftHullPoints(hull + 1);
            bool cooked = false;
            NxConvexMesh* mesh = cookHull(sdk, *meshDescs[hull], points, cooked);
            // A hull that does not cook is left out; the body has one shape fewer.
            if (!cooked)
                continue;
            hullShapes[hull].meshData = mesh;
            vehicleDesc.shapes.pushBack(&hullShapes[hull]);
        }
    } else {
        // Box dimensions are half extents, so the lower box spans 5 by 0.8 by 2.4, and the upper
        // box sits 0.7 higher.
        boxShapes[0].dimensions.set(2.5f, 0.4f, 1.2f);
        boxShapes[1].dimensions.set(1.0f, 0.3f, 1.1f);
        boxShapes[1].localPose.t.set(-0.3f, 0.7f, 0.0f);
        vehicleDesc.shapes.pushBack(&boxShapes[0]);
        vehicleDesc.shapes.pushBack(&boxShapes[1]);
    }

    vehicleDesc.position = position;

    // The box variant keeps the description's own mass, steering, speed and drivetrain settings.
    if (convexBody) {
        vehicleDesc.mass = 1200.0f;
        vehicleDesc.steeringMaxAngle = 40.0f;
        vehicleDesc.digitalSteeringDelta = 0.05f;
        vehicleDesc.maxVelocity = 200.0f;
        vehicleDesc.differentialRatio = 1.0f;
        motorDesc.setPreset();
        vehicleDesc.motorDesc = &motorDesc;
        gearDesc.setPreset();
        vehicleDesc.gearDesc = &gearDesc;
        vehicleDesc.centerOfMass.set(0.0f, -1.5f, 0.0f);
    }

    // The front axle is at x = 1.8 and the rear at x = -1.5, both 0.8 below the body origin and 2
    // to either side.
    const NxVec3 wheelPositions[4] = {
        NxVec3(1.8f, -0.8f, 2.0f),
        NxVec3(1.8f, -0.8f, -2.0f),
        NxVec3(-1.5f, -0.8f, 2.0f),
        NxVec3(-1.5f, -0.8f, -2.0f),
    };
    for (int i = 0; i < 4; ++i) {
        NxWheelDesc& wheel = wheelDescs[i];
        wheel.radius = convexBody ? 1.0f : 0.6f;
        wheel.width = 0.8f;
        wheel.suspensionTravel = 0.4f;
        wheel.suspensionSpring = 4000.0f;
        wheel.suspensionBias = 0.0f;
        wheel.lateralFriction = 0.01f;
        wheel.longitudinalFriction = 20.0f;
        wheel.hullSegments = 10;
        wheel.wheelFlags |= NX_WF_WHEEL_SHAPE;
        wheel.position = wheelPositions[i];
        // Indices 0 and 1 are the front pair; every wheel takes NX_WF_HALF_HULL.
        const bool front = i < 2;
        if (front) {
            wheel.wheelFlags |= NX_WF_STEERABLE_INPUT | NX_WF_HALF_HULL;
            if (frontWheelDrive)
                wheel.wheelFlags |= NX_WF_DRIVEN;
        } else {
            wheel.wheelFlags |= NX_WF_HANDBRAKE_WHEEL | NX_WF_HALF_HULL;
            if (rearWheelDrive)
                wheel.wheelFlags |= NX_WF_DRIVEN;
        }
        vehicleDesc.wheels.pushBack(&wheel);
    }

    // These points lie on the front and rear axle x values with equal z, which NxVehicle::create
    // requires.
    vehicleDesc.steeringSteerPoint.set(1.8f, 0.0f, 0.0f);
    vehicleDesc.steeringTurnPoint.set(-1.5f, 0.0f, 0.0f);

    // The game's one scene is the SDK's first (gScene); asking the SDK keeps this file
    // free of the shell's globals.
    NxScene* scene = sdk ? sdk->getScene(0) : nullptr;
    // Registers the vehicle, and makes it the active one when another vehicle is already active or
    // when it is the only one.
    NxVehicle* vehicle = NxVehicle::createWithChildren(scene, &vehicleDesc);
    if (!vehicle)
        return nullptr;

    // fromAngleAxis takes degrees, so 180 turns the body's x axis to point the other way about the
    // vertical.
    NxQuat halfTurn;
    halfTurn.fromAngleAxis(180.0f, NxVec3(0.0f, 1.0f, 0.0f));
    vehicle->getActor()->setGlobalOrientationQuat(halfTurn);
    return vehicle;
}

void hovercraftUnused() { }
