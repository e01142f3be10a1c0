/*
 * Turns the physics layer's debug record into GL vertex arrays: drawItems copies each point, line
 * or triangle into packed position and colour buffers, one colour per vertex taken from its item,
 * and hands them to drawColoredArrays for a single draw call per kind. renderDebugData wraps the
 * three kinds in a saved attribute state.
 */
#include "scene/PhysicsDebugView.h"

#include <limits>
#include <vector>

namespace {

// The word holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; 0xFF8000 gives (1,
// about 0.502, 0), with alpha always 1.
void putColor(std::vector<float>& colors, NxU32 word)
{
    colors.push_back(static_cast<float>(((word >> 16) & 255) / 255.0));
    colors.push_back(static_cast<float>(((word >> 8) & 255) / 255.0));
    colors.push_back(static_cast<float>((word & 255) / 255.0));
    colors.push_back(1.0f);
}

void putPoint(std::vector<float>& positions, const NxVec3& p)
{
    positions.insert(positions.end(), {p.x, p.y, p.z});
}

// Gathers count items of `corners` vertices each and draws them; nothing when the array is
// missing or the vertex count would not fit a GLsizei.
template <class Item, class Corner>
void drawItems(const Item* items, NxU32 count, int corners, GLenum mode, Corner corner)
{
    // The bound keeps count * corners inside an int for glDrawArrays: for triangles, more than
    // 715827882 items are skipped.
    if (count == 0 || !items ||
        count > static_cast<NxU32>(std::numeric_limits<int>::max() / corners))
        return;
    const size_t vertices = static_cast<size_t>(count) * corners;
    std::vector<float> positions;
    std::vector<float> colors;
    positions.reserve(3 * vertices);
    colors.reserve(4 * vertices);
    for (NxU32 i = 0; i < count; ++i)
        for (int k = 0; k < corners; ++k) {
            putPoint(positions, corner(items[i], k));
            // Each corner repeats its item's colour, so a line or triangle comes out in one flat
            // colour.
            putColor(colors, items[i].color);
        }
    drawColoredArrays(positions.data(), colors.data(), mode, static_cast<int>(vertices));
}

} // namespace

void drawColoredArrays(const float* positions, const float* colors, GLenum mode, int count)
{
    if (!positions || !colors || count <= 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glColorPointer(4, GL_FLOAT, 0, colors);
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void PhysicsDebugView::renderDebugData(const NxDebugRenderable& data) const
{
    // Client array state is not part of this push; drawColoredArrays switches those arrays off
    // itself.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glLineWidth(1.0f);
    glColor4f(0.7f, 0.7f, 0.7f, 1.0f);
    glDisable(GL_LIGHTING);
    drawItems(data.getPoints(), data.getNbPoints(), 1, GL_POINTS,
              [](const NxDebugPoint& p, int) { return p.p; });
    drawItems(data.getLines(), data.getNbLines(), 2, GL_LINES,
              [](const NxDebugLine& l, int k) { return k == 0 ? l.p0 : l.p1; });
    drawItems(
        data.getTriangles(), data.getNbTriangles(), 3, GL_TRIANGLES,
        [](const NxDebugTriangle& t, int k) { return k == 0 ? t.p0 : (k == 1 ? t.p1 : t.p2); });
    glPopAttrib();
}
