#pragma once

#include "BitmapFixture.h"
#include "FbxFixture.h"
#include "PhysicsTestScene.h"
#include "physics/NxVehicle.h"
#include "physics/NxVehicleRegistry.h"
#include "physics/NxWheel2.h"
#include "platform/physics/NxPhysics.h"
#include "scene/FixedGlState.h"
#include "scene/Level.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using Rgb = std::array<unsigned char, 3>;

// A folder laid out like the game's run directory, written by the test (course file, craft
// models, bitmaps), a physics scene to build the level in, and the game's fixed GL state.
// Vehicles that a level makes are taken out of the registry and deleted at the end.
class RaceScene : public PhysicsTestScene {
protected:
    void SetUp() override
    {
        static int counter = 0;
        dir = testing::TempDir() + "race" + std::to_string(++counter) + "/";
        std::filesystem::create_directories(dir + "Models");
        std::filesystem::create_directories(dir + "data");
        ASSERT_NO_FATAL_FAILURE(PhysicsTestScene::SetUp());
        NxInitCooking();
        setFixedGlState();
        glViewport(0, 0, kWindow, kWindow);
    }

    void TearDown() override
    {
        level.reset();
        removeVehicles();
        PhysicsTestScene::TearDown();
        NxWheel2::forgetWheelShapeMaterial();
    }

    static void removeVehicles()
    {
        while (NxVehicle* vehicle = NxVehicleRegistry::getVehicle(0)) {
            NxVehicleRegistry::removeVehicle(vehicle);
            delete vehicle;
        }
    }

    // Runs f with the folder as working directory, as the game runs in its run directory.
    void inFolder(const std::function<void()>& f)
    {
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        f();
        std::filesystem::current_path(previous);
    }

    void writeBitmap(const std::string& name, const Rgb& colour, int width = 4, int height = 4)
    {
        ASSERT_TRUE(writeSolidBitmap24(dir + name, width, height, colour[0], colour[1], colour[2]));
    }

    // The six level bitmaps and the spray's, each of one colour; the spray black by default,
    // so that its additive squares change no pixel.
    void writeLevelBitmaps(const Rgb& water, const Rgb& sky, const Rgb& particle = {0, 0, 0})
    {
        writeBitmap("water.bmp", water);
        for (const char* face : {"reef_east", "reef_north", "reef_south", "reef_up", "reef_west"})
            writeBitmap(std::string(face) + ".bmp", sky);
        writeBitmap("Particle.bmp", particle);
    }

    void writeCourse(const std::string& content)
    {
        ASSERT_TRUE(writeFixtureFile(dir + "data/garden.course", content));
    }

    // A model file in the folder holding the given nodes; returns its name relative to it.
    std::string writeModel(const std::string& name, const std::vector<FixtureNode>& nodes)
    {
        EXPECT_TRUE(writeFixtureFile(dir + name, fbxAscii(nodes)));
        return name;
    }

    void buildLevel()
    {
        inFolder([this] {
            level.reset(new Level(sdk));
            level->prepareModels();
        });
    }

    // Perspective view of the whole test window from eye towards centre.
    static void lookAt(const NxVec3& eye, const NxVec3& centre, const NxVec3& up = {0, 1, 0})
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(60.0, 1.0, 1.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, up.x, up.y, up.z);
    }

    static Rgb pixel(int x, int y)
    {
        Rgb rgb {};
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }

    struct Spot {
        int x;
        int y;
    };
    // The pixel on which a world point lands under the current matrices.
    static Spot project(const NxVec3& world)
    {
        double modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        double x = 0, y = 0, z = 0;
        gluProject(world.x, world.y, world.z, modelview, projection, viewport, &x, &y, &z);
        return {static_cast<int>(x), static_cast<int>(y)};
    }
    static Rgb pixel(const Spot& spot) { return pixel(spot.x, spot.y); }

    // A square of side 2 * half in the plane z = `z`, centred on (x, y), facing +z, with one
    // texture over all of it and the given normal at every corner.
    static FixtureNode square(const std::string& name, double x, double y, double z, double half,
                              const std::string& texture, const NxVec3& normal = {0, 0, 1})
    {
        FixtureNode node;
        node.name = name;
        node.points = {x - half, y - half, z, x + half, y - half, z,
                       x + half, y + half, z, x - half, y + half, z};
        node.polygons = {{0, 1, 2}, {0, 2, 3}};
        for (int i = 0; i < 4; ++i)
            node.normals.insert(node.normals.end(), {normal.x, normal.y, normal.z});
        node.uvs = {0, 0, 1, 0, 1, 1, 0, 1};
        node.uvIndices = {0, 1, 2, 0, 2, 3};
        if (!texture.empty())
            node.textures = {texture};
        return node;
    }

    static constexpr int kWindow = 128; // the test window's size

    std::string dir;
    std::unique_ptr<Level> level;
};
