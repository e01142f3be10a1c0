/*
 * Provides the debug geometry that the shape drawers build on. Vertex tables hold interleaved
 * positions and normals, drawn by drawTable. Line and triangle helpers draw through
 * drawVertexArray with lighting off, then reset colour to white. Circles and ellipses are chains
 * of drawLine segments in a pose's local x-y plane. Wire spheres and capsules are built from such
 * circles by re-ordering the pose's axis vectors with withColumns. Solid pieces come from GLUT's
 * cube and sphere and from the cylinder tables, sized by scaling the GL matrix.
 */
#include "scene/DebugPrimitives.h"

#include "platform/physics/NxUtilLib.h"

#include <GL/glut.h>

#include <cmath>

// clang-format off
const float gPlaneQuad[6 * 6] = {
    -1.0f, 0.0f, -1.0f,   0.0f, 1.0f, 0.0f,
    -1.0f, 0.0f, 1.0f,   0.0f, 1.0f, 0.0f,
    1.0f, 0.0f, 1.0f,   0.0f, 1.0f, 0.0f,
    -1.0f, 0.0f, -1.0f,   0.0f, 1.0f, 0.0f,
    1.0f, 0.0f, 1.0f,   0.0f, 1.0f, 0.0f,
    1.0f, 0.0f, -1.0f,   0.0f, 1.0f, 0.0f,
};

// Rim points every 30 degrees, paired at z = 1 and z = 0. The first pair repeats at the end, so
// the 26-vertex strip (12 angles times 2, plus 2) closes the side.
const float gCylinderSide[26 * 6] = {
    1.0f, 0.0f, 1.0f,   1.0f, 0.0f, 1.0f,
    1.0f, 0.0f, 0.0f,   1.0f, 0.0f, 0.0f,
    0.866025f, 0.5f, 1.0f,   0.866025f, 0.5f, 1.0f,
    0.866025f, 0.5f, 0.0f,   0.866025f, 0.5f, 0.0f,
    0.5f, 0.866025f, 1.0f,   0.5f, 0.866025f, 1.0f,
    0.5f, 0.866025f, 0.0f,   0.5f, 0.866025f, 0.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 0.0f,   0.0f, 1.0f, 0.0f,
    -0.5f, 0.866025f, 1.0f,   -0.5f, 0.866025f, 1.0f,
    -0.5f, 0.866025f, 0.0f,   -0.5f, 0.866025f, 0.0f,
    -0.866025f, 0.5f, 1.0f,   -0.866025f, 0.5f, 1.0f,
    -0.866025f, 0.5f, 0.0f,   -0.866025f, 0.5f, 0.0f,
    -1.0f, 0.0f, 1.0f,   -1.0f, 0.0f, 1.0f,
    -1.0f, 0.0f, 0.0f,   -1.0f, 0.0f, 0.0f,
    -0.866025f, -0.5f, 1.0f,   -0.866025f, -0.5f, 1.0f,
    -0.866025f, -0.5f, 0.0f,   -0.866025f, -0.5f, 0.0f,
    -0.5f, -0.866025f, 1.0f,   -0.5f, -0.866025f, 1.0f,
    -0.5f, -0.866025f, 0.0f,   -0.5f, -0.866025f, 0.0f,
    0.0f, -1.0f, 1.0f,   0.0f, -1.0f, 1.0f,
    0.0f, -1.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.5f, -0.866025f, 1.0f,   0.5f, -0.866025f, 1.0f,
    0.5f, -0.866025f, 0.0f,   0.5f, -0.866025f, 0.0f,
    0.866026f, -0.5f, 1.0f,   0.866026f, -0.5f, 1.0f,
    0.866026f, -0.5f, 0.0f,   0.866026f, -0.5f, 0.0f,
    1.0f, 0.0f, 1.0f,   1.0f, 0.0f, 1.0f,
    1.0f, 0.0f, 0.0f,   1.0f, 0.0f, 0.0f,
};

// The point (0, 1, 1) is the rim at 90 degrees: the fan still covers the whole disc.
const float gCylinderCap1[36 * 6] = {
    0.866026f, -0.5f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.5f, -0.866025f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.5f, -0.866025f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, -1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, -1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    -0.5f, -0.866025f, 1.0f,   0.0f, 1.0f, 1.0f,
    -0.5f, -0.866025f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    -0.866025f, -0.5f, 1.0f,   0.0f, 1.0f, 1.0f,
    -0.866025f, -0.5f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    -1.0f, 0.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    -1.0f, 0.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    -0.866025f, 0.5f, 1.0f,   0.0f, 1.0f, 1.0f,
    -0.866025f, 0.5f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    -0.5f, 0.866025f, 1.0f,   0.0f, 1.0f, 1.0f,
    -0.5f, 0.866025f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.5f, 0.866025f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.5f, 0.866025f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.866025f, 0.5f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.866025f, 0.5f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    1.0f, 0.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    1.0f, 0.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.0f, 1.0f, 1.0f,   0.0f, 1.0f, 1.0f,
    0.866026f, -0.5f, 1.0f,   0.0f, 1.0f, 1.0f,
};

// Twelve triangles fanning from the centre (0, 0, 0) to consecutive rim points 30 degrees apart:
// 36 vertices.
const float gCylinderCap2[36 * 6] = {
    1.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.866025f, 0.5f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.866025f, 0.5f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.5f, 0.866025f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.5f, 0.866025f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 1.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 1.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    -0.5f, 0.866025f, 0.0f,   0.0f, -1.0f, 0.0f,
    -0.5f, 0.866025f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    -0.866025f, 0.5f, 0.0f,   0.0f, -1.0f, 0.0f,
    -0.866025f, 0.5f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    -1.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    -1.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    -0.866025f, -0.5f, 0.0f,   0.0f, -1.0f, 0.0f,
    -0.866025f, -0.5f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    -0.5f, -0.866025f, 0.0f,   0.0f, -1.0f, 0.0f,
    -0.5f, -0.866025f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, -1.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, -1.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.5f, -0.866025f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.5f, -0.866025f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.866026f, -0.5f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.866026f, -0.5f, 0.0f,   0.0f, -1.0f, 0.0f,
    0.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
    1.0f, 0.0f, 0.0f,   0.0f, -1.0f, 0.0f,
};

// clang-format on

namespace {

const float kTwoPi = 6.2831855f;
// Bytes from one vertex to the next in the tables: three position floats, then three normal
// floats.
const int kVertexStride = 6 * sizeof(float);

// Positions only, tightly packed, without normals. The vertex array is disabled again after the
// draw, so no client state stays enabled.
void drawVertexArray(GLenum mode, const float* vertices, int count)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void drawTable(GLenum mode, const float* table, int count)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, kVertexStride, table);
    // The normal pointer starts three floats into the table and shares the 24-byte stride with the
    // positions.
    glNormalPointer(GL_FLOAT, kVertexStride, table + 3);
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

// Copies the pose, then builds its rotation from the three vectors in the given order and sets its
// translation to t. The wire shapes use it to swing a circle's local x-y plane onto another pair
// of the pose's axes.
NxMat34 withColumns(const NxMat34& pose, const NxVec3& c0, const NxVec3& c1, const NxVec3& c2,
                    const NxVec3& t)
{
    NxMat34 p = pose;
    p.M = NxMat33(c0, c1, c2);
    p.t = t;
    return p;
}

} // namespace

void setupGlMatrix(const NxVec3& position, const NxMat33& rotation)
{
    float m[16];
    // The pose is written as a column-major 4x4, the layout glMultMatrixf reads.
    NxMat34(rotation, position).getColumnMajor44(m);
    glMultMatrixf(m);
}

void drawLines(const float* ends, int count, const NxVec3& color, float width)
{
    glDisable(GL_LIGHTING);
    glLineWidth(width);
    glColor4f(color.x, color.y, color.z, 1.0f);
    drawVertexArray(GL_LINES, ends, count);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
}

void drawLine(const NxVec3& p0, const NxVec3& p1, const NxVec3& color, float width)
{
    const float vertices[6] = {p0.x, p0.y, p0.z, p1.x, p1.y, p1.z};
    drawLines(vertices, 2, color, width);
}

void drawTriangle(const NxVec3& p0, const NxVec3& p1, const NxVec3& p2, const NxVec3& color)
{
    glDisable(GL_LIGHTING);
    glColor4f(color.x, color.y, color.z, 1.0f);
    const float vertices[9] = {p0.x, p0.y, p0.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z};
    drawVertexArray(GL_TRIANGLES, vertices, 3);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
}

void drawEllipse(NxU32 segments, const NxMat34& pose, const NxVec3& color, float radiusX,
                 float radiusY, bool half)
{
    if (segments == 0)
        return;
    // With 20 segments the step is 2π / 20, or 18 degrees. A half circle draws 10 segments,
    // covering angles 0 to 180 degrees.
    const float step = kTwoPi / segments;
    const NxU32 count = half ? segments / 2 : segments;
    for (NxU32 i = 0; i < count; ++i) {
        // The last segment of a full circle wraps j back to 0, so the circle ends exactly on its
        // first point instead of on sin and cos of 2π.
        NxU32 j = i + 1;
        if (j == segments)
            j = 0;
        const float a0 = i * step;
        const float a1 = j * step;
        // Angle 0 lies on local +y (sin 0 = 0, cos 0 = 1), and angles grow towards local +x.
        // Multiplying by the pose carries the local point into the drawing frame.
        const NxVec3 p0 = pose * NxVec3(radiusX * std::sin(a0), radiusY * std::cos(a0), 0);
        const NxVec3 p1 = pose * NxVec3(radiusX * std::sin(a1), radiusY * std::cos(a1), 0);
        drawLine(p0, p1, color, 2.0f);
    }
}

void drawCircle(NxU32 segments, const NxMat34& pose, const NxVec3& color, float radius, bool half)
{
    drawEllipse(segments, pose, color, radius, radius, half);
}

void drawArrow(const NxVec3& p0, const NxVec3& p1, const NxVec3& color)
{
    const NxVec3 d = p1 - p0;
    NxVec3 t1, t2;
    // The two tangents are perpendicular to the shaft and give the four directions for the
    // arrowhead spokes.
    NxGetUtilLib()->NxComputeTangents(d, t1, t2);
    NxVec3 dn = d;
    dn.normalize();
    // The arrowhead's base sits 0.15 back from the tip along the normalised direction. The four
    // head points spread 0.15 from it along plus and minus each tangent.
    const NxVec3 base = p1 - dn * 0.15f;
    const NxVec3 head[4] = {base + t1 * 0.15f, base - t1 * 0.15f, base + t2 * 0.15f,
                            base - t2 * 0.15f};
    float vertices[30];
    // Five line pairs: the shaft, then one line from the tip to each of the four head points.
    const NxVec3 ends[10] = {p0, p1, p1, head[0], p1, head[1], p1, head[2], p1, head[3]};
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k < 3; ++k)
            vertices[3 * i + k] = ends[i][k];
    glDisable(GL_LIGHTING);
    glLineWidth(3.0f);
    glColor4f(color.x, color.y, color.z, 1.0f);
    drawVertexArray(GL_LINES, vertices, 10);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void drawWireSpherePose(const NxMat34& pose, float radius, const NxVec3& color)
{
    const NxVec3 c0 = pose.M.getColumn(0), c1 = pose.M.getColumn(1), c2 = pose.M.getColumn(2);
    // The first circle lies in the pose's own local x-y plane. The two re-ordered poses cycle the
    // axis vectors, so the other two circles lie in the planes of the remaining axis pairs.
    drawCircle(20, pose, color, radius, false);
    drawCircle(20, withColumns(pose, c1, c2, c0, pose.t), color, radius, false);
    drawCircle(20, withColumns(pose, c2, c0, c1, pose.t), color, radius, false);
}

void drawWireSphere(const NxVec3& centre, float radius, const NxVec3& color)
{
    NxMat34 pose;
    pose.t = centre;
    drawWireSpherePose(pose, radius, color);
}

void drawWireBox(const NxBox& box, const NxVec3& color, float width)
{
    NxVec3 corners[8];
    if (!NxGetUtilLib()->NxComputeBoxPoints(box, corners))
        return;
    const NxU32* edges = NxGetUtilLib()->NxGetBoxEdges();
    if (!edges)
        return;
    // NxGetBoxEdges gives 12 edges as 24 corner indices, read in pairs. A pair that names a corner
    // past 7 is skipped.
    for (int i = 0; i < 24; i += 2) {
        if (edges[i] >= 8 || edges[i + 1] >= 8)
            continue;
        drawLine(corners[edges[i]], corners[edges[i + 1]], color, width);
    }
}

void drawWireCapsulePose(const NxMat34& pose, float radius, float height, const NxVec3& color)
{
    const NxVec3 c0 = pose.M.getColumn(0), c1 = pose.M.getColumn(1), c2 = pose.M.getColumn(2);
    // The sphere centres lie height / 2 down and up the pose's second axis vector.
    const NxVec3 p0 = pose.t - c1 * (height * 0.5f);
    const NxVec3 p1 = pose.t + c1 * (height * 0.5f);
    // Four side lines run between the sphere centres, offset one radius along plus and minus the
    // first and third axis vectors.
    drawLine(p0 + c0 * radius, p1 + c0 * radius, color, 2.0f);
    drawLine(p0 - c0 * radius, p1 - c0 * radius, color, 2.0f);
    drawLine(p0 + c2 * radius, p1 + c2 * radius, color, 2.0f);
    drawLine(p0 - c2 * radius, p1 - c2 * radius, color, 2.0f);
    // Half circles close the ends outwards; full circles ring them.
    drawCircle(20, withColumns(pose, -c1, -c0, c2, p0), color, radius, true);
    drawCircle(20, withColumns(pose, c1, -c0, c2, p1), color, radius, true);
    drawCircle(20, withColumns(pose, -c1, c2, c0, p0), color, radius, true);
    drawCircle(20, withColumns(pose, c1, c2, c0, p1), color, radius, true);
    drawCircle(20, withColumns(pose, c2, c0, c1, p0), color, radius, false);
    drawCircle(20, withColumns(pose, c2, c0, c1, p1), color, radius, false);
}

void drawWireCapsule(const NxCapsule& capsule, const NxVec3& color)
{
    const NxVec3 d = capsule.p0 - capsule.p1;
    const float height = d.magnitude();
    NxMat34 pose;
    pose.t = (capsule.p0 + capsule.p1) * 0.5f;
    // Coincident end points give a height of 0. The division is then skipped, and only the centre
    // and the default rotation are used.
    if (height != 0) {
        const NxVec3 axis = d / height;
        NxVec3 right, up;
        computeBasis(axis, right, up);
        // The capsule axis becomes the pose's second vector, which is the one drawWireCapsulePose
        // places the sphere centres along.
        pose.M = NxMat33(right, axis, up);
    }
    drawWireCapsulePose(pose, capsule.radius, height, color);
}

void renderCapsulePieces(float radius, float height)
{
    glPushMatrix();
    // Two unit spheres are scaled by the radius and centred at +height / 2 and -height / 2.
    glTranslatef(0, height * 0.5f, 0);
    glScalef(radius, radius, radius);
    drawUnitSphere();
    glPopMatrix();
    glPushMatrix();
    glTranslatef(0, -height * 0.5f, 0);
    glScalef(radius, radius, radius);
    drawUnitSphere();
    glPopMatrix();
    // The rotation turns the table's z axis into -y: the side runs from +h/2 down to -h/2.
    glPushMatrix();
    glTranslatef(0, height * 0.5f, 0);
    // The scale is applied after the rotation: the table's z length of 1 becomes y and is scaled
    // by height, and its radius-1 rim is scaled to the radius in x and z.
    glScalef(radius, height, radius);
    glRotatef(90, 1, 0, 0);
    renderCylinder();
    glPopMatrix();
}

void drawCapsule(const NxVec3& color, float radius, float height)
{
    glColor4f(color.x, color.y, color.z, 1.0f);
    renderCapsulePieces(radius, height);
}

void computeBasis(const NxVec3& direction, NxVec3& right, NxVec3& up)
{
    // For a near-vertical direction, the cross product with world up would be near zero, so +x is
    // taken as right. For example, direction (0, 1, 0) gives up = (0, 1, 0) × (1, 0, 0) = (0, 0,
    // -1).
    if (std::fabs(direction.y) > 0.9999f) {
        right.set(1, 0, 0);
    } else {
        // For example, direction (1, 0, 0) gives right = (0, 1, 0) × (1, 0, 0) = (0, 0, -1) and up
        // = (1, 0, 0) × (0, 0, -1) = (0, 1, 0).
        right = NxVec3(0, 1, 0).cross(direction);
        right.normalize();
    }
    up = direction.cross(right);
}

void renderPlaneQuad()
{
    drawTable(GL_TRIANGLES, gPlaneQuad, 6);
}

void renderCylinder()
{
    // The side is drawn as one strip, then each cap as 12 separate triangles.
    drawTable(GL_TRIANGLE_STRIP, gCylinderSide, 26);
    drawTable(GL_TRIANGLES, gCylinderCap1, 36);
    drawTable(GL_TRIANGLES, gCylinderCap2, 36);
}

void drawUnitCube()
{
    // glutSolidCube takes the edge length, so callers scale by the half-extents to get a box.
    glutSolidCube(2.0);
}

void drawUnitSphere()
{
    glutSolidSphere(1.0, 12, 12);
}
