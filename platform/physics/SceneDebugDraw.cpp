/*
 * Builds the scene's debug record. fill clears the point and line lists and lets Bullet draw the
 * world through this object's drawLine and drawContactPoint overrides. It then adds each wheel
 * shape's suspension ray, rim and contact normal, and finally points the record at the vectors'
 * data. Bullet's colours arrive as 0-to-1 triples and are packed into 0xRRGGBB words.
 */
#include "platform/physics/SceneDebugDraw.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxWheelShape.h"

#include <BulletDynamics/Dynamics/btDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Contact normals are drawn this long (m), whatever the penetration: a developer looks for
// their direction.
const NxReal kContactNormalLength = 0.5f;
// The rim is drawn as a polygon of this many lines per wheel.
const int kWheelSegments = 16;
const NxU32 kSuspensionColor = 0x808080;
const NxU32 kWheelTouchingColor = 0x00FF00;
const NxU32 kWheelAirborneColor = 0xFF0000;
const NxU32 kContactColor = 0xFFFF00;

// The record counts in 32 bits; more primitives than that are left out.
template <class T> NxU32 countOf(const std::vector<T>& items)
{
    // Clamping keeps the count at most 0xFFFFFFFF, so the record never claims more items than the
    // vector holds.
    return static_cast<NxU32>(std::min<size_t>(items.size(), std::numeric_limits<NxU32>::max()));
}

} // namespace

// Red lands in the high byte: (1, 0.5, 0) gives 255, lround(127.5) = 128 and 0, so 0xFF8000. A
// component of 1.2 packs as 255 and one of -0.3 as 0.
NxU32 SceneDebugDraw::packColor(const btVector3& color)
{
    NxU32 word = 0;
    for (int i = 0; i < 3; ++i) {
        btScalar c = color[i];
        c = c > 1 ? 1 : (c > 0 ? c : 0); // NaN becomes 0 too
        word = (word << 8) | static_cast<NxU32>(std::lround(c * 255));
    }
    return word;
}

btIDebugDraw::DefaultColors SceneDebugDraw::getDefaultColors() const
{
    DefaultColors colors;
    colors.m_activeObject.setValue(1, 1, 1);
    colors.m_deactivatedObject.setValue(0, 0.5f, 1);
    colors.m_wantsDeactivationObject.setValue(0, 1, 1);
    colors.m_disabledDeactivationObject.setValue(1, 0.5f, 0);
    colors.m_disabledSimulationObject.setValue(0.3f, 0.3f, 0.3f);
    colors.m_aabb.setValue(1, 0, 1);
    // (1, 1, 0) packs to 0xFFFF00, so Bullet's contact points and the wheels' contact normals
    // share one colour.
    colors.m_contactPoint.setValue(1, 1, 0); // kContactColor
    return colors;
}

const NxDebugRenderable& SceneDebugDraw::fill(btDynamicsWorld& world, NxActor* const* actors,
                                              NxU32 count)
{
    points.clear();
    lines.clear();
    // Attached only while drawing: the steps never see a debug drawer.
    world.setDebugDrawer(this);
    world.debugDrawWorld();
    world.setDebugDrawer(nullptr);
    // Every shape of every actor is asked isWheel; shapes that are not wheels return null and are
    // skipped.
    for (NxU32 a = 0; a < count; ++a)
        for (NxU32 s = 0; s < actors[a]->getNbShapes(); ++s)
            if (const NxWheelShape* wheel = actors[a]->getShapes()[s]->isWheel())
                addWheel(*wheel);
    // The record is built only after the last push_back, since a later growth of the vectors would
    // move the data it points at.
    record =
        NxDebugRenderable(countOf(points), points.data(), countOf(lines), lines.data(), 0, nullptr);
    return record;
}

void SceneDebugDraw::addLine(const NxVec3& p0, const NxVec3& p1, NxU32 color)
{
    lines.push_back({p0, p1, color});
}

void SceneDebugDraw::drawLine(const btVector3& from, const btVector3& to, const btVector3& color)
{
    addLine(toNx(from), toNx(to), packColor(color));
}

// Distance and lifetime are ignored. Each contact becomes a point plus a fixed-length normal line,
// both in Bullet's colour.
void SceneDebugDraw::drawContactPoint(const btVector3& pointOnB, const btVector3& normalOnB,
                                      btScalar, int, const btVector3& color)
{
    NxU32 word = packColor(color);
    points.push_back({toNx(pointOnB), word});
    addLine(toNx(pointOnB), toNx(pointOnB + normalOnB * kContactNormalLength), word);
}

// The suspension ray from the mount, the wheel at its present compression in its steered
// plane (green touching, red airborne) and the ground's normal at the contact.
void SceneDebugDraw::addWheel(const NxWheelShape& wheel)
{
    NxMat34 pose = wheel.getGlobalPose();
    NxVec3 up = pose.M.getColumn(1);
    NxReal radius = wheel.getRadius();
    NxReal travel = wheel.getSuspensionTravel();
    NxWheelContactData contact;
    bool touching = wheel.getContact(contact) != nullptr;
    // contactPosition is taken off the full travel. For example, travel 0.3 and contactPosition
    // 0.1 put the centre 0.2 below the mount. An airborne wheel hangs at full travel.
    NxReal extension = touching ? travel - contact.contactPosition : travel;
    // The grey line spans the ray's full reach: travel plus radius below the mount.
    addLine(pose.t, pose.t - up * (travel + radius), kSuspensionColor);

    NxReal steer = wheel.getSteerAngle();
    // The rolling axis +z is turned by the steer angle about y. Steer 0 gives column 2, and pi/2
    // gives column 0.
    NxVec3 heading = pose.M.getColumn(0) * std::sin(steer) + pose.M.getColumn(2) * std::cos(steer);
    NxVec3 centre = pose.t - up * extension;
    NxU32 color = touching ? kWheelTouchingColor : kWheelAirborneColor;
    // The rim starts at the top (angle 0), and i = kWheelSegments reaches 2 pi, so the last line
    // returns to the start and closes the circle.
    NxVec3 previous = centre + up * radius;
    for (int i = 1; i <= kWheelSegments; ++i) {
        NxReal a = NxTwoPi * i / kWheelSegments;
        NxVec3 next = centre + up * (radius * std::cos(a)) + heading * (radius * std::sin(a));
        addLine(previous, next, color);
        previous = next;
    }
    if (touching)
        addLine(contact.contactPoint,
                contact.contactPoint + contact.contactNormal * kContactNormalLength, kContactColor);
}
