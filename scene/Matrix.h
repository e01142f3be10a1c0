#pragma once

#include "scene/Vector3d.h"

// A 4 x 4 matrix of doubles stored column-major, exactly as glMultMatrixd and glGetDoublev
// read and write it: m[4 * column + row]; the translation of an affine matrix is m[12..14].
// Points are column vectors, so (A * B) applied to p applies B first, then A.
class Matrix {
public:
    // Identity.
    Matrix();
    Matrix(const Matrix& other) = default;
    // Sixteen values in storage (column-major) order.
    explicit Matrix(const double* values);
    // Values in argument order m0 ... m15: the first four arguments are the first column.
    Matrix(double m0, double m1, double m2, double m3, double m4, double m5, double m6, double m7,
           double m8, double m9, double m10, double m11, double m12, double m13, double m14,
           double m15);

    Matrix& operator=(const Matrix& other) = default;

    void setIdentity();

    // This times other (the order of glMultMatrixd).
    Matrix operator*(const Matrix& other) const;
    Matrix& operator*=(const Matrix& other);

    // Affine transform: the fourth row is ignored and nothing is divided by w.
    Vector3d transformPoint(const Vector3d& point) const;

    // Writes m[12..14] only.
    void setTranslation(double x, double y, double z);
    Vector3d getTranslation() const;

    // Each resets the whole matrix to identity first (any translation is lost). Radians,
    // counter-clockwise looking from the positive axis towards the origin.
    void setRotationX(double angle);
    void setRotationY(double angle);
    void setRotationZ(double angle);

    // Overwrites the three diagonal entries only: a scale matrix when called on an identity.
    void setScale(double sx, double sy, double sz);

    // Prints the title "I'm a Matrix" and the values, one column per line, to standard output.
    void print() const;

    double m[16];
};
