#pragma once

// Draws the physics layer's debug-renderable record in the current GL modelview matrix.
#include "platform/physics/NxDebugRenderable.h"

#include <GL/gl.h>

class PhysicsDebugView {
public:
    // Points, then lines, then triangles, each kind in one draw call with every vertex in its
    // primitive's colour; unlit, line width 1. Every GL attribute is restored afterwards. A
    // kind with a null array, or too many items for a 32-bit vertex count, is left out.
    void renderDebugData(const NxDebugRenderable& data) const;
};

// count vertices from packed float triples and packed RGBA float quadruples, in the mode;
// both client arrays are disabled afterwards. Nothing for a missing array or a count below 1.
void drawColoredArrays(const float* positions, const float* colors, GLenum mode, int count);
