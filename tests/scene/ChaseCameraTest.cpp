#include "scene/ChaseCamera.h"

#include "RaceScene.h"
#include "scene/Course.h"
#include "scene/Model.h"

#include <array>
#include <cmath>

namespace {

using Values = std::array<double, 16>;

Values current(GLenum which)
{
    Values m;
    glGetDoublev(which, m.data());
    return m;
}

NxVec3 transformed(const Values& m, const NxVec3& p)
{
    return NxVec3(static_cast<float>(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]),
                  static_cast<float>(m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]),
                  static_cast<float>(m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]));
}

void expectNear(const NxVec3& actual, const NxVec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

NxMat34 poseAt(const NxVec3& position)
{
    NxMat34 pose;
    pose.t = position;
    return pose;
}

// The view looks from `eye` straight at `target` with world y up the screen.
void expectLookAt(const NxVec3& eye, const NxVec3& target)
{
    const Values view = current(GL_MODELVIEW_MATRIX);
    expectNear(transformed(view, eye), NxVec3(0, 0, 0), "eye");
    expectNear(transformed(view, target), NxVec3(0, 0, -(target - eye).magnitude()), "target");
    const NxVec3 above = transformed(view, eye + NxVec3(0, 1, 0));
    EXPECT_NEAR(above.x, 0.0f, 1e-4f);
    EXPECT_GT(above.y, 0.0f);
}

} // namespace

class ChaseCameraTest : public RaceScene {
protected:
    Level emptyLevel;
};

TEST_F(ChaseCameraTest, EyeHangsAboveAndBehindTheCraftOneFrameLate)
{
    ChaseCamera camera(&emptyLevel);
    // At rest at the origin, facing +x: 15 up and 34 back.
    camera.setupView(poseAt({0, 0, 0}), 1024, 768, 0);
    expectLookAt({-34, 15, 0}, {0, 0, 0});
    // The eye still comes from the previous pose, the target is the body now.
    camera.setupView(poseAt({10, 0, 0}), 1024, 768, 0);
    expectLookAt({-34, 15, 0}, {10, 0, 0});
    camera.setupView(poseAt({10, 0, 0}), 1024, 768, 0);
    expectLookAt({-24, 15, 0}, {10, 0, 0});

    // Turned a quarter turn about y (facing -z): the eye swings round behind it.
    NxMat34 turned;
    turned.M.rotY(std::acos(0.0f));
    camera.setupView(turned, 1024, 768, 0);
    camera.setupView(turned, 1024, 768, 0);
    expectLookAt({0, 15, 34}, {0, 0, 0});
    EXPECT_EQ(camera.getFrameCount(), 5);
}

TEST_F(ChaseCameraTest, EachPlayerGetsHisHalfOfTheWindow)
{
    const struct {
        int height, viewport;
        std::array<GLint, 4> expected;
    } cases[] = {
        {768, 0, {0, 0, 1024, 384}},
        {768, 1, {0, 384, 1024, 384}},
        // An odd height: the top row belongs to neither half.
        {767, 0, {0, 0, 1024, 383}},
        {767, 1, {0, 383, 1024, 383}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << ", half " << c.viewport);
        ChaseCamera camera(&emptyLevel);
        camera.setupView(poseAt({0, 0, 0}), 1024, c.height, c.viewport);
        std::array<GLint, 4> viewport {};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        EXPECT_EQ(viewport, c.expected);
        // Aspect: width over half the height, unrounded; 60 degrees up and down.
        const Values projection = current(GL_PROJECTION_MATRIX);
        EXPECT_NEAR(projection[5] / projection[0], 1024.0 / (c.height * 0.5), 1e-4);
        EXPECT_NEAR(projection[5], 1.0 / std::tan(M_PI / 6.0), 1e-5);
        // Clip distances from the depth row: near 1, far 1000 (read back in single precision).
        const double nearPlane = projection[14] / (projection[10] - 1.0);
        const double farPlane = projection[14] / (projection[10] + 1.0);
        EXPECT_NEAR(nearPlane, 1.0, 1e-5);
        EXPECT_NEAR(farPlane, 1000.0, 0.5);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

TEST_F(ChaseCameraTest, EyeStraightAboveTheBodyLooksAlongMinusZ)
{
    ChaseCamera camera(&emptyLevel);
    // Last frame's body 34 ahead puts this frame's eye 15 straight above the origin.
    camera.setupView(poseAt({34, 0, 0}), 1024, 768, 0);
    camera.setupView(poseAt({0, 0, 0}), 1024, 768, 0);
    const Values view = current(GL_MODELVIEW_MATRIX);
    const Values expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -15, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(view[i], expected[i]) << "element " << i;
    for (const auto& plane : camera.getFrustum()->planes)
        for (float value : plane)
            EXPECT_TRUE(std::isfinite(value));
}

TEST_F(ChaseCameraTest, HandsItsFrustumToTheCourseModels)
{
    writeModel("data/rock.fbx", {square("rock", 0, 0, 0, 1, "")});
    writeCourse("model,rock,data/rock.fbx,0,0,0,0,0,1\n");
    buildLevel();
    level->setFrustumCulling(true);
    Model& rock = *level->getCourse()->getModel(0);
    auto drawsSomething = [&rock] {
        std::vector<GLfloat> buffer(256);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        rock.draw({});
        return glRenderMode(GL_RENDER) > 0;
    };

    // Both craft face -z: one behind the rock's face, one past it, facing away from it.
    ChaseCamera looking(level.get()), away(level.get());
    NxMat34 facingRock, facingAway;
    facingRock.M.rotY(std::acos(0.0f));
    facingAway = facingRock;
    facingAway.t.set(0, 0, -100);
    const struct {
        ChaseCamera* camera;
        NxMat34 pose;
        bool drawn;
    } steps[] = {
        {&looking, facingRock, true},
        {&away, facingAway, false},
        {&looking, facingRock, true},
    };
    for (const auto& step : steps) {
        step.camera->setupView(step.pose, 128, 256, 0);
        EXPECT_EQ(drawsSomething(), step.drawn);
    }
}
