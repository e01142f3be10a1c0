#pragma once

// Three doubles: a point or direction in the scene's world frame.
class Vector3d {
public:
    Vector3d() : x(0.0), y(0.0), z(0.0) {}
    Vector3d(double x, double y, double z) : x(x), y(y), z(z) {}

    double x;
    double y;
    double z;
};
