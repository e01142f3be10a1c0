#pragma once

// Debug drawing of whole physics actors and their flat shadows, in the current GL modelview
// matrix. A null actor draws nothing.
#include "platform/physics/NxActor.h"

// Column-major shadow matrices acting on world coordinates: straight down onto y = 0, onto
// y = 0 shifted by (+y, 0, -0.2 y), onto z = 0.
extern const float gShadowMatrixY[16];
extern const float gShadowMatrixOblique[16];
extern const float gShadowMatrixZ[16];

// Solid shapes from the last to the first; the selected actor first gets white wireframes.
void drawActor(NxActor* actor, NxActor* selected);
// White wireframes of the shapes, last to first.
void drawWireActor(NxActor* actor);

// The actor's spheres, boxes, capsules and convex meshes flattened by the column-major
// matrix in a dark blue, unlit; leaves colour (1, 1, 1, 1) and lighting on.
void drawActorShadow(NxActor* actor, const float matrix[16]);
void drawActorShadowA(NxActor* actor); // gShadowMatrixY
void drawActorShadowB(NxActor* actor); // gShadowMatrixOblique
void drawActorShadowC(NxActor* actor); // gShadowMatrixZ
