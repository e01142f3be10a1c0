#pragma once

#include "physics/ContactInfo.h"
#include "physics/NxWheel.h"

#include <vector>

// A capsule wheel: a thin capsule along the suspension and an optional cooked hull of the
// rim on the body actor. It drives by forces at the contact point the vehicle recorded,
// and brakes by changing the friction of its own material.
class NxWheel1 : public NxWheel {
public:
    // Null when the hull cannot be cooked or the capsule shape is refused.
    static NxWheel1* create(NxActor* body, const NxWheelDesc& desc);
    ~NxWheel1() override;

    void update(bool handBrake, NxReal motorTorque, NxReal brakeTorque, NxReal dt) override;
    NxActor* getContactActor() const override;
    NxVec3 getWheelPosition() const override;
    void setAngle(NxReal angle) override;
    void draw(NxU32 unused, bool debug) const override;
    NxReal getRpm() const override;
    NxVec3 getGroundContactPosition() const override;
    NxReal getRadius() const override;

    // The rim points the hull is cooked from: 2 per segment, at -width and +width.
    static std::vector<NxVec3> buildHullPoints(NxReal radius, NxReal width, NxU32 segments,
                                               bool halfHull);

    ContactInfo& getContactInfo() { return contactInfo; }
    NxShape* getCapsuleShape() const { return capsuleShape; }
    NxShape* getHullShape() const { return hullShape; }
    NxMaterial* getMaterial() const { return material; }
    NxReal getRollingAngle() const { return rollingAngle; }
    NxReal getAngularSpeed() const { return angularSpeed; }

private:
    explicit NxWheel1(NxScene* scene);

    // Rolling direction in world space: the steered capsule's x, else the body's x.
    void localToGlobalDirection(NxVec3& direction) const;
    void resetContactPoint();
    void updateAngle(NxReal dt, bool handBrake);
    void setShapeLocalOrientation(const NxMat33& orientation);

    ContactInfo contactInfo;
    NxShape* capsuleShape;
    NxShape* hullShape;
    NxScene* scene;
    NxMaterial* material;
    NxReal lateralFriction;
    NxReal longitudinalFriction;
    NxReal rollingAngle; // radians, [0, 2 pi)
    NxReal angularSpeed; // revolutions per second
    NxReal radius;
    NxReal width;
    NxReal suspensionTravel;
    NxVec3 position; // mounting point, body frame
};
