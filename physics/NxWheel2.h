#pragma once

#include "physics/NxWheel.h"

// A wheel on the physics layer's wheel shape: the layer does suspension, tyre forces and
// the axle; this class turns the vehicle's values into its torques and steer angle.
class NxWheel2 : public NxWheel {
public:
    // Creates the wheel shape on actor (which owns it from then on). Check getWheelShape():
    // null when the layer refused the shape.
    NxWheel2(NxActor* actor, const NxWheelDesc& desc);

    void update(bool handBrake, NxReal motorTorque, NxReal brakeTorque, NxReal dt) override;
    NxActor* getContactActor() const override;
    NxVec3 getWheelPosition() const override;
    void setAngle(NxReal angle) override;
    void draw(NxU32 unused, bool debug) const override;
    NxReal getRpm() const override;
    NxVec3 getGroundContactPosition() const override;
    NxReal getRadius() const override;

    NxWheelShape* getWheelShape() const { return wheelShape; }

    // The one material of every wheel shape (friction off: the tyre model grips, not the
    // contact). Made by the first wheel, never released; null before.
    static NxMaterial* getWheelShapeMaterial();
    // Forgets that material when its scene is released, so the next scene makes its own.
    // The game has one scene for its whole run and never calls this.
    static void forgetWheelShapeMaterial();

private:
    NxActor* actor;
    NxWheelShape* wheelShape;
};
