#pragma once

// Debug drawing of an object's own mesh buffers (NxMeshData), in the current GL modelview
// matrix.
#include "platform/physics/NxMeshData.h"

// Column-major: flattens onto y = 0 of the mesh's own coordinates.
extern const float gMeshShadowMatrix[16];

// The whole triangles of the current indices, lit in the current colour; with shadow, again
// flattened by gMeshShadowMatrix in a dark blue, unlit (leaving colour (1, 1, 1, 1) and
// lighting on). Nothing is drawn when a buffer is missing, a count passes its maximum, a
// stride is too small or an index names a vertex past the current vertex count.
void drawMeshData(const NxMeshDataOwner* object, bool shadow);
