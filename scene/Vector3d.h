#pragma once

// Three doubles: a point or direction in the scene's world frame (model geometry, waypoints
// and drawn positions are all double precision).
class Vector3d {
public:
    Vector3d() : x(0.0), y(0.0), z(0.0) { }
    Vector3d(double x, double y, double z) : x(x), y(y), z(z) { }
    Vector3d(const Vector3d& other) = default;
    Vector3d& operator=(const Vector3d& other) = default;

    // Divides by the length unless the length is 0; a zero vector stays zero.
    void normalize();

    double dot(const Vector3d& other) const;
    Vector3d cross(const Vector3d& other) const;
    double length() const;
    double lengthSquared() const;

    Vector3d operator+(const Vector3d& other) const;
    Vector3d operator-(const Vector3d& other) const;
    Vector3d operator+(const double& scalar) const;
    Vector3d operator-(const double& scalar) const;
    Vector3d operator*(const double& scalar) const;
    Vector3d operator/(const double& scalar) const;
    // Component-wise product and quotient.
    Vector3d operator*(const Vector3d& other) const;
    Vector3d operator/(const Vector3d& other) const;

    Vector3d& operator+=(const Vector3d& other);
    Vector3d& operator-=(const Vector3d& other);
    Vector3d& operator*=(const double& scalar);
    Vector3d& operator/=(const double& scalar);

    // Exact comparison, component by component.
    bool operator==(const Vector3d& other) const;
    bool operator!=(const Vector3d& other) const;

    double x;
    double y;
    double z;
};
