// The vehicle step: steering angles, the shared drive torque, brakes and gear changes.
#include "physics/NxVehicle.h"
#include "physics/NxVehicleGearbox.h"
#include "physics/NxVehicleMotor.h"
#include "physics/NxWheel.h"
#include "physics/NxWheelDesc.h"
#include "platform/base/GameAssert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Self-steering wheels turn at most this far (radians).
NxReal clampAngle(NxReal angle)
{
    return std::min(std::max(angle, -0.3f), 0.3f);
}

} // namespace

// The radius is signed like the steering. E.g. a 2 m wheelbase at a steering angle of 45 degrees
// gives 2 / tan(45°) = 2. A state within 0.01 of 0 counts as straight and returns 0.
NxReal NxVehicle::turningRadius() const
{
    if (std::fabs(_steeringWheelState) > 0.01f)
        return (_steeringSteerPoint.x - _steeringTurnPoint.x) /
            std::tan(_steeringWheelState * _steeringMaxAngle);
    return 0.0f;
}

NxReal NxVehicle::computeSteeringAngle(const NxVec3& p) const
{
    const NxReal radius = turningRadius();
    if (radius == 0.0f)
        return 0.0f;
    // Each wheel is aimed at the turn centre (the turn point's x, z = radius), so inner and outer
    // wheels get different angles and wheels level with the turn point get 0. E.g. radius 2, a
    // wheel 2 ahead at z 0.5: atan(2 / 1.5) ≈ 0.93.
    const NxReal across = radius - p.z;
    // A wheel on the turn centre's line would divide by zero: it stands across, a quarter
    // turn toward the centre.
    if (across == 0.0f)
        return radius < 0.0f ? -NxPi / 2.0f : NxPi / 2.0f;
    return std::atan((p.x - _steeringTurnPoint.x) / across);
}

void NxVehicle::update(NxReal dt)
{
    // turningRadius measures only along x, which holds only when both points share a z.
    GAME_ASSERT(_steeringSteerPoint.z == _steeringTurnPoint.z);

    int grounded = 0;
    int airborne = 0;
    int handBraked = 0;
    for (NxWheel* wheel : _wheels) {
        const NxVec3 p = wheel->getWheelPosition();
        if (wheel->hasWheelFlag(NX_WF_STEERABLE_INPUT)) {
            wheel->setAngle(computeSteeringAngle(p));
        } else if (wheel->hasWheelFlag(NX_WF_STEERABLE_AUTO)) {
            NxVec3 v =
                _bodyActor->getGlobalOrientationQuat().invRot(_bodyActor->getLocalPointVelocity(p));
            v.y = 0.0f;
            NxReal angle = 0.0f;
            if (v.x * v.x + v.z * v.z >= 0.01f) {
                v.normalize();
                // Flipping a backward velocity keeps the angle the same in reverse. A purely
                // sideways velocity gives atan of an infinity, which the clamp cuts to ±0.3.
                if (v.x < 0.0f)
                    v = -v;
                angle = clampAngle(std::atan(v.z / v.x));
            }
            wheel->setAngle(angle);
        }

        if (wheel->hasWheelFlag(NX_WF_DRIVEN)) {
            if (_handBrake && wheel->hasWheelFlag(NX_WF_HANDBRAKE_WHEEL))
                handBraked++;
            else if (!wheel->hasGroundContact())
                airborne++;
            else
                grounded++;
        }
    }

    NxReal motorTorque = 0.0f;
    if (grounded > 0 && std::fabs(_accelerationPedal) > 0.01f) {
        const NxReal total = computeDriveTorque();
        // The grounded wheels split share × (1 − 0.5^airborne), or the whole share with none
        // airborne. E.g. 4 wheels, total 400, 1 airborne and 1 grounded gives 50. grounded > 0
        // keeps the divisor at least 1.
        const NxReal share =
            total / static_cast<NxReal>(static_cast<int>(_wheels.size()) - handBraked);
        const NxReal lost =
            airborne > 0 ? share * std::pow(0.5f, static_cast<NxReal>(airborne)) : 0.0f;
        motorTorque = (share - lost) / static_cast<NxReal>(grounded);
    } else {
        // Without drive the engine rpm still follows the wheels, and a gear change may still
        // happen.
        refreshMotorRpm();
    }

    for (NxWheel* wheel : _wheels)
        wheel->update(_handBrake, motorTorque, _brakePedal, dt);
}

NxReal NxVehicle::computeDriveTorque()
{
    if (_motor) {
        const NxReal wheelRpm = averageWheelRpm();
        const NxReal motorRpm = computeMotorRpm(wheelRpm);
        _motor->setRpm(motorRpm);
        const NxReal torque = _motor->getTorque() * _accelerationPedal;
        // E.g. torque 434, pedal 1, ratio 2.66, differential and efficiency 1 gives about 1154. A
        // negative reverse ratio flips the sign, and neutral gives 0.
        return currentGearRatio() * torque * _differentialRatio * _transmissionEfficiency;
    }
    return _accelerationPedal * _motorForce;
}

NxReal NxVehicle::averageWheelRpm() const
{
    NxReal sum = 0.0f;
    int driven = 0;
    for (NxWheel* wheel : _wheels) {
        if (wheel->hasWheelFlag(NX_WF_DRIVEN)) {
            sum += wheel->getRpm();
            driven++;
        }
    }
    // No driven wheel: no mean, and nothing turns the engine.
    return driven > 0 ? sum / static_cast<NxReal>(driven) : 0.0f;
}

NxReal NxVehicle::computeMotorRpm(NxReal wheelRpm)
{
    if (_gears) {
        // The shift is judged on the rpm stored at the previous step; the new rpm then uses the
        // possibly new ratio.
        const int change = _motor->getGearChange(*_gears, 0.2f);
        if (change == 1) {
            gearUp();
        } else if (change != 0) {
            GAME_ASSERT(change == -1);
            gearDown();
        }
    }
    const NxReal rpm = wheelRpm * (currentGearRatio() * _differentialRatio);
    // E.g. wheel rpm 300 at ratio 2.66 gives 798, raised to a minimum of 1500. In reverse the
    // product is negative, so the engine sits at the minimum. _motor must be set, and both callers
    // check it.
    return std::max(rpm, _motor->getMinRpm());
}

NxReal NxVehicle::currentGearRatio() const
{
    return _gears ? _gears->getCurrentRatio() : 1.0f;
}

void NxVehicle::gearUp()
{
    if (_gears) {
        // Two calls make sure the old gear is printed before gearUp changes it, because within one
        // call the argument order is unspecified.
        std::printf("Changing gear from %d to", _gears->getGear());
        std::printf(" %d\n", _gears->gearUp());
    } else {
        std::printf("gearUp not supported if no gears available\n");
    }
}

void NxVehicle::gearDown()
{
    if (_gears) {
        std::printf("Changing gear from %d to", _gears->getGear());
        std::printf(" %d\n", _gears->gearDown());
    } else {
        std::printf("gearDown not supported if no gears available\n");
    }
}

void NxVehicle::refreshMotorRpm()
{
    const NxReal wheelRpm = averageWheelRpm();
    if (_motor)
        _motor->setRpm(computeMotorRpm(wheelRpm));
}
