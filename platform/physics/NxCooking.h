#pragma once

#include "platform/physics/NxMeshDesc.h"
#include "platform/physics/NxStream.h"
#include "platform/physics/NxUserAllocator.h"
#include "platform/physics/NxUserOutputStream.h"

// Cooking writes a mesh in the layer's own versioned format into a stream, for
// NxPhysicsSDK::createConvexMesh / createTriangleMesh on the same machine.

// Sets where cooking reports go (null: nowhere). The allocator is accepted and not used.
bool NxInitCooking(NxUserAllocator* allocator = nullptr,
                   NxUserOutputStream* outputStream = nullptr);
void NxCloseCooking();

// With NX_CF_COMPUTE_CONVEX the hull of the points is built; otherwise the given triangles
// are kept. False, with a report, for a refused description or points without volume.
bool NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream);
// False, with a report, for a refused description (counts, strides, NaN, indices out of range).
bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream);
