/*
 * Holds a 3 x 3 matrix, mostly used as a rotation, and converts it to and from quaternions, flat
 * 9-value arrays and single-axis rotations, with products by vectors and other matrices. Each
 * constructor fills all nine entries: identity, a quaternion's rotation, or three given columns.
 * fromQuat and toQuat are the bridge to NxQuat, and multiplyByTranspose gives the inverse rotation
 * cheaply. getInverse covers general matrices through the determinant.
 */
#pragma once

#include "platform/physics/NxQuat.h"

// 3 x 3 rotation (or general) matrix stored row by row; m[r][c] is row r, column c.
// The columns of a rotation are the rotated frame's x, y and z axes. Identity after construction.
class NxMat33 {
public:
    NxReal m[3][3];

    NxMat33() { id(); }
    explicit NxMat33(const NxQuat& q) { fromQuat(q); }
    // Each vector becomes a column, so passing the rotated frame's x, y and z axes builds the
    // rotation that carries the unit axes onto them.
    NxMat33(const NxVec3& col0, const NxVec3& col1, const NxVec3& col2)
    {
        setColumn(0, col0);
        setColumn(1, col1);
        setColumn(2, col2);
    }

    NxReal& operator()(int r, int c) { return m[r][c]; }
    NxReal operator()(int r, int c) const { return m[r][c]; }

    void id()
    {
        // Zeroing first clears the off-diagonal entries before the diagonal is set to 1.
        zero();
        m[0][0] = m[1][1] = m[2][2] = 1;
    }
    void zero()
    {
        for (auto& row : m)
            row[0] = row[1] = row[2] = 0;
    }
    bool isIdentity() const
    {
        // Exact comparison with no tolerance: rotX(0) passes, but a product of rotations that
        // should cancel may fail on rounding.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (m[r][c] != (r == c ? 1.0f : 0.0f))
                    return false;
        return true;
    }
    bool isFinite() const
    {
        for (const auto& row : m)
            for (NxReal v : row)
                if (!std::isfinite(v))
                    return false;
        return true;
    }

    NxVec3 getRow(int r) const { return NxVec3(m[r][0], m[r][1], m[r][2]); }
    NxVec3 getColumn(int c) const { return NxVec3(m[0][c], m[1][c], m[2][c]); }
    void getRow(int r, NxVec3& v) const { v = getRow(r); }
    void getColumn(int c, NxVec3& v) const { v = getColumn(c); }
    void setRow(int r, const NxVec3& v)
    {
        m[r][0] = v.x;
        m[r][1] = v.y;
        m[r][2] = v.z;
    }
    void setColumn(int c, const NxVec3& v)
    {
        m[0][c] = v.x;
        m[1][c] = v.y;
        m[2][c] = v.z;
    }

    void getRowMajor(NxReal out[9]) const
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out[r * 3 + c] = m[r][c];
    }
    // Entry (r, c) goes to c * 3 + r, so m[0][1] lands in out[3] and m[1][0] in out[1].
    void getColumnMajor(NxReal out[9]) const
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out[c * 3 + r] = m[r][c];
    }
    void setRowMajor(const NxReal in[9])
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m[r][c] = in[r * 3 + c];
    }
    void setColumnMajor(const NxReal in[9])
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m[r][c] = in[c * 3 + r];
    }

    // Rotations about one axis, angle in radians.
    void rotX(NxReal a)
    {
        // Right-handed: rotX(pi/2) gives c = 0 and s = 1, carrying y (0,1,0) to (0,0,1), that is,
        // y onto z.
        id();
        NxReal c = std::cos(a), s = std::sin(a);
        m[1][1] = c;
        m[1][2] = -s;
        m[2][1] = s;
        m[2][2] = c;
    }
    void rotY(NxReal a)
    {
        id();
        NxReal c = std::cos(a), s = std::sin(a);
        m[0][0] = c;
        m[0][2] = s;
        m[2][0] = -s;
        m[2][2] = c;
    }
    void rotZ(NxReal a)
    {
        id();
        NxReal c = std::cos(a), s = std::sin(a);
        m[0][0] = c;
        m[0][1] = -s;
        m[1][0] = s;
        m[1][1] = c;
    }

    void fromQuat(const NxQuat& q)
    {
        // Assumes a unit quaternion; nothing here normalizes q, so a longer one yields a scaled,
        // non-orthonormal matrix. The identity quaternion (x, y, z all 0, w 1) gives the identity.
        NxReal xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        NxReal xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        NxReal wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        m[0][0] = 1 - 2 * (yy + zz);
        m[0][1] = 2 * (xy - wz);
        m[0][2] = 2 * (xz + wy);
        m[1][0] = 2 * (xy + wz);
        m[1][1] = 1 - 2 * (xx + zz);
        m[1][2] = 2 * (yz - wx);
        m[2][0] = 2 * (xz - wy);
        m[2][1] = 2 * (yz + wx);
        m[2][2] = 1 - 2 * (xx + yy);
    }
    // The quaternion of a rotation matrix.
    void toQuat(NxQuat& q) const
    {
        // With a positive trace, s is 4w and cannot be near zero. Otherwise the branch with the
        // largest diagonal entry keeps s away from zero. Example: a half turn about x has diagonal
        // (1, -1, -1) and trace -1, so the second branch runs with s = sqrt(4) * 2 = 4, giving x =
        // 1 and w = y = z = 0.
        NxReal tr = m[0][0] + m[1][1] + m[2][2];
        if (tr > 0) {
            NxReal s = std::sqrt(tr + 1.0f) * 2;
            q.w = 0.25f * s;
            q.x = (m[2][1] - m[1][2]) / s;
            q.y = (m[0][2] - m[2][0]) / s;
            q.z = (m[1][0] - m[0][1]) / s;
        } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
            NxReal s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
            q.w = (m[2][1] - m[1][2]) / s;
            q.x = 0.25f * s;
            q.y = (m[0][1] + m[1][0]) / s;
            q.z = (m[0][2] + m[2][0]) / s;
        } else if (m[1][1] > m[2][2]) {
            NxReal s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
            q.w = (m[0][2] - m[2][0]) / s;
            q.x = (m[0][1] + m[1][0]) / s;
            q.y = 0.25f * s;
            q.z = (m[1][2] + m[2][1]) / s;
        } else {
            NxReal s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
            q.w = (m[1][0] - m[0][1]) / s;
            q.x = (m[0][2] + m[2][0]) / s;
            q.y = (m[1][2] + m[2][1]) / s;
            q.z = 0.25f * s;
        }
        // Removes the length drift that a slightly non-orthonormal matrix leaves in the result.
        q.normalize();
    }
    NxQuat toQuat() const
    {
        NxQuat q;
        toQuat(q);
        return q;
    }

    NxVec3 operator*(const NxVec3& v) const
    {
        return NxVec3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                      m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                      m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
    }
    // Transpose times v: the inverse rotation of v for a rotation matrix.
    NxVec3 multiplyByTranspose(const NxVec3& v) const
    {
        return NxVec3(m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
                      m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                      m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z);
    }
    void multiply(const NxVec3& src, NxVec3& dst) const { dst = *this * src; }
    // Product this * b; applied to a vector, b acts first.
    NxMat33 operator*(const NxMat33& b) const
    {
        NxMat33 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
        return r;
    }
    NxMat33 getTransposed() const
    {
        NxMat33 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[j][i];
        return r;
    }
    // Goes through a copy because swapping in place with the same loop would overwrite entries
    // before they are read.
    void setTransposed() { *this = getTransposed(); }
    NxReal determinant() const
    {
        // Cofactor expansion along row 0; 1 for a rotation, -1 when it also mirrors.
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
            m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
            m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    }
    // General inverse; false (and dst untouched) when the matrix is singular.
    bool getInverse(NxMat33& dst) const
    {
        NxReal d = determinant();
        // Only an exact zero is refused; a nearly singular matrix passes and yields very large
        // entries.
        if (d == 0)
            return false;
        NxReal inv = 1.0f / d;
        NxMat33 r;
        // Each entry is the adjugate's entry times 1/d.
        r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
        r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
        r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
        r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
        r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
        r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
        r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
        r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
        r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
        // r is built apart so dst may be *this itself.
        dst = r;
        return true;
    }
};
