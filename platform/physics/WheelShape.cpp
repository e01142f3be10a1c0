/*
 * Simulates a wheel as a per-step Bullet action: a suspension ray plus a tyre model that pushes
 * the actor's body and any dynamic body it stands on. updateAction casts WheelRay down the mount's
 * up axis; WheelRay skips the wheel's own body and intersects static boxes exactly. From the hit,
 * updateAction applies a spring and damper load, then longitudinal and lateral tyre impulses
 * coupled to the axle speed, then a twist torque. It records everything for getContact. Setters
 * validate their input through refuse. forgetActor and forgetShape clear the stored contact shape,
 * and rollWithBody sets the axle speed from the body's motion.
 */
#include "platform/physics/WheelShape.h"

#include "platform/physics/ActorImpl.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/LayerReport.h"
#include "platform/physics/MeshImpl.h"
#include "platform/physics/SceneImpl.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace {

// Closest hit along the suspension, skipping the wheel's own body; remembers the compound
// child or triangle it hit. Boxes are intersected exactly here: Bullet's convex cast loses
// centimetres on boxes as large as a course's ground box.
class WheelRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* own) :
        ClosestRayResultCallback(from, to), self(own)
    {
    }

    // Runs for each broadphase candidate. For a non-rigid-body object that shapeOf reports as a
    // box, the intersection is done here and false is returned so Bullet does not test it again.
    // const_cast is needed because hitBox writes the result fields from inside this const method.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const btCollisionObject* object =
            static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self)
            return false;
        if (!ClosestRayResultCallback::needsCollision(proxy))
            return false;
        // Static boxes (tiled or not) are tested whole, exactly.
        if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY)
            return true;
        ShapeCore* shape = SceneImpl::shapeOf(object, -1);
        if (!shape || shape->nx().getType() != NX_SHAPE_BOX)
            return true;
        const_cast<WheelRay*>(this)->hitBox(
            object, toBt(static_cast<BoxShapeImpl*>(shape)->getDimensions()));
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override
    {
        // m_localShapeInfo, when present, carries the triangle or compound-child index that
        // updateAction later uses to look up the shape and material.
        index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const btCollisionObject* self;
    int index = -1;

private:
    // Slab test in the box's frame.
    void hitBox(const btCollisionObject* object, const btVector3& half)
    {
        const btTransform& t = object->getWorldTransform();
        // Ray start and direction are brought into the box's frame. Fractions measured along dir
        // match the world ray's 0..1 fractions.
        btVector3 from = t.invXform(m_rayFromWorld);
        btVector3 dir = t.getBasis().transpose() * (m_rayToWorld - m_rayFromWorld);
        btScalar enter = 0, leave = 1;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to a slab misses unless its start lies within that slab.
            if (std::fabs(dir[i]) < btScalar(1e-12)) {
                if (std::fabs(from[i]) > half[i])
                    return;
                continue;
            }
            // a and b are the fractions where the ray crosses the two planes of this axis. The
            // latest entry and earliest exit are kept, and the axis of the latest entry gives the
            // normal. Example: half 1, from x = −3, dir x = 4 gives a = 0.5 and b = 1, with normal
            // −x.
            btScalar a = (-half[i] - from[i]) / dir[i], b = (half[i] - from[i]) / dir[i];
            if (a > b)
                std::swap(a, b);
            if (a > enter) {
                enter = a;
                axis = i;
            }
            leave = std::min(leave, b);
            if (enter > leave)
                return;
        }
        // The hit is only taken if it is nearer than the current closest one (initially fraction
        // 1).
        if (enter >= m_closestHitFraction)
            return;
        btVector3 normal;
        // axis < 0 means the entry stayed at 0, so the ray starts inside or on the box; the normal
        // then opposes the ray.
        if (axis < 0) {
            normal = -(m_rayToWorld - m_rayFromWorld).normalized(); // starts inside the box
        } else {
            btVector3 local(0, 0, 0);
            local[axis] = dir[axis] > 0 ? -1 : 1;
            normal = t.getBasis() * local;
        }
        m_closestHitFraction = enter;
        m_collisionObject = object;
        m_hitNormalWorld = normal;
        m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, enter);
        // A box hit has no triangle or child index.
        index = -1;
    }
};

btScalar clampAbs(btScalar v, btScalar limit)
{
    return std::max(-limit, std::min(limit, v));
}

} // namespace

WheelShapeImpl::WheelShapeImpl(const NxWheelShapeDesc& d) :
    radius(d.radius), travel(d.suspensionTravel), suspension(d.suspension),
    longitudinal(d.longitudinalTireForceFunction), lateral(d.lateralTireForceFunction),
    inverseWheelMass(d.inverseWheelMass), wheelFlags(d.wheelFlags), motorTorque(d.motorTorque),
    brakeTorque(d.brakeTorque), steerAngle(d.steerAngle)
{
}

// Reports a bad value and returns whether it was bad; setters assign only when it returns false.
// Tests written as !(x > 0) also reject NaN.
bool WheelShapeImpl::refuse(bool bad, const char* message) const
{
    if (bad)
        NX_REPORT(actor->sceneImpl().out(), NXE_INVALID_PARAMETER, message);
    return bad;
}

void WheelShapeImpl::setRadius(NxReal r)
{
    if (!refuse(!(r > 0) || !std::isfinite(r), "NxWheelShape::setRadius: must be above 0"))
        radius = r;
}
void WheelShapeImpl::setSuspensionTravel(NxReal t)
{
    if (!refuse(!(t >= 0) || !std::isfinite(t),
                "NxWheelShape::setSuspensionTravel: must not be negative"))
        travel = t;
}
void WheelShapeImpl::setSuspension(const NxSpringDesc& s)
{
    if (!refuse(!s.isValid(), "NxWheelShape::setSuspension: spring refused"))
        suspension = s;
}
void WheelShapeImpl::setLongitudinalTireForceFunction(const NxTireFunctionDesc& f)
{
    if (!refuse(!f.isValid(), "NxWheelShape::setLongitudinalTireForceFunction: refused"))
        longitudinal = f;
}
void WheelShapeImpl::setLateralTireForceFunction(const NxTireFunctionDesc& f)
{
    if (!refuse(!f.isValid(), "NxWheelShape::setLateralTireForceFunction: refused"))
        lateral = f;
}
void WheelShapeImpl::setInverseWheelMass(NxReal m)
{
    if (!refuse(!(m > 0) || !std::isfinite(m),
                "NxWheelShape::setInverseWheelMass: must be above 0"))
        inverseWheelMass = m;
}
void WheelShapeImpl::setMotorTorque(NxReal t)
{
    if (!refuse(!std::isfinite(t), "NxWheelShape::setMotorTorque: not a number"))
        motorTorque = t;
}
void WheelShapeImpl::setBrakeTorque(NxReal t)
{
    if (!refuse(!(t >= 0) || !std::isfinite(t),
                "NxWheelShape::setBrakeTorque: must not be negative"))
        brakeTorque = t;
}
void WheelShapeImpl::setSteerAngle(NxReal a)
{
    if (!refuse(!std::isfinite(a), "NxWheelShape::setSteerAngle: not a number"))
        steerAngle = a;
}
void WheelShapeImpl::setAxleSpeed(NxReal s)
{
    if (!refuse(!std::isfinite(s), "NxWheelShape::setAxleSpeed: not a number"))
        axleSpeed = clampAbs(s, kMaxAxleSpeed);
}

NxShape* WheelShapeImpl::getContact(NxWheelContactData& data) const
{
    // With no contact, data is left untouched.
    if (!contactShape)
        return nullptr;
    data = contact;
    return &contactShape->nx();
}

void WheelShapeImpl::forgetActor(const ActorImpl* other)
{
    // Drops the stored contact when it belongs to the given actor, after which getContact returns
    // null.
    if (contactShape && contactShape->actor == other)
        contactShape = nullptr;
}

void WheelShapeImpl::forgetShape(const ShapeCore* other)
{
    if (contactShape == other)
        contactShape = nullptr;
}

btVector3 WheelShapeImpl::heading(const btMatrix3x3& axes) const
{
    // Rotates the forward axis (column 2) toward column 0 by steerAngle; at 0 the heading is
    // column 2 itself.
    return axes.getColumn(0) * std::sin(steerAngle) + axes.getColumn(2) * std::cos(steerAngle);
}

void WheelShapeImpl::rollWithBody()
{
    btRigidBody* body = actor ? actor->body() : nullptr;
    if (!body)
        return;
    const btTransform mount = actor->actorTransform() * toBt(localPose);
    const btVector3 v =
        body->getVelocityInLocalPoint(mount.getOrigin() - body->getCenterOfMassPosition());
    // Sets the axle speed to the body's speed along the heading at the mount divided by the
    // radius: 10 m/s on a 0.5 m wheel gives 20 rad/s.
    axleSpeed = clampAbs(v.dot(heading(mount.getBasis())) / radius, kMaxAxleSpeed);
}

// Motor and brake on an axle that touches nothing.
void WheelShapeImpl::spinFree(btScalar h)
{
    btScalar w = axleSpeed + h * motorTorque * kMotorTorqueScale * inverseWheelMass;
    btScalar brake = h * brakeTorque * kBrakeTorqueScale * inverseWheelMass;
    // The brake pulls w toward 0 but never past it: w 5 with brake 2 gives 3, and w 1 with brake 2
    // gives 0.
    w = std::fabs(w) <= brake ? 0 : w - (w > 0 ? brake : -brake);
    axleSpeed = clampAbs(w, kMaxAxleSpeed);
}

void WheelShapeImpl::updateAction(btCollisionWorld* world, btScalar h)
{
    btRigidBody* body = actor->body();
    if (!body)
        return;
    // A sleeping body stays asleep unless the motor drives it.
    if (!body->isActive()) {
        if (motorTorque == 0)
            return; // asleep and nothing drives it
        body->activate(true);
    }

    btTransform mount = actor->actorTransform() * toBt(localPose);
    const btMatrix3x3& axes = mount.getBasis();
    btVector3 up = axes.getColumn(1);
    // The ray covers travel plus radius. Example: travel 0.3 and radius 0.4 give 0.7; a hit at
    // fraction 0.8 leaves a compression of 0.7 − 0.56 = 0.14.
    btScalar rayLength = travel + radius;
    btVector3 from = mount.getOrigin();
    btVector3 to = from - up * rayLength;
    WheelRay ray(from, to, body);
    world->rayTest(from, to, ray);
    // With no ground under the wheel, the contact is cleared and only motor and brake act on the
    // axle.
    if (!ray.hasHit()) {
        contactShape = nullptr;
        spinFree(h);
        return;
    }

    // What was hit: shape, material, and the other body when it moves.
    const btCollisionObject* other = ray.m_collisionObject;
    // The recorded index picks a compound child only for rigid bodies; other objects are looked up
    // with −1.
    ShapeCore* hitShape = SceneImpl::shapeOf(
        other,
        ray.m_collisionObject->getInternalType() == btCollisionObject::CO_RIGID_BODY ? ray.index
                                                                                     : -1);
    NxMaterialIndex material = hitShape ? hitShape->material : 0;
    // For a mesh with per-triangle materials, the hit triangle's material replaces the shape's.
    if (hitShape && hitShape->nx().getType() == NX_SHAPE_MESH) {
        const TriangleMeshImpl& mesh = static_cast<TriangleMeshShapeImpl*>(hitShape)->meshImpl();
        if (mesh.hasMaterials() && ray.index >= 0)
            material = mesh.getTriangleMaterial(static_cast<NxU32>(ray.index));
    }
    btRigidBody* otherBody = const_cast<btRigidBody*>(btRigidBody::upcast(other));
    // Bodies with infinite mass are treated as ground: they are neither pushed nor woken.
    if (otherBody && otherBody->getInvMass() == 0)
        otherBody = nullptr;

    btVector3 point = ray.m_hitPointWorld;
    btVector3 normal = ray.m_hitNormalWorld.normalized();
    btVector3 relBody = point - body->getCenterOfMassPosition();
    btVector3 relOther =
        otherBody ? point - otherBody->getCenterOfMassPosition() : btVector3(0, 0, 0);
    // slipVelocity is re-evaluated after each push, so each later impulse sees the velocity left
    // by the earlier ones.
    auto slipVelocity = [&]() {
        btVector3 v = body->getVelocityInLocalPoint(relBody);
        return otherBody ? v - otherBody->getVelocityInLocalPoint(relOther) : v;
    };
    auto push = [&](const btVector3& impulse) {
        body->applyImpulse(impulse, relBody);
        if (otherBody) {
            otherBody->applyImpulse(-impulse, relOther);
            otherBody->activate();
        }
    };
    // Sum of the effective inverse masses of both bodies at the contact along dir.
    auto denominator = [&](const btVector3& dir) {
        btScalar d = body->computeImpulseDenominator(point, dir);
        return otherBody ? d + otherBody->computeImpulseDenominator(point, dir) : d;
    };

    // Suspension: measured along the wheel's up axis, pushing along the ground normal (the
    // wheel's linkage takes the rest; pushing along a tilted axis would roll the car away).
    btScalar compression = rayLength - ray.m_closestHitFraction * rayLength;
    // The rate is positive while the wheel is being pressed toward its mount.
    btScalar rate = -slipVelocity().dot(up); // compression speed
    // The spring rests at targetValue·travel of compression: spring 1000, travel 0.3 and target
    // 0.5 give a rest of 0.15, so a compression of 0.14 gives −10. Past full travel a stiffer bump
    // stop is added.
    btScalar spring = suspension.spring * (compression - suspension.targetValue * travel);
    if (compression > travel)
        spring += suspension.spring * kBumpStopStiffness * (compression - travel);
    btScalar load =
        spring + (suspension.damper + suspension.spring * kSuspensionDampingTime) * rate;
    // The load is clamped at zero, so the suspension pushes but never pulls.
    load = std::max(btScalar(0), load);
    push(normal * (load * h));

    // Tyre frame in the ground plane.
    const btVector3 steered = heading(axes);
    // The heading is projected onto the ground plane. If it lies almost along the normal, no tyre
    // impulses are applied and side stays zero.
    btVector3 forward = steered - normal * steered.dot(normal);
    btScalar groundScale = 1;
    // With a weight of 0 the ground material has no effect; with a weight of 1, groundScale equals
    // the material's dynamic friction.
    if (kGroundFrictionWeight != 0)
        groundScale = 1 - kGroundFrictionWeight +
            kGroundFrictionWeight * actor->sceneImpl().materialDesc(material).dynamicFriction;

    btScalar longImpulse = 0, latImpulse = 0, longSlip = 0, latSlip = 0;
    btVector3 side(0, 0, 0);
    btScalar invAxle = inverseWheelMass;
    // Motor and brake act on the axle first, as in spinFree, before the tyre exchanges impulse
    // with the ground.
    btScalar w = axleSpeed + h * motorTorque * kMotorTorqueScale * invAxle;
    btScalar brake = h * brakeTorque * kBrakeTorqueScale * invAxle;
    w = std::fabs(w) <= brake ? 0 : w - (w > 0 ? brake : -brake);
    if (forward.length2() > btScalar(1e-8)) {
        forward.normalize();
        side = forward.cross(normal);

        // Longitudinal: the impulse that would match the tyre surface to the ground,
        // shared between axle and body, capped by the curve.
        btScalar vLong = slipVelocity().dot(forward);
        // Slip is the tyre surface speed minus the ground-relative speed. The divisor's floor
        // keeps the ratio bounded near standstill.
        btScalar slipSpeed = w * radius - vLong;
        longSlip = slipSpeed / std::max(std::fabs(vLong), btScalar(kSlipFloorSpeed));
        btScalar mu = longitudinal.hermiteEval(longSlip);
        // When slip is barely moving, at least the curve's extremum is used, so a tyre at rest
        // holds with full grip.
        if (std::fabs(slipSpeed) < kStaticSlipSpeed)
            mu = std::max(mu, longitudinal.extremumValue);
        btScalar cap = load * h * mu * longitudinal.stiffnessFactor * kTireForceScale * groundScale;
        // The impulse that would zero the slip, where r²·invAxle is the axle's share of the
        // inverse mass. The reaction at 715 slows or speeds the axle by the same impulse.
        btScalar needed = slipSpeed / (radius * radius * invAxle + denominator(forward));
        longImpulse = clampAbs(needed, cap);
        w -= longImpulse * radius * invAxle;
        push(forward * longImpulse);

        // Lateral: the impulse that would stop the sideways slide, capped by the curve.
        btScalar vLat = slipVelocity().dot(side);
        latSlip = vLat / std::max(std::fabs(vLong), btScalar(kSlipFloorSpeed));
        mu = lateral.hermiteEval(latSlip);
        if (std::fabs(vLat) < kStaticSlipSpeed)
            mu = std::max(mu, lateral.extremumValue);
        cap = load * h * mu * lateral.stiffnessFactor * kTireForceScale * groundScale;
        // The sideways impulse cancels vLat, up to the cap.
        latImpulse = clampAbs(-vLat / denominator(side), cap);
        push(side * latImpulse);

        // Twist: the contact holds the body to the turn that rolls it along its heading
        // while the centre of mass runs straight on (none for an unsteered wheel), with a
        // torque about the normal of at most kTwistArm * load.
        btScalar turn = 0;
        if (steerAngle != 0) {
            // Distance of the contact ahead of the centre of mass. It is kept at least
            // kTwistMinOffset from zero so the division stays bounded.
            btScalar ahead = relBody.dot(axes.getColumn(2));
            if (std::fabs(ahead) < kTwistMinOffset)
                ahead = ahead < 0 ? -kTwistMinOffset : kTwistMinOffset;
            // The turn rate at which this contact would roll along its heading: forward
            // speed·sin(steer)/distance ahead.
            turn = slipVelocity().dot(forward) * std::sin(steerAngle) / ahead;
        }
        btScalar spin = body->getAngularVelocity().dot(normal);
        btScalar twistDenominator = normal.dot(body->getInvInertiaTensorWorld() * normal);
        if (otherBody) {
            spin -= otherBody->getAngularVelocity().dot(normal);
            twistDenominator += normal.dot(otherBody->getInvInertiaTensorWorld() * normal);
        }
        // The torque impulse brings the relative spin about the normal to `turn`, capped at
        // kTwistArm·load·h scaled by the ground.
        btScalar twist =
            clampAbs((turn - spin) / twistDenominator, load * h * kTwistArm * groundScale);
        body->applyTorqueImpulse(normal * twist);
        if (otherBody)
            otherBody->applyTorqueImpulse(-normal * twist);
    }
    // The axle speed is stored even when the tyre impulses were skipped.
    axleSpeed = clampAbs(w, kMaxAxleSpeed);

    contactShape = hitShape;
    contact.contactPoint = toNx(point);
    contact.contactNormal = toNx(normal);
    contact.longitudinalDirection = toNx(forward);
    contact.lateralDirection = toNx(side);
    contact.contactForce = load;
    contact.longitudinalSlip = longSlip;
    contact.lateralSlip = latSlip;
    contact.longitudinalImpulse = longImpulse;
    contact.lateralImpulse = latImpulse;
    contact.otherShapeMaterialIndex = material;
    // contactPosition holds the suspension compression, not a position.
    contact.contactPosition = compression;
}
