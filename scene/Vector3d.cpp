/*
 * Plain component arithmetic on three doubles; every operator builds a new vector except the
 * compound ones, which change this one and return it.
 */
#include "scene/Vector3d.h"

#include <cmath>

void Vector3d::normalize()
{
    const double len = length();
    if (len == 0.0)
        return;
    // One reciprocal and three multiplications; a length of 0 returns early above, so the zero
    // vector is left as it is instead of turning into not-a-number.
    const double inverse = 1.0 / len;
    x *= inverse;
    y *= inverse;
    z *= inverse;
}

double Vector3d::dot(const Vector3d& other) const
{
    return x * other.x + y * other.y + z * other.z;
}

Vector3d Vector3d::cross(const Vector3d& other) const
{
    // Right-handed: (1, 0, 0) cross (0, 1, 0) gives (0, 0, 1).
    return Vector3d(y * other.z - z * other.y, z * other.x - x * other.z,
                    x * other.y - y * other.x);
}

double Vector3d::length() const
{
    return std::sqrt(lengthSquared());
}

double Vector3d::lengthSquared() const
{
    return x * x + y * y + z * z;
}

Vector3d Vector3d::operator+(const Vector3d& other) const
{
    return Vector3d(x + other.x, y + other.y, z + other.z);
}

Vector3d Vector3d::operator-(const Vector3d& other) const
{
    return Vector3d(x - other.x, y - other.y, z - other.z);
}

// The scalar goes onto each component: (1, 2, 3) + 1 is (2, 3, 4).
Vector3d Vector3d::operator+(const double& scalar) const
{
    return Vector3d(x + scalar, y + scalar, z + scalar);
}

Vector3d Vector3d::operator-(const double& scalar) const
{
    return Vector3d(x - scalar, y - scalar, z - scalar);
}

Vector3d Vector3d::operator*(const double& scalar) const
{
    return Vector3d(x * scalar, y * scalar, z * scalar);
}

Vector3d Vector3d::operator/(const double& scalar) const
{
    // Three divisions, not one reciprocal: keeps results bit-identical to dividing by hand.
    return Vector3d(x / scalar, y / scalar, z / scalar);
}

Vector3d Vector3d::operator*(const Vector3d& other) const
{
    return Vector3d(x * other.x, y * other.y, z * other.z);
}

Vector3d Vector3d::operator/(const Vector3d& other) const
{
    // A zero component in other gives an infinity or not-a-number in that component; nothing is
    // checked.
    return Vector3d(x / other.x, y / other.y, z / other.z);
}

Vector3d& Vector3d::operator+=(const Vector3d& other)
{
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

Vector3d& Vector3d::operator-=(const Vector3d& other)
{
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
}

Vector3d& Vector3d::operator*=(const double& scalar)
{
    x *= scalar;
    y *= scalar;
    z *= scalar;
    return *this;
}

Vector3d& Vector3d::operator/=(const double& scalar)
{
    x /= scalar;
    y /= scalar;
    z /= scalar;
    return *this;
}

bool Vector3d::operator==(const Vector3d& other) const
{
    // Under IEEE comparison 0.0 equals -0.0, and a vector with a not-a-number component equals
    // nothing, itself included.
    return x == other.x && y == other.y && z == other.z;
}

bool Vector3d::operator!=(const Vector3d& other) const
{
    return !(*this == other);
}
