/*
 * Builds a wheel on the physics layer's wheel shape and hands the vehicle's torque, brake and
 * steer values to that shape on each call. Every instance shares one friction-free material, made
 * by the first constructor on its actor's scene and held in a file-level pointer until
 * forgetWheelShapeMaterial clears it. All methods but draw call through wheelShape, so they need
 * the shape to have been created.
 */
#include "physics/NxWheel2.h"

#include "physics/NxWheelDesc.h"

namespace {
NxMaterial* gWheelShapeMaterial = nullptr;
} // namespace

NxMaterial* NxWheel2::getWheelShapeMaterial()
{
    return gWheelShapeMaterial;
}

void NxWheel2::forgetWheelShapeMaterial()
{
    gWheelShapeMaterial = nullptr;
}

NxWheel2::NxWheel2(NxActor* actor, const NxWheelDesc& desc) : actor(actor), wheelShape(nullptr)
{
    NxScene& scene = actor->getScene();
    if (!gWheelShapeMaterial) {
        NxMaterialDesc materialDesc;
        materialDesc.flags = NX_MF_DISABLE_FRICTION;
        gWheelShapeMaterial = scene.createMaterial(materialDesc);
    }

    NxWheelShapeDesc shapeDesc;
    // The shape's x runs along the body's -z, its z along the body's +x.
    NxQuat turn(90.0f, NxVec3(0.0f, 1.0f, 0.0f));
    shapeDesc.localPose.M.fromQuat(turn);
    shapeDesc.localPose.t = desc.position;
    if (gWheelShapeMaterial)
        shapeDesc.materialIndex = gWheelShapeMaterial->getMaterialIndex();
    wheelFlags = desc.wheelFlags;

    // The spring is given for the travel alone; scale it to travel plus radius.
    const NxReal k = (desc.suspensionTravel + desc.radius) / desc.suspensionTravel;
    shapeDesc.suspension.spring = desc.suspensionSpring * k;
    shapeDesc.suspension.damper = 0.0f;
    shapeDesc.suspension.targetValue = desc.suspensionBias * k;
    shapeDesc.radius = desc.radius;
    shapeDesc.suspensionTravel = desc.suspensionTravel;
    shapeDesc.inverseWheelMass = 0.1f;

    shapeDesc.longitudinalTireForceFunction.stiffnessFactor =
        1000000.0f * desc.longitudinalFriction;
    shapeDesc.lateralTireForceFunction.stiffnessFactor = 1000000.0f * desc.lateralFriction;
    for (NxTireFunctionDesc* tire :
         {&shapeDesc.longitudinalTireForceFunction, &shapeDesc.lateralTireForceFunction}) {
        tire->extremumSlip = 1.0f;
        tire->extremumValue = 0.02f;
        tire->asymptoteSlip = 2.0f;
        tire->asymptoteValue = 0.01f;
    }

    NxShape* shape = actor->createShape(shapeDesc);
    wheelShape = shape ? shape->isWheel() : nullptr;
}

void NxWheel2::update(bool handBrake, NxReal motorTorque, NxReal brakeTorque, NxReal /*dt*/)
{
    NxReal brake = brakeTorque * 500.0f;
    // Example: brakeTorque 0.5 gives 250; on a hand-brake wheel the hand brake sets 1000 instead,
    // whatever the pedal.
    if (handBrake && hasWheelFlag(NX_WF_HANDBRAKE_WHEEL))
        brake = 1000.0f;
    if (hasWheelFlag(NX_WF_DRIVEN))
        wheelShape->setMotorTorque(motorTorque);
    wheelShape->setBrakeTorque(brake);
}

NxActor* NxWheel2::getContactActor() const
{
    NxWheelContactData contact;
    NxShape* touched = wheelShape->getContact(contact);
    return touched ? &touched->getActor() : nullptr;
}

NxVec3 NxWheel2::getWheelPosition() const
{
    return wheelShape->getLocalPosition();
}

void NxWheel2::setAngle(NxReal angle)
{
    // The shape's steer angle runs opposite to the vehicle's.
    wheelShape->setSteerAngle(-angle);
}

void NxWheel2::draw(NxU32 /*unused*/, bool /*debug*/) const { }

NxReal NxWheel2::getRpm() const
{
    // Unsigned: 2 pi radians per second of axle speed gives 60.
    return std::fabs(wheelShape->getAxleSpeed()) / NxTwoPi * 60.0f;
}

NxVec3 NxWheel2::getGroundContactPosition() const
{
    // Straight down from the mounting point by the radius, in the actor's frame.
    return getWheelPosition() - NxVec3(0.0f, wheelShape->getRadius(), 0.0f);
}

NxReal NxWheel2::getRadius() const
{
    return wheelShape->getRadius();
}
