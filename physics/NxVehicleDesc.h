#pragma once

#include "platform/physics/NxPhysics.h"

class NxWheelDesc;
class NxVehicleMotorDesc;
class NxVehicleGearDesc;

// Description of a vehicle: body shapes, wheels, drivetrain and steering geometry. Holds
// pointers to other descriptions and owns none of them. Fields documented "creator sets"
// get no value from the constructor or setToDefault.
class NxVehicleDesc {
public:
    NxVehicleDesc();

    // Defaults: no motor or gearbox, efficiency and differential 1, max velocity 80;
    // wheels and children emptied, shapes left as they are.
    void setToDefault();

    // False, silently, when a wheel description is invalid or the mass is negative.
    bool isValid() const;

    NxArray<NxShapeDesc*> shapes;     // body shapes; material 0 gets the vehicle's own
    NxArray<NxWheelDesc*> wheels;     // in wheel order
    NxArray<NxVehicleDesc*> children; // built and registered after this vehicle
    NxVehicleMotorDesc* motorDesc;    // null: no motor, motorForce drives
    NxVehicleGearDesc* gearDesc;      // null: no gearbox
    NxVec3 position;                  // world position at creation (creator sets)
    NxReal mass;                      // not negative (creator sets)
    NxReal motorForce;                // used without a motor (creator sets)
    NxReal transmissionEfficiency;
    NxReal differentialRatio;
    NxVec3 steeringTurnPoint;    // body frame: rear axle (creator sets)
    NxVec3 steeringSteerPoint;   // body frame: front axle, same z (creator sets)
    NxReal steeringMaxAngle;     // degrees (creator sets)
    NxVec3 centerOfMass;         // body frame (creator sets)
    NxReal digitalSteeringDelta; // steering step per control call (creator sets)
    NxReal maxVelocity;          // full scale of the speedometer; limits nothing
};
