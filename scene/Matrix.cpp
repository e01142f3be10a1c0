/*
 * Implements the column-major 4 x 4 matrix. The product, transformPoint and the translation
 * accessors all index m as 4 * column + row. The rotation setters rebuild the whole matrix from
 * identity, while setTranslation and setScale patch only their own entries. So a combined
 * transform is built by multiplying separate matrices, not by chaining setters on one.
 */
#include "scene/Matrix.h"

#include <cmath>
#include <cstdio>

Matrix::Matrix()
{
    setIdentity();
}

Matrix::Matrix(const double* values)
{
    // values must point at no fewer than sixteen doubles.
    for (int i = 0; i < 16; ++i)
        m[i] = values[i];
}

Matrix::Matrix(double m0, double m1, double m2, double m3, double m4, double m5, double m6,
               double m7, double m8, double m9, double m10, double m11, double m12, double m13,
               double m14, double m15) :
    m {m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15}
{
}

void Matrix::setIdentity()
{
    for (double& value : m)
        value = 0.0;
    m[0] = m[5] = m[10] = m[15] = 1.0;
}

Matrix Matrix::operator*(const Matrix& other) const
{
    Matrix result;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // Row r of this times column c of other; for example, with this translating by (1, 0,
            // 0) and other the identity, result.m[12] = m[12] * 1 = 1.
            result.m[4 * c + r] = m[r] * other.m[4 * c] + m[4 + r] * other.m[4 * c + 1] +
                m[8 + r] * other.m[4 * c + 2] + m[12 + r] * other.m[4 * c + 3];
        }
    }
    return result;
}

// The product is finished before it is assigned, so m *= m squares m.
Matrix& Matrix::operator*=(const Matrix& other)
{
    *this = *this * other;
    return *this;
}

Vector3d Matrix::transformPoint(const Vector3d& p) const
{
    // Adds the translation as if w were 1.
    return Vector3d(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                    m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                    m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

void Matrix::setTranslation(double x, double y, double z)
{
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

Vector3d Matrix::getTranslation() const
{
    return Vector3d(m[12], m[13], m[14]);
}

void Matrix::setRotationX(double angle)
{
    setIdentity();
    m[5] = std::cos(angle);
    // With angle pi / 2, the point (0, 1, 0) goes to (0, 0, 1).
    m[9] = -std::sin(angle);
    m[6] = std::sin(angle);
    m[10] = std::cos(angle);
}

void Matrix::setRotationY(double angle)
{
    setIdentity();
    m[0] = std::cos(angle);
    m[8] = std::sin(angle);
    m[2] = -std::sin(angle);
    m[10] = std::cos(angle);
}

void Matrix::setRotationZ(double angle)
{
    setIdentity();
    m[0] = std::cos(angle);
    m[4] = -std::sin(angle);
    m[1] = std::sin(angle);
    m[5] = std::cos(angle);
}

void Matrix::setScale(double sx, double sy, double sz)
{
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
}

void Matrix::print() const
{
    char text[1024];
    // Very large values are cut off at 1024 characters rather than written past the buffer.
    std::snprintf(text, sizeof text,
                  "%.2f, %.2f, %.2f, %.2f\n %.2f, %.2f, %.2f, %.2f\n %.2f, %.2f, %.2f, %.2f\n"
                  " %.2f, %.2f, %.2f, %.2f\n",
                  m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12],
                  m[13], m[14], m[15]);
    std::printf("I'm a Matrix\n%s", text);
}
