#pragma once

#include "platform/physics/NxMat33.h"

// A pose: rotation M and translation t; pose * v = M v + t. Identity after construction.
class NxMat34 {
public:
    NxMat33 M;
    NxVec3 t;

    NxMat34() { }
    NxMat34(const NxMat33& rot, const NxVec3& trans) : M(rot), t(trans) { }

    void id()
    {
        M.id();
        t.zero();
    }
    bool isFinite() const { return M.isFinite() && t.isFinite(); }

    NxVec3 operator*(const NxVec3& v) const { return M * v + t; }
    void multiply(const NxVec3& src, NxVec3& dst) const { dst = *this * src; }
    // Inverse of a rotation-and-translation pose applied to v.
    NxVec3 multiplyByInverseRT(const NxVec3& v) const { return M.multiplyByTranspose(v - t); }
    void multiplyByInverseRT(const NxVec3& src, NxVec3& dst) const
    {
        dst = multiplyByInverseRT(src);
    }

    NxMat34 operator*(const NxMat34& b) const { return NxMat34(M * b.M, M * b.t + t); }
    void multiply(const NxMat34& a, const NxMat34& b) { *this = a * b; }

    // Inverse of a rotation-and-translation pose.
    bool getInverseRT(NxMat34& dst) const
    {
        NxMat33 rt = M.getTransposed();
        dst = NxMat34(rt, rt * (-t));
        return true;
    }
    // General inverse; false when the rotation part is singular.
    bool getInverse(NxMat34& dst) const
    {
        NxMat33 inv;
        if (!M.getInverse(inv))
            return false;
        dst = NxMat34(inv, inv * (-t));
        return true;
    }

    // 16 values column-major as OpenGL takes them: elements 4c + r = M[r][c], 12-14 = t.
    void getColumnMajor44(NxReal out[16]) const
    {
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r)
                out[4 * c + r] = M.m[r][c];
            out[4 * c + 3] = 0;
        }
        out[12] = t.x;
        out[13] = t.y;
        out[14] = t.z;
        out[15] = 1;
    }
    void setColumnMajor44(const NxReal in[16])
    {
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                M.m[r][c] = in[4 * c + r];
        t.set(in[12], in[13], in[14]);
    }
};
