/*
 * Tests Hovercraft in a RaceScene: each construction loads a model from the run folder and adds
 * one physics actor that is registered as a vehicle. draw(pose) renders the model at that pose and
 * records the pose's translation in position. The craft are held by the fixture and cleared in
 * TearDown before the scene's own teardown, so each craft is destroyed while the scene it added
 * its body to still exists.
 */
#include "scene/Hovercraft.h"

#include "RaceScene.h"

#include <cmath>
#include <vector>

class HovercraftTest : public RaceScene {
protected:
    void TearDown() override
    {
        craft.clear();
        RaceScene::TearDown();
    }

    Hovercraft& make(const std::string& modelPath)
    {
        // The model path is taken relative to the fixture's run folder dir.
        craft.emplace_back(new Hovercraft((dir + modelPath).c_str(), sdk));
        return *craft.back();
    }

    std::vector<std::unique_ptr<Hovercraft>> craft;
};

TEST_F(HovercraftTest, EachCraftAddsOneBodyAndAMissingModelLeavesItEmpty)
{
    writeModel("craft.fbx", {square("hull", 0, 0, 0, 1, "")});
    const struct {
        const char* file;
        int faces;
    } cases[] = {{"craft.fbx", 2}, {"missing.fbx", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const NxU32 actorsBefore = scene->getNbActors();
        Hovercraft& made = make(c.file);
        EXPECT_EQ(made.getModel()->getFaceCount(), c.faces);
        EXPECT_EQ(made.nextWaypoint, 0);
        EXPECT_EQ(made.position, Vector3d(0, 0, 0));
        ASSERT_EQ(scene->getNbActors(), actorsBefore + 1);
        // Vehicles are registered in the same order as the scene's actors, so the new craft's
        // vehicle sits at the old actor count.
        EXPECT_EQ(NxVehicleRegistry::getVehicle(static_cast<int>(actorsBefore))->getActor(),
                  scene->getActors()[actorsBefore]);
    }
}

TEST_F(HovercraftTest, DrawsAtTheBodyPoseAndRemembersWhere)
{
    // One triangle with corners on the model's own axes.
    FixtureNode node;
    node.name = "axes";
    node.points = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    node.polygons = {{0, 1, 2}};
    writeModel("axes.fbx", {node});
    Hovercraft& axes = make("axes.fbx");

    NxMat34 turned; // a quarter turn about y: the model's x axis goes to world -z
    // acos(0) is pi/2 radians.
    turned.M.rotY(std::acos(0.0f));
    turned.t.set(1, 2, 3);
    NxMat34 moved;
    moved.t.set(1, 2, 3);
    const struct {
        const char* name;
        NxMat34 pose;
        NxVec3 corners[3];
    } cases[] = {
        {"moved", moved, {{2, 2, 3}, {1, 3, 3}, {1, 2, 4}}},
        {"turned", turned, {{1, 2, 2}, {1, 3, 3}, {2, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 10, -10, 10, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_CULL_FACE);
        GLint depth = 0, after = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);

        // One triangle in GL_3D feedback takes a polygon token, a vertex count and three x, y, z
        // vertices: 2 + 9 floats, well under 64.
        std::vector<GLfloat> buffer(64);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        axes.draw(c.pose);
        ASSERT_EQ(glRenderMode(GL_RENDER), 2 + 3 * 3);
        for (int k = 0; k < 3; ++k) {
            // Window coordinates of the orthographic view back to world units.
            const GLfloat* v = &buffer[2 + 3 * k];
            // Half the 128-pixel window is 64 pixels, so window x maps back through (x/64 - 1) ×
            // 10; depth 0 to 1 maps to z 10 to -10.
            EXPECT_NEAR((v[0] / 64.0f - 1) * 10, c.corners[k].x, 1e-3f) << k;
            EXPECT_NEAR((v[1] / 64.0f - 1) * 10, c.corners[k].y, 1e-3f) << k;
            EXPECT_NEAR(-(2 * v[2] - 1) * 10, c.corners[k].z, 1e-3f) << k;
        }
        EXPECT_EQ(axes.position, Vector3d(1, 2, 3));
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
        // draw must pop whatever it pushes on the modelview stack.
        EXPECT_EQ(after, depth);
        glEnable(GL_CULL_FACE);
    }
}
