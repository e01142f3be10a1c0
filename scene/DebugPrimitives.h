#pragma once

// Debug drawing primitives for the physics shapes: lines, circles, arrows and wire shapes in
// the current GL modelview matrix, each drawn from a client-side vertex array. A colour is
// red, green and blue in 0 to 1 (alpha 1). The game itself never calls them.
#include "platform/physics/NxBox.h"
#include "platform/physics/NxCapsule.h"
#include "platform/physics/NxMat34.h"

// Vertex tables of 6 floats per vertex (position, normal), stride 24 bytes.
extern const float gPlaneQuad[6 * 6];     // two triangles of the square -1..1 in y = 0
extern const float gCylinderSide[26 * 6]; // strip of the radius-1 cylinder, z from 0 to 1
extern const float gCylinderCap1[36 * 6]; // the disc at z = 1
extern const float gCylinderCap2[36 * 6]; // the disc at z = 0

// Multiplies the current GL matrix by the pose (position, rotation).
void setupGlMatrix(const NxVec3& position, const NxMat33& rotation);

// Lighting off while drawing; leave colour (1, 1, 1, 1) and lighting on. drawLine also sets
// the line width.
void drawLine(const NxVec3& p0, const NxVec3& p1, const NxVec3& color, float width);
// count line ends from packed float triples, drawn as drawLine draws one line.
void drawLines(const float* ends, int count, const NxVec3& color, float width);
void drawTriangle(const NxVec3& p0, const NxVec3& p1, const NxVec3& p2, const NxVec3& color);

// Lines of width 2 around the pose's local x-y plane, angle 0 on local +y growing towards +x;
// a half circle draws segments / 2 of them. Nothing with 0 segments.
void drawCircle(NxU32 segments, const NxMat34& pose, const NxVec3& color, float radius, bool half);
void drawEllipse(NxU32 segments, const NxMat34& pose, const NxVec3& color, float radiusX,
                 float radiusY, bool half);

// Shaft and four head lines of width 3; leaves lighting off and colour (1, 1, 1, 1).
void drawArrow(const NxVec3& p0, const NxVec3& p1, const NxVec3& color);
// Three 20-segment circles in the world's coordinate planes, or the pose's.
void drawWireSphere(const NxVec3& centre, float radius, const NxVec3& color);
void drawWireSpherePose(const NxMat34& pose, float radius, const NxVec3& color);
// The 12 edges; nothing when the box has no corners (a value that is not finite).
void drawWireBox(const NxBox& box, const NxVec3& color, float width);
void drawWireCapsule(const NxCapsule& capsule, const NxVec3& color);
// The wireframe of a capsule of the radius whose sphere centres lie (height / 2) along the
// pose's -y and +y axes.
void drawWireCapsulePose(const NxMat34& pose, float radius, float height, const NxVec3& color);
// Solid capsule along the current y axis; sets the colour and leaves it.
void drawCapsule(const NxVec3& color, float radius, float height);
// The three solid pieces of drawCapsule in the current colour.
void renderCapsulePieces(float radius, float height);

// Two vectors perpendicular to the direction (not normalised when it is 0).
void computeBasis(const NxVec3& direction, NxVec3& right, NxVec3& up);

void renderPlaneQuad();
void renderCylinder();
void drawUnitCube();   // -1 to 1
void drawUnitSphere(); // radius 1, 12 slices, 12 stacks
