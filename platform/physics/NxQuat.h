#pragma once

#include "platform/physics/NxVec3.h"

// Unit quaternion (x, y, z vector part, w scalar part); identity after construction.
class NxQuat {
public:
    NxReal x, y, z, w;

    NxQuat() : x(0), y(0), z(0), w(1) { }
    NxQuat(NxReal ax, NxReal ay, NxReal az, NxReal aw) : x(ax), y(ay), z(az), w(aw) { }
    // Rotation by angleDegrees about axis (need not be unit length).
    NxQuat(NxReal angleDegrees, const NxVec3& axis) { fromAngleAxis(angleDegrees, axis); }

    void id()
    {
        x = y = z = 0;
        w = 1;
    }
    void setWXYZ(NxReal aw, NxReal ax, NxReal ay, NxReal az)
    {
        w = aw;
        x = ax;
        y = ay;
        z = az;
    }
    void setXYZW(NxReal ax, NxReal ay, NxReal az, NxReal aw)
    {
        x = ax;
        y = ay;
        z = az;
        w = aw;
    }

    // Angle in degrees; a zero axis gives the identity.
    void fromAngleAxis(NxReal angleDegrees, const NxVec3& axis)
    {
        fromAngleAxisFast(angleDegrees * NxDegToRad, axis);
    }
    // Angle in radians.
    void fromAngleAxisFast(NxReal angleRadians, const NxVec3& axis)
    {
        NxVec3 a = axis;
        if (a.normalize() == 0) {
            id();
            return;
        }
        NxReal s = std::sin(angleRadians * 0.5f);
        x = a.x * s;
        y = a.y * s;
        z = a.z * s;
        w = std::cos(angleRadians * 0.5f);
    }
    // Angle in degrees and unit axis.
    void getAngleAxis(NxReal& angleDegrees, NxVec3& axis) const
    {
        NxReal s = std::sqrt(x * x + y * y + z * z);
        if (s < 1e-9f) {
            angleDegrees = 0;
            axis.set(1, 0, 0);
            return;
        }
        axis.set(x / s, y / s, z / s);
        angleDegrees = 2.0f * std::atan2(s, w) * NxRadToDeg;
    }

    NxReal magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    void normalize()
    {
        NxReal m = magnitude();
        if (m > 0) {
            x /= m;
            y /= m;
            z /= m;
            w /= m;
        } else {
            id();
        }
    }
    void conjugate()
    {
        x = -x;
        y = -y;
        z = -z;
    }
    NxQuat getConjugate() const { return NxQuat(-x, -y, -z, w); }

    NxQuat operator*(const NxQuat& q) const
    {
        return NxQuat(w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                      w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z);
    }

    // Turns v by this rotation.
    NxVec3 rot(const NxVec3& v) const
    {
        NxVec3 u(x, y, z);
        NxVec3 t = u.cross(v) * 2.0f;
        return v + t * w + u.cross(t);
    }
    // Turns v by the inverse rotation.
    NxVec3 invRot(const NxVec3& v) const { return getConjugate().rot(v); }
    void rotate(NxVec3& v) const { v = rot(v); }
    void inverseRotate(NxVec3& v) const { v = invRot(v); }
};
