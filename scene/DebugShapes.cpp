/*
 * Draws single physics shapes for debugging, either as solids or as coloured wireframes. drawShape
 * and drawWireShape switch on the shape type and hand each shape to its own drawer. Each drawer
 * repeats the downcast itself, so a null or mismatched shape draws nothing. Solids push the
 * shape's global pose onto the GL matrix and scale DebugPrimitives' unit pieces. Convex and
 * triangle meshes are read back into a description and drawn as flat triangles, or as batched edge
 * lines for wireframes. Planes have no wireframe and wheels draw nothing.
 */
#include "scene/DebugShapes.h"

#include "platform/physics/NxMeshes.h"
#include "scene/DebugPrimitives.h"
#include "scene/FlatTriangles.h"

#include <GL/gl.h>

#include <limits>
#include <vector>

namespace {

// drawLines reads &ends[0].x as consecutive floats, which holds only while NxVec3 carries no
// padding.
static_assert(sizeof(NxVec3) == 3 * sizeof(float), "line ends are sent as packed floats");

// Each triangle's three edges, in the shape's own coordinates: a shared edge is drawn twice.
// The same lines drawLine would draw one by one, sent in one batch: a course has tens of
// thousands of them.
void drawWireTriangles(NxShape& shape, const MeshTriangles& mesh, const NxVec3& color)
{
    // Six line ends a triangle must fit the signed 32-bit vertex count.
    if (mesh.getCount() > static_cast<NxU32>(std::numeric_limits<GLsizei>::max() / 6))
        return;
    // The reserve is sized from the count. A triangle that getTriangle refuses adds no ends, so
    // the vector can end up holding fewer.
    std::vector<NxVec3> ends;
    ends.reserve(6 * static_cast<size_t>(mesh.getCount()));
    for (NxU32 t = 0; t < mesh.getCount(); ++t) {
        NxVec3 p0, p1, p2;
        if (mesh.getTriangle(t, p0, p1, p2))
            ends.insert(ends.end(), {p0, p1, p1, p2, p2, p0});
    }
    if (ends.empty())
        return;
    // The ends are in the shape's own coordinates, so the shape's global pose goes onto the GL
    // matrix, as it does for the solids.
    const NxMat34 pose = shape.getGlobalPose();
    glPushMatrix();
    setupGlMatrix(pose.t, pose.M);
    drawLines(&ends[0].x, static_cast<int>(ends.size()), color, 2.0f);
    glPopMatrix();
}

bool convexDesc(NxShape* shape, NxConvexMeshDesc& desc)
{
    NxConvexShape* convex = shape ? shape->isConvexMesh() : nullptr;
    // saveToDesc fills the description from the shape's mesh. A null or non-convex shape, or a
    // failed save, returns false, and the caller draws nothing.
    return convex && convex->getConvexMesh().saveToDesc(desc);
}

bool triangleMeshDesc(NxShape* shape, NxTriangleMeshDesc& desc)
{
    NxTriangleMeshShape* mesh = shape ? shape->isTriangleMesh() : nullptr;
    return mesh && mesh->getTriangleMesh().saveToDesc(desc);
}

void pushPose(NxShape& shape)
{
    const NxMat34 pose = shape.getGlobalPose();
    glPushMatrix();
    setupGlMatrix(pose.t, pose.M);
}

} // namespace

void drawWirePlane(NxShape*, const NxVec3&) { }

void drawWireSphereShape(NxShape* shape, const NxVec3& color)
{
    if (NxSphereShape* sphere = shape ? shape->isSphere() : nullptr)
        drawWireSpherePose(sphere->getGlobalPose(), sphere->getRadius(), color);
}

void drawWireBoxShape(NxShape* shape, const NxVec3& color, float width)
{
    if (NxBoxShape* box = shape ? shape->isBox() : nullptr) {
        NxBox world;
        // getWorldOBB gives the box already in world space, so no matrix is pushed here and
        // drawWireBox works from world corners.
        box->getWorldOBB(world);
        drawWireBox(world, color, width);
    }
}

void drawWireCapsuleShape(NxShape* shape, const NxVec3& color)
{
    if (NxCapsuleShape* capsule = shape ? shape->isCapsule() : nullptr)
        drawWireCapsulePose(capsule->getGlobalPose(), capsule->getRadius(), capsule->getHeight(),
                            color);
}

void drawWireConvexShape(NxShape* shape, const NxVec3& color)
{
    NxConvexMeshDesc desc;
    if (convexDesc(shape, desc))
        drawWireTriangles(*shape, MeshTriangles(desc), color);
}

void drawWireMeshShape(NxShape* shape, const NxVec3& color)
{
    NxTriangleMeshDesc desc;
    if (triangleMeshDesc(shape, desc))
        drawWireTriangles(*shape, MeshTriangles(desc), color);
}

void drawPlane(NxShape* shape)
{
    if (!shape || !shape->isPlane())
        return;
    NxMat34 pose = shape->getGlobalPose();
    pose.t.y -= 0.1f;
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glColor4f(0.1f, 0.2f, 0.3f, 1.0f);
    setupGlMatrix(pose.t, pose.M);
    // The y scale of 0 keeps the quad flat in the plane. The x and z scale of 1024 stretch its
    // -1..1 extent to -1024..1024.
    glScalef(1024, 0, 1024);
    renderPlaneQuad();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

void drawSphereShape(NxShape* shape)
{
    NxSphereShape* sphere = shape ? shape->isSphere() : nullptr;
    if (!sphere)
        return;
    const float r = sphere->getRadius();
    pushPose(*shape);
    glScalef(r, r, r);
    drawUnitSphere();
    glPopMatrix();
}

void drawBoxShape(NxShape* shape)
{
    NxBoxShape* box = shape ? shape->isBox() : nullptr;
    if (!box)
        return;
    const NxVec3 half = box->getDimensions();
    pushPose(*shape);
    // getDimensions gives half-extents, which stretch the -1..1 unit cube to the full box.
    glScalef(half.x, half.y, half.z);
    drawUnitCube();
    glPopMatrix();
}

void drawCapsuleShape(NxShape* shape)
{
    NxCapsuleShape* capsule = shape ? shape->isCapsule() : nullptr;
    if (!capsule)
        return;
    pushPose(*shape);
    // The capsule height here is the distance between the sphere centres along local y, the same
    // measure renderCapsulePieces takes.
    renderCapsulePieces(capsule->getRadius(), capsule->getHeight());
    glPopMatrix();
}

void drawWheelShape(NxShape*) { }

void drawConvexShape(NxShape* shape)
{
    NxConvexMeshDesc desc;
    if (!convexDesc(shape, desc))
        return;
    pushPose(*shape);
    renderFlatTriangles(MeshTriangles(desc));
    glPopMatrix();
}

void drawMeshShape(NxShape* shape)
{
    NxTriangleMeshDesc desc;
    if (!triangleMeshDesc(shape, desc))
        return;
    // A triangle mesh described as a height field is lit by GL_LIGHT1 instead of GL_LIGHT0.
    // Afterwards GL_LIGHT0 is enabled whatever its earlier state.
    const bool heightField = desc.heightFieldVerticalAxis != NX_NOT_HEIGHTFIELD;
    pushPose(*shape);
    if (heightField) {
        glDisable(GL_LIGHT0);
        glEnable(GL_LIGHT1);
    }
    renderFlatTriangles(MeshTriangles(desc));
    if (heightField) {
        glDisable(GL_LIGHT1);
        glEnable(GL_LIGHT0);
    }
    glPopMatrix();
}

// Dispatches on the shape type to the wire drawers, and gives boxes a line width of 2.
void drawWireShape(NxShape* shape, const NxVec3& color)
{
    if (!shape)
        return;
    switch (shape->getType()) {
    case NX_SHAPE_PLANE:
        drawWirePlane(shape, color);
        break;
    case NX_SHAPE_SPHERE:
        drawWireSphereShape(shape, color);
        break;
    case NX_SHAPE_BOX:
        drawWireBoxShape(shape, color, 2.0f);
        break;
    case NX_SHAPE_CAPSULE:
        drawWireCapsuleShape(shape, color);
        break;
    case NX_SHAPE_CONVEX:
        drawWireConvexShape(shape, color);
        break;
    case NX_SHAPE_MESH:
        drawWireMeshShape(shape, color);
        break;
    default: // wheels have no wireframe
        break;
    }
}

// Dispatches on the shape type to the solid drawers. Unknown types draw nothing.
void drawShape(NxShape* shape)
{
    if (!shape)
        return;
    switch (shape->getType()) {
    case NX_SHAPE_PLANE:
        drawPlane(shape);
        break;
    case NX_SHAPE_SPHERE:
        drawSphereShape(shape);
        break;
    case NX_SHAPE_BOX:
        drawBoxShape(shape);
        break;
    case NX_SHAPE_CAPSULE:
        drawCapsuleShape(shape);
        break;
    case NX_SHAPE_WHEEL:
        drawWheelShape(shape);
        break;
    case NX_SHAPE_CONVEX:
        drawConvexShape(shape);
        break;
    case NX_SHAPE_MESH:
        drawMeshShape(shape);
        break;
    default:
        break;
    }
}
