/*
 * Provides the 3-component vector the other physics types build on: public fields, component-wise
 * arithmetic, dot and cross products, and length helpers. Default construction gives the zero
 * vector.
 */
#pragma once

#include "platform/physics/NxTypes.h"

#include <cmath>

// Three single-precision components; positions in metres, velocities in m/s, forces in N.
class NxVec3 {
public:
    NxReal x, y, z;

    NxVec3() : x(0), y(0), z(0) { }
    // Explicit, so a bare scalar never silently becomes a vector; NxVec3(2) gives (2, 2, 2).
    explicit NxVec3(NxReal a) : x(a), y(a), z(a) { }
    NxVec3(NxReal ax, NxReal ay, NxReal az) : x(ax), y(ay), z(az) { }

    void set(NxReal ax, NxReal ay, NxReal az)
    {
        x = ax;
        y = ay;
        z = az;
    }
    void zero() { x = y = z = 0; }
    bool isZero() const { return x == 0 && y == 0 && z == 0; }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    // Reads the fields as an array starting at x, so i must be 0, 1 or 2: 0 is x, 2 is z.
    NxReal& operator[](int i) { return (&x)[i]; }
    NxReal operator[](int i) const { return (&x)[i]; }
    const NxReal* get() const { return &x; }

    NxVec3 operator-() const { return NxVec3(-x, -y, -z); }
    NxVec3 operator+(const NxVec3& v) const { return NxVec3(x + v.x, y + v.y, z + v.z); }
    NxVec3 operator-(const NxVec3& v) const { return NxVec3(x - v.x, y - v.y, z - v.z); }
    NxVec3 operator*(NxReal s) const { return NxVec3(x * s, y * s, z * s); }
    NxVec3 operator/(NxReal s) const { return NxVec3(x / s, y / s, z / s); }
    NxVec3& operator+=(const NxVec3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    NxVec3& operator-=(const NxVec3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    NxVec3& operator*=(NxReal s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    NxVec3& operator/=(NxReal s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison with no tolerance; a NaN component makes a vector unequal even to itself.
    bool operator==(const NxVec3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const NxVec3& v) const { return !(*this == v); }

    NxReal dot(const NxVec3& v) const { return x * v.x + y * v.y + z * v.z; }
    NxVec3 cross(const NxVec3& v) const
    {
        return NxVec3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    // These operators bind more loosely than + and ==, so a | b + c means a dot (b + c); bracket
    // them in expressions.
    NxReal operator|(const NxVec3& v) const { return dot(v); }   // dot product
    NxVec3 operator^(const NxVec3& v) const { return cross(v); } // cross product

    NxReal magnitudeSquared() const { return dot(*this); }
    NxReal magnitude() const { return std::sqrt(magnitudeSquared()); }
    NxReal distance(const NxVec3& v) const { return (*this - v).magnitude(); }

    // Scales to unit length and returns the old length; a zero vector stays zero.
    NxReal normalize()
    {
        NxReal m = magnitude();
        // A NaN length also fails this test, leaving the vector unchanged and returning NaN.
        // Example: (3, 0, 4) becomes (0.6, 0, 0.8) and 5 is returned.
        if (m > 0) {
            x /= m;
            y /= m;
            z /= m;
        }
        return m;
    }
};

inline NxVec3 operator*(NxReal s, const NxVec3& v)
{
    return v * s;
}
