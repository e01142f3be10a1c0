#pragma once

#include "platform/physics/NxPhysics.h"

class NxWheel;
class NxVehicleDesc;
class NxVehicleMotor;
class NxVehicleGearbox;

// One simulated vehicle: a dynamic body on wheels, an optional motor and gearbox, and the
// driver's controls. Body frame: x forward, y up, z to the side; m/s and radians.
class NxVehicle {
public:
    // Null (and nothing left behind) on an invalid description, a refused body, motor,
    // gearbox or wheel. Reports "Vehicle Desc not valid!!" and the gearbox failure on
    // standard output.
    static NxVehicle* create(NxScene* scene, const NxVehicleDesc* desc);
    // create, then register; the first vehicle becomes active and, while one is active,
    // each new one takes its place; then the direct children. Null registers nothing.
    static NxVehicle* createWithChildren(NxScene* scene, const NxVehicleDesc* desc);
    // Releases material, body (with its shapes), wheels, motor and gearbox. Does not tell
    // the registry.
    ~NxVehicle();

    // The driver's input of one frame: steering and acceleration in [-1, 1]. Digital
    // steering moves the wheel state one step toward the input; acceleration against the
    // motion brakes until it is released. Wakes the body on any input.
    void setControls(NxReal steering, bool analogSteering, NxReal acceleration,
                     bool analogAcceleration, bool handBrake);
    void applySteering(NxReal steering, bool analog);
    void applyAcceleration(NxReal acceleration, bool analog);

    // Body velocity relative to the dynamic actor most wheels stand on, in the body frame.
    void computeLocalVelocity();
    void findMostTouchedActor();

    // |forward speed| in m/s (the HUD shows it times 3.6 as km/h).
    NxReal getDriveSpeed() const;
    NxReal getMaxVelocity() const { return _maxVelocity; }
    NxActor* getActor() const { return _bodyActor; }

    // 2 m up, roll and pitch dropped, heading kept, at rest: wheels still, gear 1, engine
    // speed 0, and the relative velocity measured again.
    void resetUpright();
    // A random upward push at a random body point.
    void applyRandomForce();
    // Records the contacts of capsule wheels in this pair; side is this body's side.
    void processContactPair(const NxContactPair& pair, unsigned side);
    void draw(bool debug) const;

    // One step before the scene step: steering angles, shared drive torque, brakes, gear
    // changes (dt in seconds).
    void update(NxReal dt);
    NxReal computeDriveTorque();
    NxReal averageWheelRpm() const;
    NxReal computeMotorRpm(NxReal wheelRpm);
    NxReal currentGearRatio() const;
    void gearUp();
    void gearDown();
    void refreshMotorRpm();

    // Read access for the drive test, the head-up display and tests.
    NxU32 getNbWheels() const { return _wheels.size(); }
    NxWheel* getWheel(NxU32 i) const { return _wheels[i]; }
    NxVehicleMotor* getMotor() const { return _motor; }
    NxVehicleGearbox* getGears() const { return _gears; }
    NxReal getSteeringWheelState() const { return _steeringWheelState; }
    NxReal getAccelerationPedal() const { return _accelerationPedal; }
    NxReal getBrakePedal() const { return _brakePedal; }
    bool getHandBrake() const { return _handBrake; }
    bool isBraking() const { return _braking; }
    const NxVec3& getLocalVelocity() const { return _localVelocity; }
    NxActor* getMostTouchedActor() const { return _mostTouchedActor; }
    NxMaterial* getMaterial() const { return _material; }
    NxReal getMotorForce() const { return _motorForce; }
    NxReal getSteeringMaxAngle() const { return _steeringMaxAngle; }
    // Steering angle the step gives a wheel at body-frame position p for the current
    // steering state (radians; 0 when going straight).
    NxReal computeSteeringAngle(const NxVec3& p) const;

private:
    NxVehicle();
    NxReal turningRadius() const;

    NxArray<NxWheel*> _wheels;
    NxActor* _bodyActor;
    NxScene* _scene;
    NxVehicleMotor* _motor;
    NxVehicleGearbox* _gears;
    NxReal _steeringWheelState;
    NxReal _accelerationPedal;
    NxReal _brakePedal;
    bool _handBrake;
    NxReal _digitalSteeringDelta;
    NxVec3 _steeringTurnPoint;
    NxVec3 _steeringSteerPoint;
    NxReal _steeringMaxAngle;
    NxReal _motorForce;
    NxReal _transmissionEfficiency;
    NxReal _differentialRatio;
    NxVec3 _localVelocity;
    bool _braking;
    bool _releaseBraking;
    NxReal _maxVelocity;
    NxMaterial* _material;
    NxActor* _mostTouchedActor;
};
