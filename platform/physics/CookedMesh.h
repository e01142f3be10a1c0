#pragma once

// Private to the layer: the cooked mesh format, written by cooking and read by the SDK.
//
// All values native-endian:
//   dword magic 'HCMK', dword version, dword kind (1 convex, 2 triangle mesh),
//   dword vertex count, dword triangle count, dword flags (1: material indices follow),
//   dword hash of the six dwords before it,
//   vertex count x 3 floats, triangle count x 3 dwords,
//   [triangle count words of material index],
//   dword hash of the payload, dword end mark 'DONE'.
// The hashes let the reader refuse a corrupt or truncated stream before it trusts a count.
#include "platform/physics/NxStream.h"
#include "platform/physics/NxUserOutputStream.h"
#include "platform/physics/NxVec3.h"

#include <vector>

struct CookedMesh {
    enum Kind { CONVEX = 1, TRIANGLES = 2 };

    Kind kind = CONVEX;
    std::vector<NxVec3> points;
    std::vector<NxU32> triangles; // 3 per triangle
    std::vector<NxU16> materials; // one per triangle, or empty

    void write(NxStream& stream) const;
    // False, with a report, when the stream is not a sound cooked mesh of the given kind.
    bool read(const NxStream& stream, Kind expected, NxUserOutputStream* out);
};

// Largest vertex or triangle count the reader accepts.
const NxU32 kMaxCookedCount = 1u << 24;
