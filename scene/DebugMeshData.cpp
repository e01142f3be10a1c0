/*
 * Draws an object's own mesh buffers, but only after copying and checking its indices.
 * checkedIndices reads each 16- or 32-bit index through the record's stride, keeps whole triangles
 * only, and gives up on the first index out of range. drawMeshData then points GL at the record's
 * positions and normals and draws the resulting 32-bit list once lit. With shadow it draws the
 * list once more, flattened.
 */
#include "scene/DebugMeshData.h"

#include <GL/gl.h>

#include <cstring>
#include <limits>
#include <vector>

// clang-format off
const float gMeshShadowMatrix[16] = {
    1, 0, 0, 0,
    0, 0, 0, 0,
    0, 0, 1, 0,
    0, 0, 0, 1,
};
// clang-format on

namespace {

const NxU32 kVectorBytes = 3 * sizeof(float);

bool strideFits(NxU32 stride, NxU32 elementBytes)
{
    // A stride of 0 means tightly packed, both to GL and to checkedIndices, so it passes. Any
    // other stride shorter than one element would make elements overlap.
    return stride == 0 || stride >= elementBytes;
}

// The indices of the whole triangles, packed into 32 bits; empty when the record is not safe
// to draw.
std::vector<GLuint> checkedIndices(const NxMeshData& data)
{
    std::vector<GLuint> out;
    if (!data.positions || !data.normals || !data.indices || !data.numIndices)
        return out;
    const NxU32 indexCount = *data.numIndices;
    // With no current vertex count given, the maximum bounds the indices instead.
    const NxU32 vertexCount = data.numVertices ? *data.numVertices : data.maxVertices;
    const NxU32 indexBytes = (data.flags & NX_MDF_16_BIT_INDICES) ? 2 : 4;
    if (indexCount > data.maxIndices || vertexCount > data.maxVertices ||
        !strideFits(data.positionStride, kVectorBytes) ||
        !strideFits(data.normalStride, kVectorBytes) || !strideFits(data.indexStride, indexBytes))
        return out;
    // Drops a trailing partial triangle: 8 indices give 6 used, and 2 give 0.
    const NxU32 used = indexCount / 3 * 3;
    // glDrawElements takes a signed GLsizei count, so a count above its maximum is refused rather
    // than cast negative.
    if (used > static_cast<NxU32>(std::numeric_limits<GLsizei>::max()))
        return out;
    const size_t stride = data.indexStride ? data.indexStride : indexBytes;
    const unsigned char* at = static_cast<const unsigned char*>(data.indices);
    out.reserve(used);
    for (NxU32 i = 0; i < used; ++i, at += stride) {
        NxU32 index;
        if (indexBytes == 2) {
            NxU16 shortIndex;
            // memcpy reads through a byte pointer that an odd stride can leave unaligned, where a
            // direct typed load could not.
            std::memcpy(&shortIndex, at, sizeof(shortIndex));
            index = shortIndex;
        } else {
            std::memcpy(&index, at, sizeof(index));
        }
        // One bad index empties the whole result, so nothing of the mesh is drawn rather than a
        // part of it.
        if (index >= vertexCount)
            return {};
        out.push_back(index);
    }
    return out;
}

void drawIndexed(const std::vector<GLuint>& indices)
{
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                   indices.data());
}

} // namespace

void drawMeshData(const NxMeshDataOwner* object, bool shadow)
{
    if (!object)
        return;
    const NxMeshData data = object->getMeshData();
    const std::vector<GLuint> indices = checkedIndices(data);
    if (indices.empty())
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // The record's stride goes straight to GL, where 0 also means tightly packed, matching
    // strideFits.
    glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(data.positionStride), data.positions);
    glNormalPointer(GL_FLOAT, static_cast<GLsizei>(data.normalStride), data.normals);
    drawIndexed(indices);
    if (shadow) {
        glPushMatrix();
        glMultMatrixf(gMeshShadowMatrix);
        glDisable(GL_LIGHTING);
        glColor4f(0.05f, 0.1f, 0.15f, 1.0f);
        drawIndexed(indices);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_LIGHTING);
        glPopMatrix();
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}
