// The whole start-up, once for this process, in a folder of its own holding a small course.
#include "FbxFixture.h"
#include "GlutTestWindow.h"
#include "physics/MyContactReport.h"
#include "physics/NxVehicle.h"
#include "physics/NxVehicleRegistry.h"
#include "scene/Course.h"
#include "scene/CourseFile.h"
#include "scene/Level.h"
#include "scene/Model.h"
#include "shell/FrameLoop.h"
#include "shell/InitGame.h"
#include "shell/RaceState.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class InitGameRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string dir = ::testing::TempDir() + "init-game-" + std::to_string(getpid());
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((dir + "/data").c_str(), 0700), 0);
        // A flat 20 x 20 square, its two triangles facing up.
        FixtureNode ground;
        ground.name = "ground";
        ground.points = {-10, 0, -10, -10, 0, 10, 10, 0, 10, 10, 0, -10};
        ground.polygons = {{0, 1, 2}, {0, 2, 3}};
        ASSERT_TRUE(writeFixtureFile(dir + "/data/ground.fbx", fbxAscii({ground})));
        // Four models, so that one of them is past the fixed scenery of the first three.
        // All at x = 0: their wobble, if any, turns by 0.4 sin(time + 0), nothing at time 0.
        ASSERT_TRUE(writeFixtureFile(dir + "/" + kCourseFile,
                                     "model,a,data/ground.fbx,0,0,0,0,0,1\n"
                                     "waypoint,12.5,3,-40.75\n"
                                     "model,b,data/ground.fbx,0,0,50,0,0,1\n"
                                     "model,c,data/ground.fbx,0,0,100,0,0,1\n"
                                     "model,d,data/ground.fbx,0,0,150,0,0,1\n"
                                     "waypoint,200,0,0\n"));
        // The game's music, as start-up plays it.
        ASSERT_EQ(symlink(HOVER_RUN_DIR "/01.mp3", (dir + "/01.mp3").c_str()), 0);
        ensureGlutWindow();
        char previous[4096];
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        initGame();
        ASSERT_EQ(chdir(previous), 0);
        // As main does next.
        NxVehicleRegistry::selectNext();
        NxVehicleRegistry::selectNext();
    }
};

TEST_F(InitGameRunTest, CraftStartApartAlongZFromWaypointZeroUpright)
{
    ASSERT_NE(gScene, nullptr);
    const NxVec3 expected[2] = {NxVec3(12.5f, 3.0f, -45.75f), NxVec3(12.5f, 3.0f, -35.75f)};
    for (int player = 0; player < 2; ++player) {
        const NxMat34 pose = NxVehicleRegistry::getVehicle(player)->getActor()->getGlobalPose();
        EXPECT_LT(pose.t.distance(expected[player]), 1e-5f) << player;
        EXPECT_LT(pose.M.getRow(0).distance(NxVec3(1.0f, 0.0f, 0.0f)), 1e-6f) << player;
        EXPECT_LT(pose.M.getRow(1).distance(NxVec3(0.0f, 1.0f, 0.0f)), 1e-6f) << player;
    }
}

TEST_F(InitGameRunTest, CraftAreActorsZeroAndOneAndTheCourseFollowsStatic)
{
    ASSERT_NE(gScene, nullptr);
    EXPECT_EQ(gPhysicsSDK->getScene(0), gScene);
    EXPECT_TRUE(craftAreFirstActors(*gScene));
    // Per course model its mesh, then its water box.
    ASSERT_EQ(gScene->getNbActors(), 10u);
    for (NxU32 i = 2; i < 10; ++i) {
        const NxActor* actor = gScene->getActors()[i];
        EXPECT_FALSE(actor->isDynamic()) << i;
        ASSERT_EQ(actor->getNbShapes(), 1u) << i;
        NxShape* shape = actor->getShapes()[0];
        EXPECT_TRUE(i % 2 == 0 ? shape->isTriangleMesh() != nullptr : shape->isBox() != nullptr)
            << i;
    }
    // After main's two selections, player 0's vehicle is the active one.
    EXPECT_EQ(NxVehicleRegistry::getActiveVehicle(), NxVehicleRegistry::getVehicle(0));
}

TEST_F(InitGameRunTest, SceneHasGravityContactReportsAndTheCourseCollisionsDefaultMaterial)
{
    ASSERT_NE(gScene, nullptr);
    NxVec3 gravity;
    gScene->getGravity(gravity);
    EXPECT_EQ(gravity, NxVec3(0.0f, -10.0f, 0.0f));
    EXPECT_EQ(gScene->getUserContactReport(), getContactReport());
    EXPECT_EQ(gScene->getActorGroupPairFlags(0, 0), static_cast<NxU32>(NX_NOTIFY_ON_TOUCH));
    NxMaterial* material = gScene->getMaterialFromIndex(0);
    EXPECT_EQ(material->getRestitution(), 0.0f);
    EXPECT_EQ(material->getStaticFriction(), 0.5f);
    EXPECT_EQ(material->getDynamicFriction(), 0.5f);
}

TEST_F(InitGameRunTest, PhysicsLibraryCarriesTheStartUpParameters)
{
    ASSERT_NE(gPhysicsSDK, nullptr);
    // By the library's numeric ids: skin width, then the visualisation switches, then the
    // adaptive force switch, which start-up turns off.
    const struct {
        int id;
        float value;
    } parameters[] = {
        {1, 0.025f}, {9, 1.0f},  {11, 1.0f}, {39, 1.0f}, {40, 1.0f}, {33, 1.0f},
        {34, 1.0f},  {27, 1.0f}, {28, 1.0f}, {29, 1.0f}, {68, 0.0f},
    };
    for (const auto& p : parameters)
        EXPECT_EQ(gPhysicsSDK->getParameter(static_cast<NxParameter>(p.id)), p.value)
            << "parameter " << p.id;
}

TEST_F(InitGameRunTest, CourseModelsWobbleFromTheFourthOn)
{
    ASSERT_NE(gLevel, nullptr);
    Course* course = gLevel->getCourse();
    ASSERT_EQ(course->getModelCount(), 4);
    // From straight above: window depth is world y, 20 units from 0 to 1.
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-200.0, 200.0, -200.0, 200.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(90.0, 1.0, 0.0, 0.0);
    glDisable(GL_CULL_FACE);
    Model::setTime(0.0); // a wobbling model sits 1 below its place
    for (int i = 0; i < course->getModelCount(); ++i) {
        std::vector<GLfloat> buffer(256);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        course->getModel(i)->draw({});
        ASSERT_GT(glRenderMode(GL_RENDER), 0) << "model " << i;
        ASSERT_EQ(static_cast<GLint>(buffer[0]), GL_POLYGON_TOKEN);
        // Token, corner count, then the first corner's window x, y and depth.
        const double worldY = (0.5 - buffer[4]) * 20.0;
        EXPECT_NEAR(worldY, i >= 3 ? -1.0 : 0.0, 1e-3) << "model " << i;
    }
}

TEST_F(InitGameRunTest, RaceWaitsInTheCountdownAndTheFrameRateIsZeroUntilTheTenthFrame)
{
    ASSERT_NE(gRaceState, nullptr);
    EXPECT_EQ(gRaceState->phase, RACE_PHASE_COUNTDOWN);
    ASSERT_NE(gTimer, nullptr);
    ASSERT_NE(gFrameTimes, nullptr);
    EXPECT_EQ(gFps, 0.0);
    for (int frame = 1; frame < kFrameRingSize; ++frame) {
        recordFrameTime(0.025);
        EXPECT_EQ(gFps, 0.0) << frame;
    }
    recordFrameTime(0.025);
    EXPECT_NEAR(gFps, 40.0, 1e-9);
}

} // namespace
