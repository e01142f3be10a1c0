#pragma once

// Helpers shared by the physics layer's tests: a byte stream, a recording output stream
// and a scene fixture.
#include "platform/physics/NxPhysics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class TestStream : public NxStream {
public:
    std::vector<NxU8> bytes;
    mutable size_t cursor = 0;

    NxU8 readByte() const override { NxU8 v = 0; readBuffer(&v, 1); return v; }
    NxU16 readWord() const override { NxU16 v = 0; readBuffer(&v, 2); return v; }
    NxU32 readDword() const override { NxU32 v = 0; readBuffer(&v, 4); return v; }
    NxF32 readFloat() const override { NxF32 v = 0; readBuffer(&v, 4); return v; }
    NxF64 readDouble() const override { NxF64 v = 0; readBuffer(&v, 8); return v; }
    // Past the end gives zeros, like the game's read buffer.
    void readBuffer(void* buffer, NxU32 size) const override {
        size_t available = cursor < bytes.size() ? bytes.size() - cursor : 0;
        size_t n = size < available ? size : available;
        if (n) std::memcpy(buffer, bytes.data() + cursor, n);
        if (n < size) std::memset(static_cast<NxU8*>(buffer) + n, 0, size - n);
        cursor += n;
    }
    NxStream& storeByte(NxU8 b) override { return storeBuffer(&b, 1); }
    NxStream& storeWord(NxU16 w) override { return storeBuffer(&w, 2); }
    NxStream& storeDword(NxU32 d) override { return storeBuffer(&d, 4); }
    NxStream& storeFloat(NxF32 f) override { return storeBuffer(&f, 4); }
    NxStream& storeDouble(NxF64 f) override { return storeBuffer(&f, 8); }
    NxStream& storeBuffer(const void* buffer, NxU32 size) override {
        const NxU8* p = static_cast<const NxU8*>(buffer);
        bytes.insert(bytes.end(), p, p + size);
        return *this;
    }
};

class RecordingOutput : public NxUserOutputStream {
public:
    struct Report {
        NxErrorCode code;
        std::string message;
    };
    std::vector<Report> reports;

    void reportError(NxErrorCode code, const char* message, const char*, int) override {
        reports.push_back({code, message});
    }
    NxAssertResponse reportAssertViolation(const char*, const char*, int) override { return NX_AR_CONTINUE; }
    void print(const char*) override {}
    size_t count(NxErrorCode code) const {
        size_t n = 0;
        for (const Report& r : reports) n += r.code == code;
        return n;
    }
};

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, &output);
        ASSERT_NE(sdk, nullptr);
        NxInitCooking(nullptr, &output);
        NxSceneDesc desc;
        desc.gravity.set(0, -10, 0);
        scene = sdk->createScene(desc);
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override {
        NxCloseCooking();
        if (sdk) sdk->release();
    }

    void step(NxReal dt, int count = 1) {
        for (int i = 0; i < count; ++i) {
            scene->simulate(dt);
            scene->flushStream();
            scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
        }
    }

    NxActor* addBox(const NxVec3& pos, const NxVec3& half, NxReal mass, NxMaterialIndex material = 0) {
        NxBoxShapeDesc box;
        box.dimensions = half;
        box.materialIndex = material;
        NxBodyDesc body;
        body.mass = mass;
        NxActorDesc actor;
        actor.shapes.pushBack(&box);
        if (mass > 0) actor.body = &body;
        actor.globalPose.t = pos;
        return scene->createActor(actor);
    }

    // Flat square grid of triangles at height y, counter-clockwise from above.
    NxTriangleMesh* cookGrid(int cells, NxReal size, NxReal y, const std::vector<NxMaterialIndex>& materials = {}) {
        std::vector<NxVec3> points;
        std::vector<NxU32> tris;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i)
                points.push_back(NxVec3(-size / 2 + size * i / cells, y, -size / 2 + size * j / cells));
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
        if (!NxCookTriangleMesh(desc, stream)) return nullptr;
        return sdk->createTriangleMesh(stream);
    }

    NxActor* addMeshActor(NxTriangleMesh* mesh) {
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
