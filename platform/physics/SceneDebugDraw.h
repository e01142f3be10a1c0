#pragma once

// Private to the layer: the scene's debug-renderable record, drawn by Bullet's own debug
// drawing (shapes and contact points) and by the wheels' rays, only when someone asks for it.
// Bullet's wireframe hands over mesh triangles, which go in as their three edges (Bullet's
// own default): filled, a course would hide everything behind it. So the record holds no
// triangles.
#include "platform/physics/NxDebugRenderable.h"

#include <LinearMath/btIDebugDraw.h>

#include <vector>

class NxActor;
class NxWheelShape;
class btDynamicsWorld;

class SceneDebugDraw : public btIDebugDraw {
public:
    // Draws the world and the actors' wheels afresh into the record. The record and its
    // arrays stay valid until the next fill or the end of the scene.
    const NxDebugRenderable& fill(btDynamicsWorld& world, NxActor* const* actors, NxU32 count);

    // 0xRRGGBB of a colour with components in 0 to 1 (clamped, rounded).
    static NxU32 packColor(const btVector3& color);

    // Bodies white while awake, blue asleep; contacts yellow. No colour that the wheels use.
    DefaultColors getDefaultColors() const override;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawContactPoint(const btVector3& pointOnB, const btVector3& normalOnB, btScalar distance,
                          int lifeTime, const btVector3& color) override;
    void reportErrorWarning(const char*) override { }
    void draw3dText(const btVector3&, const char*) override { }
    void setDebugMode(int mode) override { debugMode = mode; }
    int getDebugMode() const override { return debugMode; }

private:
    void addWheel(const NxWheelShape& wheel);
    void addLine(const NxVec3& p0, const NxVec3& p1, NxU32 color);

    int debugMode = DBG_DrawWireframe | DBG_DrawContactPoints;
    std::vector<NxDebugPoint> points;
    std::vector<NxDebugLine> lines;
    NxDebugRenderable record {0, nullptr, 0, nullptr, 0, nullptr};
};
