/*
 * Checks how a physics debug view turns point, line and triangle records into GL drawing, and that
 * records it refuses draw nothing and allocate nothing. Every global operator new is replaced by
 * one counting allocator over malloc or aligned_alloc, and every delete by free, so a test can
 * read gAllocations just before and after a call. Results are read back either as pixels or as
 * captured primitives, and GL state is read before and after a call to show the view puts back
 * what it changes.
 */
#include "scene/PhysicsDebugView.h"

#include "GlCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

using namespace glcapture;

// Counts the allocations of this test program, to show what allocates nothing. Every form of
// new and delete is replaced, so that the GL driver's own C++ pairs them consistently.
namespace {

// Bumped by each replaced operator new; atomic, so calls from any thread are counted.
std::atomic<long> gAllocations {0};

// A size of 0 is raised to 1 so malloc returns a distinct pointer. The default alignment 0 and any
// up to max_align_t go to malloc, which already meets them; larger ones go to aligned_alloc with
// the size rounded up to a multiple of the alignment, e.g. 40 bytes at 64 becomes 64.
void* allocate(std::size_t size, std::size_t alignment = 0) noexcept
{
    ++gAllocations;
    size = size ? size : 1;
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// The throwing path for the plain and aligned forms: a null from allocate becomes std::bad_alloc.
void* allocateOrThrow(std::size_t size, std::size_t alignment = 0)
{
    if (void* p = allocate(size, alignment))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t n)
{
    return allocateOrThrow(n);
}
void* operator new[](std::size_t n)
{
    return allocateOrThrow(n);
}
void* operator new(std::size_t n, std::align_val_t a)
{
    return allocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a)
{
    return allocateOrThrow(n, static_cast<std::size_t>(a));
}
// The nothrow forms hand back null on failure instead of throwing.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    return allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocate(n, static_cast<std::size_t>(a));
}
// Every delete calls free, which releases memory from both malloc and aligned_alloc; the size and
// alignment arguments are not needed.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace {

class PhysicsDebugViewTest : public testing::Test {
protected:
    void SetUp() override { resetView(); }
    PhysicsDebugView view;
};

} // namespace

TEST_F(PhysicsDebugViewTest, ColourWordBecomesThePixelColourWithoutItsTopByte)
{
    // A triangle around the window's centre with colour word 0xFF804020; the expected pixel drops
    // the 0xFF and reads 0x80, 0x40 and 0x20 as 128, 64 and 32 for red, green and blue.
    const NxDebugTriangle triangle {{-10, -10, 0}, {10, -10, 0}, {0, 10, 0}, 0xFF804020};
    const NxDebugRenderable record(0, nullptr, 0, nullptr, 1, &triangle);
    // Lighting on before the call: the exact colour comes through only if the view draws these
    // records unlit.
    glEnable(GL_LIGHTING);
    view.renderDebugData(record);
    EXPECT_EQ(pixel(kWindowSize / 2, kWindowSize / 2), (std::array<int, 3> {128, 64, 32}));
}

TEST_F(PhysicsDebugViewTest, PointsLinesAndTrianglesInOrderEachVertexInItsColour)
{
    const NxDebugPoint point {{1, 2, 3}, 0x0000FF};
    const NxDebugLine line {{-5, 0, 0}, {5, 1, 0}, 0x00FF00};
    const NxDebugTriangle triangle {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, 0xFF0000};
    // The arguments go in pairs of count and array, for points, lines and triangles.
    const NxDebugRenderable record(1, &point, 1, &line, 1, &triangle);
    auto drawn = capture([&] { view.renderDebugData(record); });
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, static_cast<GLenum>(GL_POINT_TOKEN));
    // Positions are compared within 2e-3 rather than exactly, as they come back through the
    // projection.
    EXPECT_LT((drawn[0].vertices[0].position - NxVec3(1, 2, 3)).magnitude(), 2e-3f);
    // 0x0000FF expected as blue and 0xFF0000 as red: the lowest byte is blue and the third is red.
    EXPECT_EQ(drawn[0].vertices[0].color, rgba(0, 0, 1));
    ASSERT_EQ(drawn[1].kind, static_cast<GLenum>(GL_LINE_TOKEN));
    EXPECT_LT((drawn[1].vertices[0].position - NxVec3(-5, 0, 0)).magnitude(), 2e-3f);
    EXPECT_LT((drawn[1].vertices[1].position - NxVec3(5, 1, 0)).magnitude(), 2e-3f);
    for (const Vertex& v : drawn[1].vertices)
        EXPECT_EQ(v.color, rgba(0, 1, 0));
    ASSERT_EQ(drawn[2].kind, static_cast<GLenum>(GL_POLYGON_TOKEN));
    ASSERT_EQ(drawn[2].vertices.size(), 3u);
    for (const Vertex& v : drawn[2].vertices)
        EXPECT_EQ(v.color, rgba(1, 0, 0));
}

TEST_F(PhysicsDebugViewTest, LinesOneWideAndStateComesBackAsItWas)
{
    // Level, through the middle of pixel row 64: 10 / 64 units per row.
    const float middleOfRow = 0.5f * 10 / 64;
    const NxDebugLine line {{-5, middleOfRow, 0}, {5, middleOfRow, 0}, 0x00FF00};
    const NxDebugRenderable record(0, nullptr, 1, &line, 0, nullptr);
    glEnable(GL_LIGHTING);
    // Width, point size and colour set to values of the caller, so anything the view leaves
    // changed shows.
    glLineWidth(4.0f);
    glPointSize(3.0f);
    glColor4f(0.2f, 0.4f, 0.6f, 1.0f);
    const State before = State::read();
    view.renderDebugData(record);
    // The caller's width of 4 does not reach the data: one row of green.
    int rows = 0;
    // Counting green rows in the middle column: a line four wide would light more than one.
    for (int y = 0; y < kWindowSize; ++y)
        rows += pixel(kWindowSize / 2, y)[1] > 0;
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(pixel(kWindowSize / 2, 64), (std::array<int, 3> {0, 255, 0}));
    const State after = State::read();
    EXPECT_TRUE(after.lighting);
    EXPECT_EQ(after.lineWidth, 4.0f);
    EXPECT_EQ(after.color, before.color);
    EXPECT_FALSE(after.vertexArray || after.colorArray);
    GLfloat pointSize = 0;
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    EXPECT_EQ(pointSize, 3.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PhysicsDebugViewTest, EmptyOrUnsafeRecordsDrawAndAllocateNothing)
{
    const NxDebugLine line {{-5, 0, 0}, {5, 1, 0}, 0x00FF00};
    // The huge counts: 0x40000000 lines of 2 vertices make 2^31, and 0x30000000 triangles of 3
    // make 0x90000000, both beyond 2^31 - 1.
    struct Case {
        const char* name;
        NxDebugRenderable record;
    } cases[] = {
        {"empty", NxDebugRenderable(0, nullptr, 0, nullptr, 0, nullptr)},
        {"counts without arrays", NxDebugRenderable(5, nullptr, 7, nullptr, 9, nullptr)},
        // Two or three vertices each would pass a 32-bit vertex count.
        {"too many lines", NxDebugRenderable(0, nullptr, 0x40000000, &line, 0, nullptr)},
        {"too many triangles",
         NxDebugRenderable(0, nullptr, 0, nullptr, 0x30000000,
                           reinterpret_cast<const NxDebugTriangle*>(&line))},
    };
    for (const Case& c : cases) {
        // Set before each case, to show that a refused record leaves the line width as it found
        // it.
        glLineWidth(2.0f);
        long allocations = -1;
        // Allocations are counted only around renderDebugData, inside capture, so capture's own
        // allocations do not count.
        auto drawn = capture([&] {
            const long before = gAllocations;
            view.renderDebugData(c.record);
            allocations = gAllocations - before;
        });
        EXPECT_EQ(allocations, 0) << c.name;
        EXPECT_TRUE(drawn.empty()) << c.name;
        EXPECT_EQ(State::read().lineWidth, 2.0f) << c.name;
    }
}

TEST_F(PhysicsDebugViewTest, ColoredArraysDrawTheirCountAndRefuseWhatTheyCannotRead)
{
    // Three floats a vertex for positions and four (RGBA) for colours: two vertices, red then
    // blue.
    const float positions[6] = {-5, 0, 0, 5, 0, 0};
    const float colors[8] = {1, 0, 0, 1, 0, 0, 1, 1};
    auto drawn = capture([&] { drawColoredArrays(positions, colors, GL_LINES, 2); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].vertices[0].color, rgba(1, 0, 0));
    EXPECT_EQ(drawn[0].vertices[1].color, rgba(0, 0, 1));
    // A count of 0 or below, or either array null, must draw nothing.
    for (int count : {0, -2})
        EXPECT_TRUE(
            capture([&] { drawColoredArrays(positions, colors, GL_LINES, count); }).empty());
    EXPECT_TRUE(capture([&] { drawColoredArrays(nullptr, colors, GL_LINES, 2); }).empty());
    EXPECT_TRUE(capture([&] { drawColoredArrays(positions, nullptr, GL_LINES, 2); }).empty());
    const State after = State::read();
    EXPECT_FALSE(after.vertexArray || after.colorArray);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
