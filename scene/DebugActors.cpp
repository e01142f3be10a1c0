/*
 * Draws whole physics actors shape by shape through the DebugShapes drawers. drawActor sends each
 * shape to drawShape, and for the selected actor first to drawWireShape in white. The shadow
 * functions multiply one of three flattening matrices onto the modelview, then draw the solid
 * shapes again in one dark colour with lighting off.
 */
#include "scene/DebugActors.h"

#include "scene/DebugShapes.h"

#include <GL/gl.h>

// clang-format off
const float gShadowMatrixY[16] = {
    1, 0, 0, 0,
    0, 0, 0, 0,
    0, 0, 1, 0,
    0, 0, 0, 1,
};
const float gShadowMatrixOblique[16] = {
    1, 0, 0, 0,
    1, 0, -0.2f, 0,
    0, 0, 1, 0,
    0, 0, 0, 1,
};
const float gShadowMatrixZ[16] = {
    1, 0, 0, 0,
    0, 1, 0, 0,
    0, 0, 0, 0,
    0, 0, 0, 1,
};
// clang-format on

namespace {

const NxVec3 kWhite(1, 1, 1);

} // namespace

void drawActor(NxActor* actor, NxActor* selected)
{
    if (!actor)
        return;
    // getShapes yields getNbShapes pointers. The countdown `i-- > 0` tests before it decrements,
    // so an actor with no shapes runs no pass and the unsigned counter never wraps.
    NxShape* const* shapes = actor->getShapes();
    // Only the actor whose pointer equals selected gets the wireframe pass; a null selected
    // matches no actor, since null actors return above.
    if (actor == selected)
        for (NxU32 i = actor->getNbShapes(); i-- > 0;)
            drawWireShape(shapes[i], kWhite);
    for (NxU32 i = actor->getNbShapes(); i-- > 0;)
        drawShape(shapes[i]);
}

void drawWireActor(NxActor* actor)
{
    if (!actor)
        return;
    NxShape* const* shapes = actor->getShapes();
    for (NxU32 i = actor->getNbShapes(); i-- > 0;)
        drawWireShape(shapes[i], kWhite);
}

void drawActorShadow(NxActor* actor, const float matrix[16])
{
    if (!actor || !matrix)
        return;
    // The push and pop bracket the matrix multiplication, so the caller's modelview matrix comes
    // back unchanged after the flattened draw.
    glPushMatrix();
    glMultMatrixf(matrix);
    glDisable(GL_LIGHTING);
    glColor4f(0.05f, 0.1f, 0.15f, 1.0f);
    NxShape* const* shapes = actor->getShapes();
    // Shapes of other types fall to the default case and add nothing, so an actor made only of
    // them draws no shadow at all.
    for (NxU32 i = actor->getNbShapes(); i-- > 0;) {
        // Planes, wheels and triangle meshes cast no shadow.
        switch (shapes[i]->getType()) {
        case NX_SHAPE_SPHERE:
            drawSphereShape(shapes[i]);
            break;
        case NX_SHAPE_BOX:
            drawBoxShape(shapes[i]);
            break;
        case NX_SHAPE_CAPSULE:
            drawCapsuleShape(shapes[i]);
            break;
        case NX_SHAPE_CONVEX:
            drawConvexShape(shapes[i]);
            break;
        default:
            break;
        }
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

void drawActorShadowA(NxActor* actor)
{
    drawActorShadow(actor, gShadowMatrixY);
}

void drawActorShadowB(NxActor* actor)
{
    drawActorShadow(actor, gShadowMatrixOblique);
}

void drawActorShadowC(NxActor* actor)
{
    drawActorShadow(actor, gShadowMatrixZ);
}
