/*
 * Converts vectors, 3x3 matrices, rigid transforms and quaternions between the layer's Nx types
 * and Bullet's by copying components, each toBt/toNx pair being inverses; the transform overloads
 * combine the matrix and vector ones.
 */
#pragma once

// Private to the layer: conversions between our maths types and Bullet's.
#include "platform/physics/NxMat34.h"

#include <LinearMath/btTransform.h>

inline btVector3 toBt(const NxVec3& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline NxVec3 toNx(const btVector3& v)
{
    return NxVec3(v.x(), v.y(), v.z());
}

inline btMatrix3x3 toBt(const NxMat33& m)
{
    // Both types index row then column, so m[r][c] goes to row r, column c with no transpose.
    return btMatrix3x3(m.m[0][0], m.m[0][1], m.m[0][2], m.m[1][0], m.m[1][1], m.m[1][2], m.m[2][0],
                       m.m[2][1], m.m[2][2]);
}
inline NxMat33 toNx(const btMatrix3x3& b)
{
    NxMat33 m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[r][c] = b[r][c];
    return m;
}

inline btTransform toBt(const NxMat34& p)
{
    return btTransform(toBt(p.M), toBt(p.t));
}
inline NxMat34 toNx(const btTransform& t)
{
    return NxMat34(toNx(t.getBasis()), toNx(t.getOrigin()));
}

inline btQuaternion toBt(const NxQuat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline NxQuat toNx(const btQuaternion& q)
{
    return NxQuat(q.x(), q.y(), q.z(), q.w());
}

// Rotation with orthonormal columns rebuilt from a possibly drifted matrix.
inline btMatrix3x3 orthonormalized(const btMatrix3x3& m)
{
    btQuaternion q;
    m.getRotation(q);
    q.normalize();
    return btMatrix3x3(q);
}
