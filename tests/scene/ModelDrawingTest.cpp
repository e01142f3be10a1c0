#include "BitmapFixture.h"
#include "scene/Model.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWindowSize = 128;
constexpr double kHalfView = 10.0; // the orthographic view spans -10 to 10 on every axis

// Orthographic view of the cube [-10, 10]^3, identity modelview, nothing that hides faces.
void resetView()
{
    glViewport(0, 0, kWindowSize, kWindowSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kHalfView, kHalfView, -kHalfView, kHalfView, -kHalfView, kHalfView);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3f(1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The eye-space corners of every polygon drawn by `draw`, through GL's feedback mode.
std::vector<Vector3d> feedbackVertices(const std::function<void()>& draw)
{
    std::vector<GLfloat> buffer(1 << 14);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<Vector3d> corners;
    for (GLint i = 0; i < count;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        const GLint n = static_cast<GLint>(buffer[i++]);
        for (GLint k = 0; k < n; ++k, i += 3) {
            // Window coordinates back to the orthographic eye space.
            corners.emplace_back((buffer[i] / (kWindowSize / 2.0) - 1) * kHalfView,
                                 (buffer[i + 1] / (kWindowSize / 2.0) - 1) * kHalfView,
                                 -(2 * buffer[i + 2] - 1) * kHalfView);
        }
    }
    return corners;
}

void expectNear(const Vector3d& actual, const Vector3d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 2e-3);
    EXPECT_NEAR(actual.y, expected.y, 2e-3);
    EXPECT_NEAR(actual.z, expected.z, 2e-3);
}

std::array<double, 16> modelview()
{
    std::array<double, 16> m;
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

GLint stackDepth()
{
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

std::array<unsigned char, 3> pixelAt(double x, double y)
{
    std::array<unsigned char, 3> rgb {};
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(static_cast<GLint>((x / kHalfView + 1) * kWindowSize / 2),
                 static_cast<GLint>((y / kHalfView + 1) * kWindowSize / 2), 1, 1, GL_RGB,
                 GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// A model of one triangle per entry, laid out left to right in columns of width 5; each
// triangle's corners are (x0, -5), (x0 + 5, -5), (x0, 5) at z = 0.
void addColumnTriangles(Model& model, const std::vector<int>& textures)
{
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const double x0 = -kHalfView + 5.0 * i;
        const int base = static_cast<int>(model.getVertices().size());
        model.addVertex(Vector3d(x0, -5, 0));
        model.addVertex(Vector3d(x0 + 5, -5, 0));
        model.addVertex(Vector3d(x0, 5, 0));
        model.addFace({base, base + 1, base + 2}, {0, 0, 0}, {-1, -1, -1}, textures[i]);
    }
    model.addNormal(Vector3d(0, 0, 1));
}

// A texture of one colour, made by the model's own loader.
GLuint solidTexture(unsigned char red, unsigned char green, unsigned char blue)
{
    const std::string path = testing::TempDir() + "solid_" + std::to_string(red) + "_" +
        std::to_string(green) + "_" + std::to_string(blue) + ".bmp";
    EXPECT_TRUE(writeSolidBitmap24(path, 4, 4, red, green, blue));
    Model holder;
    holder.addTextureName(path.c_str());
    return holder.loadTextures().at(0);
}

} // namespace

TEST(ModelDrawingTest, UnplacedModelIsDrawnAtTheCurrentMatrix)
{
    resetView();
    Model model;
    addColumnTriangles(model, {-1});
    model.buildArrays();
    glTranslated(1, 2, 3);
    const auto before = modelview();
    const GLint depth = stackDepth();
    const std::vector<Vector3d> corners = feedbackVertices([&] { model.draw({}); });
    ASSERT_EQ(corners.size(), 3u);
    expectNear(corners[0], Vector3d(-9, -3, 3));
    expectNear(corners[1], Vector3d(-4, -3, 3));
    expectNear(corners[2], Vector3d(-9, 7, 3));
    EXPECT_EQ(modelview(), before);
    EXPECT_EQ(stackDepth(), depth);
    // The client arrays stay on, texturing ends off.
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST(ModelDrawingTest, WobbleTurnsAboutThePivotAndBobs)
{
    struct Case {
        double time;
        double pivotX; // the turn's phase; the bob has none
        double angle;
        double bob;
    };
    const double quarter = std::acos(0.0);
    const Case cases[] = {
        {0.0, 0.0, 0.0, -1.0},
        {quarter, 0.0, 0.4, -0.6},
        {0.0, quarter, 0.4, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.time << ", pivot x " << c.pivotX);
        // One corner at pivot + (1, 0, 0), the others at the pivot and above it.
        const Vector3d pivot(c.pivotX, 2, 3);
        Model model;
        model.addVertex(pivot + Vector3d(1, 0, 0));
        model.addVertex(pivot);
        model.addVertex(pivot + Vector3d(0, 1, 0));
        model.addNormal(Vector3d(0, 0, 1));
        model.addFace({0, 1, 2}, {0, 0, 0}, {-1, -1, -1}, -1);
        model.setPivot(pivot.x, pivot.y, pivot.z);
        model.buildArrays();
        model.setWobble(true);

        resetView();
        Model::setTime(c.time);
        const auto before = modelview();
        const std::vector<Vector3d> corners = feedbackVertices([&] { model.draw({}); });
        ASSERT_EQ(corners.size(), 3u);
        // (1, 0, 0) turned by the angle about z, then about y; then lifted by the bob.
        const double s = std::sin(c.angle), k = std::cos(c.angle);
        expectNear(corners[0], Vector3d(pivot.x + k * k, pivot.y + s + c.bob, pivot.z - s * k));
        expectNear(corners[1], Vector3d(pivot.x, pivot.y + c.bob, pivot.z));
        expectNear(corners[2], Vector3d(pivot.x - s * k, pivot.y + k + c.bob, pivot.z + s * s));
        EXPECT_EQ(modelview(), before);
    }
}

TEST(ModelDrawingTest, CullingSkipsAModelBehindTheNearPlane)
{
    // The frustum of a camera at the origin looking down -z; the model lies at z = 4 to 6,
    // behind that camera's near plane but inside the orthographic test view.
    resetView();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(60, 1, 1, 100);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    Frustum frustum;
    frustum.calculate(Matrix(projection), Matrix());

    Model model;
    model.addVertex(Vector3d(-1, -1, 4));
    model.addVertex(Vector3d(1, -1, 6));
    model.addVertex(Vector3d(0, 1, 5));
    model.addNormal(Vector3d(0, 0, 1));
    model.addFace({0, 1, 2}, {0, 0, 0}, {-1, -1, -1}, -1);
    model.applyMatrix(Matrix());
    model.buildArrays();
    model.setFrustum(&frustum);

    const auto before = modelview();
    const GLint depth = stackDepth();
    model.setFrustumCulling(true);
    EXPECT_TRUE(feedbackVertices([&] { model.draw({}); }).empty());
    EXPECT_EQ(modelview(), before);
    EXPECT_EQ(stackDepth(), depth);

    model.setFrustumCulling(false);
    EXPECT_EQ(feedbackVertices([&] { model.draw({}); }).size(), 3u);
}

TEST(ModelDrawingTest, FacesWithoutTextureKeepTheLastBinding)
{
    resetView();
    const GLuint red = solidTexture(255, 0, 0);
    const GLuint green = solidTexture(0, 255, 0);
    const GLuint blue = solidTexture(0, 0, 255);
    ASSERT_NE(red, 0u);

    // Faces left to right: none (keeps what was bound before the call), 1, none, 0.
    Model model;
    addColumnTriangles(model, {-1, 1, -1, 0});
    model.buildArrays();
    glBindTexture(GL_TEXTURE_2D, blue);
    model.draw({green, red});

    using Rgb = std::array<unsigned char, 3>;
    const Rgb expected[4] = {{0, 0, 255}, {255, 0, 0}, {255, 0, 0}, {0, 255, 0}};
    for (int column = 0; column < 4; ++column) {
        const double x = -kHalfView + 5.0 * column + 1.5;
        EXPECT_EQ(pixelAt(x, -3.5), expected[column]) << "column " << column;
    }
}

TEST(ModelDrawingTest, TexturesLoadInOrderAndMissingBitmapsGetZero)
{
    const std::string dir = testing::TempDir();
    // 2 x 2 with different rows: rows of 6 bytes are not 4-byte aligned.
    const std::vector<unsigned char> rows = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    ASSERT_TRUE(writeBitmap24(dir + "rows.bmp", 2, 2, rows));
    ASSERT_TRUE(writeSolidBitmap24(dir + "plain.bmp", 4, 4, 1, 2, 3));
    Model model;
    model.addTextureName((dir + "rows.bmp").c_str());
    model.addTextureName((dir + "missing.bmp").c_str());
    model.addTextureName((dir + "plain.bmp").c_str());
    const std::vector<unsigned int> ids = model.loadTextures();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_NE(ids[0], 0u);
    EXPECT_EQ(ids[1], 0u);
    EXPECT_NE(ids[2], 0u);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
    glBindTexture(GL_TEXTURE_2D, ids[0]);
    std::vector<unsigned char> uploaded(rows.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, uploaded.data());
    EXPECT_EQ(uploaded, rows);
    GLint minFilter = 0, magFilter = 0, smallestLevel = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(magFilter, GL_LINEAR);
    // The whole mipmap chain is there: 2 x 2 down to 1 x 1.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &smallestLevel);
    EXPECT_EQ(smallestLevel, 1);
}

TEST(ModelDrawingTest, UnbuiltModelDrawsNothing)
{
    resetView();
    Model model;
    addColumnTriangles(model, {-1});
    EXPECT_TRUE(feedbackVertices([&] { model.draw({}); }).empty());
}

// Whatever is drawn next without a normal or texture coordinate of its own takes the current
// ones: a drawn model leaves those of its last vertex, as one begin and end per face does,
// and a model that draws nothing leaves them alone.
TEST(ModelDrawingTest, LeavesTheLastVertexNormalAndTexCoordCurrent)
{
    auto twoFaces = [](bool build) {
        auto model = std::make_unique<Model>();
        const double normals[4][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0.6, 0, 0.8}};
        for (int i = 0; i < 4; ++i) {
            model->addVertex(Vector3d(i, i % 2, 0));
            model->addNormal(Vector3d(normals[i][0], normals[i][1], normals[i][2]));
            model->addTexCoord({0.25 * i, 1.0 - 0.25 * i});
        }
        model->addFace({0, 1, 2}, {0, 1, 2}, {0, 1, 2}, 0);
        model->addFace({1, 2, 3}, {1, 2, 3}, {1, 2, 3}, -1);
        if (build)
            model->buildArrays();
        return model;
    };
    auto empty = std::make_unique<Model>();
    empty->buildArrays();
    const struct {
        const char* name;
        std::unique_ptr<Model> model;
        std::array<GLfloat, 3> normal;
        std::array<GLfloat, 2> texCoord;
    } cases[] = {
        {"drawn", twoFaces(true), {0.6f, 0.0f, 0.8f}, {0.75f, 0.25f}},
        {"not built", twoFaces(false), {0.0f, -1.0f, 0.0f}, {9.0f, 8.0f}},
        {"no faces", std::move(empty), {0.0f, -1.0f, 0.0f}, {9.0f, 8.0f}},
    };
    for (const auto& c : cases) {
        resetView();
        glNormal3f(0.0f, -1.0f, 0.0f);
        glTexCoord2f(9.0f, 8.0f);
        c.model->draw({});
        GLfloat normal[3], texCoord[4];
        glGetFloatv(GL_CURRENT_NORMAL, normal);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(normal[i], c.normal[i]) << c.name << " normal " << i;
        for (int i = 0; i < 2; ++i)
            EXPECT_FLOAT_EQ(texCoord[i], c.texCoord[i]) << c.name << " texture coordinate " << i;
    }
}
