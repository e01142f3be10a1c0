#include "platform/physics/NxCooking.h"

// Placeholder until the cooker lands.
bool NxInitCooking(NxUserAllocator*, NxUserOutputStream*) { return true; }
void NxCloseCooking() {}
bool NxCookConvexMesh(const NxConvexMeshDesc&, NxStream&) { return false; }
bool NxCookTriangleMesh(const NxTriangleMeshDesc&, NxStream&) { return false; }
