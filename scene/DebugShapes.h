#pragma once

// Wireframe and solid debug drawing of a physics shape at its global pose, in the current GL
// modelview matrix. A null shape, or a shape not of the routine's type, draws nothing. Mesh
// shapes are read through their mesh's description (never through the shape's user data).
#include "platform/physics/NxShapes.h"

// Wireframes, lines of width 2 in the colour (lighting back on, colour white afterwards).
void drawWirePlane(NxShape* shape, const NxVec3& color); // draws nothing
void drawWireSphereShape(NxShape* shape, const NxVec3& color);
void drawWireBoxShape(NxShape* shape, const NxVec3& color, float width);
void drawWireCapsuleShape(NxShape* shape, const NxVec3& color);
void drawWireConvexShape(NxShape* shape, const NxVec3& color);
void drawWireMeshShape(NxShape* shape, const NxVec3& color);

// Solids in the current colour and lighting (the plane sets its own and leaves white).
void drawPlane(NxShape* shape);
void drawSphereShape(NxShape* shape);
void drawBoxShape(NxShape* shape);
void drawCapsuleShape(NxShape* shape);
void drawWheelShape(NxShape* shape); // draws nothing
void drawConvexShape(NxShape* shape);
// A height-field mesh is lit by light 1 instead of light 0.
void drawMeshShape(NxShape* shape);

// By the shape's type; planes and wheels have no wireframe, unknown types draw nothing.
void drawWireShape(NxShape* shape, const NxVec3& color);
void drawShape(NxShape* shape);
