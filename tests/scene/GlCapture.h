#pragma once

// What the debug drawing sends to GL, caught through feedback mode, and the GL state it
// leaves: for the debug-drawing tests on a real Mesa context.
#include "platform/physics/NxVec3.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace glcapture {

constexpr int kWindowSize = 128;

// An orthographic view of the box -halfView..halfView on every axis, identity modelview, no
// lighting, culling or depth test, white colour, black cleared window.
inline void resetView(double halfView = 10.0)
{
    glViewport(0, 0, kWindowSize, kWindowSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-halfView, halfView, -halfView, halfView, -halfView, halfView);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT1);
    glEnable(GL_LIGHT0);
    glDisable(GL_DEPTH_TEST);
    glLineWidth(1.0f);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

struct Vertex {
    NxVec3 position; // eye coordinates of the view set by resetView
    std::array<float, 4> color;
};

struct Primitive {
    GLenum kind; // GL_POINT_TOKEN, GL_LINE_TOKEN (also for reset lines) or GL_POLYGON_TOKEN
    std::vector<Vertex> vertices;
};

// Every point, line and polygon that `draw` sends through the pipeline (after clipping).
inline std::vector<Primitive> capture(const std::function<void()>& draw, double halfView = 10.0,
                                      size_t room = 1 << 20)
{
    static std::vector<GLfloat> buffer; // kept: large captures would clear megabytes each
    if (buffer.size() < room)
        buffer.resize(room);
    glFeedbackBuffer(static_cast<GLsizei>(room), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    EXPECT_GE(count, 0) << "feedback buffer too small";
    std::vector<Primitive> out;
    auto vertex = [&](GLint& i) {
        Vertex v;
        const double half = kWindowSize / 2.0;
        v.position.set(static_cast<float>((buffer[i] / half - 1) * halfView),
                       static_cast<float>((buffer[i + 1] / half - 1) * halfView),
                       static_cast<float>(-(2 * buffer[i + 2] - 1) * halfView));
        for (int k = 0; k < 4; ++k)
            v.color[k] = buffer[i + 3 + k];
        i += 7;
        return v;
    };
    for (GLint i = 0; i < count;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        Primitive p;
        if (token == GL_POINT_TOKEN) {
            p.kind = GL_POINT_TOKEN;
            p.vertices.push_back(vertex(i));
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            p.kind = GL_LINE_TOKEN;
            p.vertices.push_back(vertex(i));
            p.vertices.push_back(vertex(i));
        } else if (token == GL_POLYGON_TOKEN) {
            p.kind = GL_POLYGON_TOKEN;
            const GLint n = static_cast<GLint>(buffer[i++]);
            for (GLint k = 0; k < n; ++k)
                p.vertices.push_back(vertex(i));
        } else {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        out.push_back(p);
    }
    return out;
}

inline size_t countOf(const std::vector<Primitive>& primitives, GLenum kind)
{
    size_t n = 0;
    for (const Primitive& p : primitives)
        n += p.kind == kind;
    return n;
}

// The box around every vertex, as its lowest and highest corner.
inline std::array<NxVec3, 2> bounds(const std::vector<Primitive>& primitives)
{
    NxVec3 lo(1e30f), hi(-1e30f);
    for (const Primitive& p : primitives)
        for (const Vertex& v : p.vertices)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v.position[k]);
                hi[k] = std::max(hi[k], v.position[k]);
            }
    return {lo, hi};
}

// The centre of the box around every vertex.
inline NxVec3 boxCentre(const std::vector<Primitive>& primitives)
{
    const std::array<NxVec3, 2> box = bounds(primitives);
    return (box[0] + box[1]) * 0.5f;
}

// Half the size of the box around every vertex, per axis.
inline NxVec3 boxHalfSize(const std::vector<Primitive>& primitives)
{
    const std::array<NxVec3, 2> box = bounds(primitives);
    return (box[1] - box[0]) * 0.5f;
}

// The GL state that the debug drawing may change.
struct State {
    bool lighting, light0, light1, vertexArray, normalArray, colorArray;
    std::array<float, 4> color;
    float lineWidth;
    GLint stackDepth;

    static State read()
    {
        State s;
        s.lighting = glIsEnabled(GL_LIGHTING);
        s.light0 = glIsEnabled(GL_LIGHT0);
        s.light1 = glIsEnabled(GL_LIGHT1);
        s.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
        s.normalArray = glIsEnabled(GL_NORMAL_ARRAY);
        s.colorArray = glIsEnabled(GL_COLOR_ARRAY);
        glGetFloatv(GL_CURRENT_COLOR, s.color.data());
        glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.stackDepth);
        return s;
    }
};

inline std::array<float, 4> rgba(float r, float g, float b)
{
    return {r, g, b, 1.0f};
}

// The colour of one window pixel, 0 to 255 per channel.
inline std::array<int, 3> pixel(int x, int y)
{
    unsigned char rgb[3];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

} // namespace glcapture
