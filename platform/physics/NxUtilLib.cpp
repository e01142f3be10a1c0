/*
 * Implements the geometry helpers in one stateless object shared by every caller of NxGetUtilLib.
 * Box corners are the centre plus or minus each scaled axis, picked by the index bits, and each
 * edge pair differs in exactly one bit.
 */
#include "platform/physics/NxUtilLib.h"

namespace {

class UtilLib : public NxUtilLib {
public:
    bool NxComputeBoxPoints(const NxBox& box, NxVec3* pts) const override
    {
        if (!box.center.isFinite() || !box.extents.isFinite() || !box.rot.isFinite())
            return false;
        NxVec3 ax = box.rot.getColumn(0) * box.extents.x;
        NxVec3 ay = box.rot.getColumn(1) * box.extents.y;
        NxVec3 az = box.rot.getColumn(2) * box.extents.z;
        // Example: corner 5 (binary 101) is centre + ax - ay + az.
        for (int i = 0; i < 8; ++i)
            pts[i] =
                box.center + ((i & 1) ? ax : -ax) + ((i & 2) ? ay : -ay) + ((i & 4) ? az : -az);
        return true;
    }
    const NxU32* NxGetBoxEdges() const override
    {
        static const NxU32 edges[24] = {0, 1, 2, 3, 4, 5, 6, 7,  // along x
                                        0, 2, 1, 3, 4, 6, 5, 7,  // along y
                                        0, 4, 1, 5, 2, 6, 3, 7}; // along z
        return edges;
    }
    void NxComputeTangents(const NxVec3& n, NxVec3& t1, NxVec3& t2) const override
    {
        NxVec3 u = n;
        if (u.normalize() == 0)
            u.set(0, 1, 0);
        // Cross with the world axis least aligned with n.
        NxVec3 a = std::fabs(u.x) < 0.57f
            ? NxVec3(1, 0, 0)
            : (std::fabs(u.y) < 0.57f ? NxVec3(0, 1, 0) : NxVec3(0, 0, 1));
        // When |x| and |y| are both at least 0.57, |z| is at most about 0.59, so the chosen axis
        // is never close to u and t1 stays nonzero.
        t1 = u.cross(a);
        t1.normalize();
        t2 = u.cross(t1);
        t2.normalize();
    }
};

} // namespace

NxUtilLib* NxGetUtilLib()
{
    static UtilLib lib;
    return &lib;
}
