#pragma once

#include "platform/physics/NxPhysics.h"

#include <gtest/gtest.h>

// A physics SDK and an empty scene with the game's gravity, released at the end. Fixtures
// that fill the scene call its SetUp inside ASSERT_NO_FATAL_FAILURE, to stop when it fails.
class PhysicsTestScene : public testing::Test {
protected:
    void SetUp() override
    {
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION);
        ASSERT_NE(sdk, nullptr);
        NxSceneDesc sceneDesc;
        sceneDesc.gravity.set(0, -10, 0);
        scene = sdk->createScene(sceneDesc);
        ASSERT_NE(scene, nullptr);
    }

    void TearDown() override
    {
        if (sdk != nullptr)
            sdk->release();
    }

    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
};
