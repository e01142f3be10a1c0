#pragma once

// A physics scene with one actor per shape kind, for the debug-drawing tests; a GL view set
// up by glcapture::resetView.
#include "GlCapture.h"
#include "PhysicsTestScene.h"
#include "physics/Stream.h"
#include "platform/physics/NxPhysics.h"

#include <gtest/gtest.h>

#include <vector>

class DebugSceneFixture : public PhysicsTestScene {
protected:
    void SetUp() override
    {
        glcapture::resetView();
        ASSERT_NO_FATAL_FAILURE(PhysicsTestScene::SetUp());
        NxInitCooking();
    }
    void TearDown() override
    {
        NxCloseCooking();
        PhysicsTestScene::TearDown();
    }

    // A static actor (dynamic with a mass) holding the shape, at the position.
    NxActor* addActor(NxShapeDesc& shape, const NxVec3& position, NxReal mass = 0)
    {
        NxBodyDesc body;
        body.mass = mass;
        NxActorDesc desc;
        desc.shapes.pushBack(&shape);
        if (mass > 0)
            desc.body = &body;
        desc.globalPose.t = position;
        return scene->createActor(desc);
    }
    NxShape* addShape(NxShapeDesc& shape, const NxVec3& position, NxReal mass = 0)
    {
        NxActor* actor = addActor(shape, position, mass);
        return actor ? actor->getShapes()[0] : nullptr;
    }

    // The hull of a pyramid: 4 base corners and an apex (6 triangles).
    NxConvexMesh* cookPyramid()
    {
        const NxVec3 points[5] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 2, 0}};
        NxConvexMeshDesc desc;
        desc.numVertices = 5;
        desc.pointStrideBytes = sizeof(NxVec3);
        desc.points = points;
        desc.flags = NX_CF_COMPUTE_CONVEX;
        MemoryWriteBuffer out;
        if (!NxCookConvexMesh(desc, out))
            return nullptr;
        return sdk->createConvexMesh(MemoryReadBuffer(out.data, out.currentSize));
    }
    // Two triangles of a 4 by 4 square in y = 0.
    NxTriangleMesh* cookSquare()
    {
        const NxVec3 points[4] = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
        const NxU32 triangles[6] = {0, 2, 1, 0, 3, 2};
        NxTriangleMeshDesc desc;
        desc.numVertices = 4;
        desc.numTriangles = 2;
        desc.pointStrideBytes = sizeof(NxVec3);
        desc.triangleStrideBytes = 3 * sizeof(NxU32);
        desc.points = points;
        desc.triangles = triangles;
        MemoryWriteBuffer out;
        if (!NxCookTriangleMesh(desc, out))
            return nullptr;
        return sdk->createTriangleMesh(MemoryReadBuffer(out.data, out.currentSize));
    }
};
