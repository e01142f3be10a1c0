/*
 * Shared test support. RecordingOutput keeps every error the SDK and the cooker report, so tests
 * can count them by code before and after an action. SceneFixture creates an SDK and a gravity -10
 * scene around each test, both sending errors to that output. Its helpers step the scene, add
 * boxes and mesh actors, and cook grids; cooking is opened in SetUp and closed in TearDown, so the
 * cook calls work only inside a test.
 */
#pragma once

// Helpers shared by the physics layer's tests: a byte stream, a recording output stream
// and a scene fixture.
#include "TestStream.h"
#include "platform/physics/NxPhysics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class RecordingOutput : public NxUserOutputStream {
public:
    struct Report {
        NxErrorCode code;
        std::string message;
    };
    std::vector<Report> reports;

    // Keeps the code and message text; the file and line arguments are dropped.
    void reportError(NxErrorCode code, const char* message, const char*, int) override
    {
        reports.push_back({code, message});
    }
    NxAssertResponse reportAssertViolation(const char*, const char*, int) override
    {
        // Assertion failures are answered with continue, so a failing check inside the SDK does
        // not stop the test run.
        return NX_AR_CONTINUE;
    }
    void print(const char*) override { }
    // Counts reports of one code; tests compare it before and after an action to see what that
    // action alone reported.
    size_t count(NxErrorCode code) const
    {
        size_t n = 0;
        for (const Report& r : reports)
            n += r.code == code;
        return n;
    }
};

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Passing the recorder here routes SDK errors into output; an assertion stops the test if
        // no SDK is made.
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, &output);
        ASSERT_NE(sdk, nullptr);
        NxInitCooking(nullptr, &output);
        NxSceneDesc desc;
        // Every expected number in the tests uses g = 10, such as 100 N for 10 kg.
        desc.gravity.set(0, -10, 0);
        scene = sdk->createScene(desc);
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override
    {
        NxCloseCooking();
        // Guarded because SetUp may have stopped before the SDK existed.
        if (sdk)
            sdk->release();
    }

    // Each tick simulates, flushes and waits for the rigid-body results, so actor state is current
    // when step returns.
    void step(NxReal dt, int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            scene->simulate(dt);
            scene->flushStream();
            scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
        }
    }

    NxActor* addBox(const NxVec3& pos, const NxVec3& half, NxReal mass,
                    NxMaterialIndex material = 0)
    {
        NxBoxShapeDesc box;
        box.dimensions = half;
        box.materialIndex = material;
        NxBodyDesc body;
        body.mass = mass;
        NxActorDesc actor;
        actor.shapes.pushBack(&box);
        // A mass of 0 gives no body, so the box is static; any positive mass makes it dynamic.
        if (mass > 0)
            actor.body = &body;
        actor.globalPose.t = pos;
        return scene->createActor(actor);
    }

    // Flat square grid of triangles at height y, counter-clockwise from above.
    NxTriangleMesh* cookGrid(int cells, NxReal size, NxReal y,
                             const std::vector<NxMaterialIndex>& materials = {})
    {
        std::vector<NxVec3> points;
        std::vector<NxU32> tris;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i)
                points.push_back(
                    NxVec3(-size / 2 + size * i / cells, y, -size / 2 + size * j / cells));
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                NxU32 a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
                tris.insert(tris.end(), {a, c, b, b, c, d});
            }
        NxTriangleMeshDesc desc;
        desc.numVertices = points.size();
        desc.numTriangles = tris.size() / 3;
        desc.pointStrideBytes = sizeof(NxVec3);
        desc.triangleStrideBytes = 3 * sizeof(NxU32);
        desc.points = points.data();
        desc.triangles = tris.data();
        if (!materials.empty()) {
            desc.materialIndices = materials.data();
            desc.materialIndexStride = sizeof(NxMaterialIndex);
        }
        TestStream stream;
        // Returns null when cooking fails, and also when loading the cooked stream fails.
        if (!NxCookTriangleMesh(desc, stream))
            return nullptr;
        return sdk->createTriangleMesh(stream);
    }

    // Gives the actor no body, so it is static.
    NxActor* addMeshActor(NxTriangleMesh* mesh)
    {
        NxTriangleMeshShapeDesc shape;
        shape.meshData = mesh;
        NxActorDesc actor;
        actor.shapes.pushBack(&shape);
        return scene->createActor(actor);
    }

    RecordingOutput output;
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
};
