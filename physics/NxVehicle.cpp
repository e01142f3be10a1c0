/*
 * Turns a vehicle description into a body actor with its own material, an optional motor and
 * gearbox, and one NxWheel per wheel description, then registers it and any children with
 * NxVehicleRegistry. Each frame, setControls takes steering and pedal input and measures the
 * body-frame velocity relative to the ground most wheels touch. It then decides between driving
 * and braking and sets the pedal state. processContactPair, fed by the contact report, writes the
 * latest ground contact of capsule wheels. resetUpright and applyRandomForce act directly on the
 * body.
 */
#include "physics/NxVehicle.h"

#include "physics/NxVehicleDesc.h"
#include "physics/NxVehicleGearDesc.h"
#include "physics/NxVehicleGearbox.h"
#include "physics/NxVehicleMotor.h"
#include "physics/NxVehicleMotorDesc.h"
#include "physics/NxVehicleRegistry.h"
#include "physics/NxWheel.h"
#include "physics/NxWheel1.h"
#include "physics/NxWheelDesc.h"
#include "platform/base/GameAssert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Zero counts as positive, which gives resetUpright a heading sign when forward.z is exactly 0.
NxReal signOf(NxReal value)
{
    return value < 0.0f ? -1.0f : 1.0f;
}

NxReal clampTo(NxReal value, NxReal low, NxReal high)
{
    return value < low ? low : (value > high ? high : value);
}

// Uniform in [0, 1) in steps of 1/32768 from std::rand: the modulus keeps the steps the same
// on every C library, since 32767 is all the standard promises for RAND_MAX.
NxReal randomUnit()
{
    return static_cast<NxReal>(std::rand() % 32768) / 32768.0f;
}

} // namespace

// Every owned pointer starts null, so the destructor can run on a vehicle that create abandons
// halfway.
NxVehicle::NxVehicle() :
    _bodyActor(nullptr), _scene(nullptr), _motor(nullptr), _gears(nullptr),
    _steeringWheelState(0.0f), _accelerationPedal(0.0f), _brakePedal(0.0f), _handBrake(false),
    _digitalSteeringDelta(0.0f), _steeringMaxAngle(0.0f), _motorForce(0.0f),
    _transmissionEfficiency(1.0f), _differentialRatio(1.0f), _braking(false), _releaseBraking(true),
    _maxVelocity(0.0f), _material(nullptr), _mostTouchedActor(nullptr)
{
}

// Each failure after allocation deletes the half-built vehicle, and the destructor then releases
// whatever material or actor was already made.
NxVehicle* NxVehicle::create(NxScene* scene, const NxVehicleDesc* desc)
{
    if (!desc || !scene)
        return nullptr;
    NxVehicle* vehicle = new NxVehicle();

    // The step asserts equal z of the two steering points; refuse such a description here
    // instead of stopping the game in its first step.
    if (!desc->isValid() || desc->steeringSteerPoint.z != desc->steeringTurnPoint.z) {
        std::printf("Vehicle Desc not valid!!\n");
        delete vehicle;
        return nullptr;
    }
    vehicle->_scene = scene;

    NxMaterialDesc materialDesc;
    materialDesc.dynamicFriction = 0.4f;
    materialDesc.staticFriction = 0.4f;
    materialDesc.restitution = 0.0f;
    // With the multiply combine, a contact against a material of friction 0.5 gets 0.4 * 0.5 =
    // 0.2.
    materialDesc.frictionCombineMode = NX_CM_MULTIPLY;
    vehicle->_material = scene->createMaterial(materialDesc);
    // Without its material the body's shapes would carry no valid material index.
    if (!vehicle->_material) {
        delete vehicle;
        return nullptr;
    }

    NxActorDesc actorDesc;
    for (NxShapeDesc* shape : desc->shapes) {
        // Shapes left on the default material (index 0) are switched to the vehicle's material.
        // This writes into the caller's shape descriptions.
        if (shape->materialIndex == 0)
            shape->materialIndex = vehicle->_material->getMaterialIndex();
        actorDesc.shapes.pushBack(shape);
    }
    NxBodyDesc bodyDesc;
    bodyDesc.mass = desc->mass;
    bodyDesc.sleepEnergyThreshold = 0.05f;
    actorDesc.body = &bodyDesc;
    actorDesc.globalPose.t = desc->position;
    vehicle->_bodyActor = scene->createActor(actorDesc);
    if (!vehicle->_bodyActor) {
        delete vehicle;
        return nullptr;
    }
    vehicle->_bodyActor->userData = vehicle;

    // With a motor description, the motor object is kept and _motorForce is zeroed. Without one,
    // the description's fixed motorForce is kept instead.
    if (desc->motorDesc) {
        vehicle->_motor = NxVehicleMotor::create(*desc->motorDesc);
        vehicle->_motorForce = 0.0f;
        if (!vehicle->_motor) {
            delete vehicle;
            return nullptr;
        }
    } else {
        vehicle->_motorForce = desc->motorForce;
    }

    if (desc->gearDesc) {
        vehicle->_gears = NxVehicleGearbox::create(*desc->gearDesc);
        if (!vehicle->_gears) {
            std::printf("Vehicle gear-creation failed\n");
            delete vehicle;
            return nullptr;
        }
    }

    for (const NxWheelDesc* wheelDesc : desc->wheels) {
        NxWheel* wheel = NxWheel::createWheel(vehicle->_bodyActor, wheelDesc);
        if (!wheel) {
            delete vehicle;
            return nullptr;
        }
        vehicle->_wheels.pushBack(wheel);
    }

    vehicle->_digitalSteeringDelta = desc->digitalSteeringDelta;
    vehicle->_steeringSteerPoint = desc->steeringSteerPoint;
    vehicle->_steeringTurnPoint = desc->steeringTurnPoint;
    // Stored in radians, so the 40-degree preset becomes about 0.698.
    vehicle->_steeringMaxAngle = desc->steeringMaxAngle * NxDegToRad;
    vehicle->_transmissionEfficiency = desc->transmissionEfficiency;
    vehicle->_differentialRatio = desc->differentialRatio;
    vehicle->_maxVelocity = desc->maxVelocity;

    vehicle->_bodyActor->setCMassOffsetLocalPosition(desc->centerOfMass);
    // Zero input leaves both pedals at 0 with braking off and _releaseBraking set, so the first
    // real call decides braking afresh.
    vehicle->setControls(0.0f, true, 0.0f, true, false);
    return vehicle;
}

NxVehicle* NxVehicle::createWithChildren(NxScene* scene, const NxVehicleDesc* desc)
{
    if (!desc)
        return nullptr;
    NxVehicle* vehicle = create(scene, desc);
    if (!vehicle)
        return nullptr;
    NxVehicleRegistry::addVehicle(vehicle);

    // The newest vehicle becomes active when one already is or when it is the only one. With an
    // index of -1 and other vehicles present, none becomes active.
    if (NxVehicleRegistry::getActiveIndex() != -1 || NxVehicleRegistry::getVehicleCount() == 1)
        NxVehicleRegistry::setActiveIndex(static_cast<int>(NxVehicleRegistry::getVehicleCount()) -
                                          1);

    for (NxU32 i = 0; i < desc->children.size(); ++i) {
        // Children go through create, not createWithChildren, so their own children are ignored. A
        // failed child is only reported.
        NxVehicle* child = create(scene, desc->children[i]);
        if (child)
            NxVehicleRegistry::addChildVehicle(child);
        else
            std::fprintf(stderr, "Warning, child %d could not be created\n", static_cast<int>(i));
    }
    return vehicle;
}

NxVehicle::~NxVehicle()
{
    if (_material)
        _scene->releaseMaterial(*_material);
    if (_bodyActor)
        _scene->releaseActor(*_bodyActor);
    for (NxWheel*& wheel : _wheels) {
        delete wheel;
        wheel = nullptr;
    }
    _wheels.clear();
    delete _motor;
    delete _gears;
}

void NxVehicle::setControls(NxReal steering, bool analogSteering, NxReal acceleration,
                            bool analogAcceleration, bool handBrake)
{
    // Any input wakes the body, so a sleeping vehicle responds to it in the same call.
    if (steering != 0.0f || acceleration != 0.0f || handBrake)
        _bodyActor->wakeUp(0.05f);

    applySteering(steering, analogSteering);
    computeLocalVelocity();

    // Braking latches: it is decided only when not braking, or after the input was released. For
    // example, moving forward at local x = 10 with acceleration -0.5 gives -5 < -0.1, so braking
    // starts. It then holds, even once the craft stops, until a call with |acceleration| < 0.001;
    // the call after that decides afresh.
    if (!_braking || _releaseBraking) {
        _braking = _localVelocity.x * acceleration < -0.1f;
        _releaseBraking = false;
    }
    _handBrake = handBrake;
    applyAcceleration(acceleration, analogAcceleration);
}

void NxVehicle::applySteering(NxReal steering, bool analog)
{
    // Analog input sets the wheel directly. Digital input moves it by _digitalSteeringDelta per
    // call towards the input's sign, or back towards zero with no input. With a delta of 0.05, 20
    // calls take the wheel from centre to full lock.
    if (analog) {
        _steeringWheelState = steering;
    } else if (std::fabs(steering) > 0.0001f) {
        _steeringWheelState += signOf(steering) * _digitalSteeringDelta;
    } else if (std::fabs(_steeringWheelState) > 0.0001f) {
        _steeringWheelState -= signOf(_steeringWheelState) * _digitalSteeringDelta;
    }
    _steeringWheelState = clampTo(_steeringWheelState, -1.0f, 1.0f);
}

void NxVehicle::applyAcceleration(NxReal acceleration, bool /*analog*/)
{
    if (std::fabs(acceleration) < 0.001f)
        _releaseBraking = true;
    // While driving, the signed input passes through. While braking, its size becomes brake
    // pressure; for example, -1.3 gives brake 1 and throttle 0.
    if (!_braking) {
        _accelerationPedal = clampTo(acceleration, -1.0f, 1.0f);
        _brakePedal = 0.0f;
    } else {
        _accelerationPedal = 0.0f;
        _brakePedal = std::min(std::fabs(acceleration), 1.0f);
    }
}

void NxVehicle::findMostTouchedActor()
{
    // Ordered by address, null first: walking it in order and keeping only strictly
    // higher counts makes the lower address win every tie.
    std::map<NxActor*, int> counts;
    // A wheel whose getContactActor is null counts under null, and the tie rule favours null. Two
    // such wheels against two on the same actor therefore give null.
    for (NxWheel* wheel : _wheels)
        counts[wheel->getContactActor()]++;
    _mostTouchedActor = nullptr;
    int best = 0;
    for (const auto& entry : counts) {
        if (entry.second > best) {
            best = entry.second;
            _mostTouchedActor = entry.first;
        }
    }
}

void NxVehicle::computeLocalVelocity()
{
    findMostTouchedActor();
    NxVec3 velocity = _bodyActor->getLinearVelocity();
    // Only a dynamic ground's velocity is subtracted, so speed is relative to a moving platform.
    // The x of the result is the drive axis.
    if (_mostTouchedActor && _mostTouchedActor->isDynamic())
        velocity -= _mostTouchedActor->getLinearVelocity();
    _localVelocity = _bodyActor->getGlobalOrientationQuat().invRot(velocity);
}

NxReal NxVehicle::getDriveSpeed() const
{
    // Reads the value from the last setControls or resetUpright, not the body's current velocity.
    return std::fabs(_localVelocity.x);
}

void NxVehicle::resetUpright()
{
    const NxVec3 position = _bodyActor->getGlobalPosition() + NxVec3(0.0f, 2.0f, 0.0f);
    NxVec3 forward = _bodyActor->getGlobalOrientationQuat().rot(NxVec3(1.0f, 0.0f, 0.0f));
    forward.y = 0.0f;
    forward.normalize();

    NxReal cosine = forward.x;
    // The clamps keep acos within its domain. For example, forward (0, 0, -1) gives angle pi/2 and
    // sign +1, a heading of +90 degrees about y, which rotates x back onto (0, 0, -1).
    const NxReal angle = cosine >= 1.0f ? 0.0f : (cosine <= -1.0f ? NxPi : std::acos(cosine));
    const NxReal heading = signOf(-forward.z) * angle;

    const NxQuat upright(heading * NxRadToDeg, NxVec3(0.0f, 1.0f, 0.0f));
    _bodyActor->setGlobalPosition(position);
    _bodyActor->setGlobalOrientationQuat(upright);
    _bodyActor->setLinearVelocity(NxVec3(0.0f, 0.0f, 0.0f));
    _bodyActor->setAngularVelocity(NxVec3(0.0f, 0.0f, 0.0f));
    // At rest the drivetrain starts again as created (the body's stop stills the wheels);
    // a gear or engine speed from before would meet wheels that no longer turn.
    if (_gears)
        _gears->reset();
    if (_motor)
        _motor->setRpm(0.0f);
    // The speedometer reads the standing craft from this frame on, not the next.
    computeLocalVelocity();
}

void NxVehicle::applyRandomForce()
{
    NxVec3 position;
    // The point of application is in [-4, 4) on each axis. The upward force is 100 times 0.5 to 2
    // body masses, for example 60000 to 240000 for a mass of 1200.
    position.x = randomUnit() * 8.0f - 4.0f;
    position.y = randomUnit() * 8.0f - 4.0f;
    position.z = randomUnit() * 8.0f - 4.0f;
    const NxReal magnitude = (0.5f + randomUnit() * 1.5f) * _bodyActor->getMass();
    _bodyActor->addForceAtLocalPos(NxVec3(0.0f, 100.0f * magnitude, 0.0f), position, NX_FORCE,
                                   true);
}

void NxVehicle::processContactPair(const NxContactPair& pair, unsigned side)
{
    // side is the index of the vehicle's actor in the pair. Only capsule shapes carrying an
    // NxWheel1 without NX_WF_WHEEL_SHAPE are written, so wheel-shape wheels such as the
    // hovercraft's are skipped. Each point overwrites the one before, so the last point remains.
    NxContactStreamIterator it(pair.stream);
    while (it.goNextPair()) {
        NxShape* shape = it.getShape(side);
        while (it.goNextPatch()) {
            while (it.goNextPoint()) {
                if (!shape || shape->getType() != NX_SHAPE_CAPSULE || !shape->userData)
                    continue;
                NxWheel1* wheel = static_cast<NxWheel1*>(shape->userData);
                if (wheel->hasWheelFlag(NX_WF_WHEEL_SHAPE))
                    continue;

                NxActor& body = shape->getActor();
                const NxQuat orientation = body.getGlobalOrientationQuat();
                ContactInfo& contact = wheel->getContactInfo();
                contact.touchedActor = pair.actors[1 - side];
                contact.contactPoint = it.getPoint();
                contact.localContactPoint =
                    orientation.invRot(it.getPoint() - body.getGlobalPosition());

                // Wheel speed is the body's velocity at the wheel, less a dynamic ground's
                // velocity, taken along the body's x.
                NxVec3 speed = body.getLocalPointVelocity(wheel->getWheelPosition());
                if (contact.touchedActor->isDynamic())
                    speed -= contact.touchedActor->getLinearVelocity();
                contact.contactSpeed = orientation.invRot(speed).x;

                GAME_ASSERT(wheel->hasGroundContact());
            }
        }
    }
}

void NxVehicle::draw(bool /*debug*/) const { }
