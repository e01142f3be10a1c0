#pragma once

#include "platform/physics/NxArray.h"
#include "platform/physics/NxVec3.h"

class NxActor;
class NxShape;

// Contact-report flags of actor-group pairs (NxScene::setActorGroupPairFlags) and the
// events handed to NxUserContactReport::onContactNotify.
enum NxContactPairFlag : int {
    NX_IGNORE_PAIR = 0,
    NX_NOTIFY_ON_TOUCH = 8 // report every step in which the two actors touch
};

// One contact point: world position, separation (negative when penetrating, metres) and
// the normal impulse it carried in the step (N s).
struct NxContactPoint {
    NxVec3 point;
    NxReal separation = 0;
    NxReal normalImpulse = 0;
};

// Points of one shape pair that share a normal (within a few degrees).
struct NxContactPatch {
    NxVec3 normal; // world space, pointing from shape 1 towards shape 0
    NxU32 firstPoint = 0;
    NxU32 pointCount = 0;
};

// One touching pair of shapes; shapes[0] belongs to actor 0 of the pair.
struct NxContactShapePair {
    NxShape* shapes[2] = {nullptr, nullptr};
    NxU32 firstPatch = 0;
    NxU32 patchCount = 0;
};

// All the contacts of one actor pair, stored flat; walk it with NxContactStreamIterator.
struct NxContactStream {
    NxArray<NxContactShapePair> pairs;
    NxArray<NxContactPatch> patches;
    NxArray<NxContactPoint> points;
};

// What the contact report receives for one touching actor pair. Valid only during the call.
class NxContactPair {
public:
    NxActor* actors[2] = {nullptr, nullptr};
    const NxContactStream* stream = nullptr;
    NxVec3 sumNormalForce;   // sum over the points of normal impulse / step time, world space
    NxVec3 sumFrictionForce; // friction part of the same sum, world space
};

// Walks a contact stream: shape pairs, then the patches of the current pair, then the
// points of the current patch. Each goNext... must return true before its data is read.
class NxContactStreamIterator {
public:
    explicit NxContactStreamIterator(const NxContactStream* s) : stream(s) { }

    NxU32 getNumPairs() const { return stream ? stream->pairs.size() : 0; }
    bool goNextPair()
    {
        if (!stream || pair + 1 >= static_cast<int>(stream->pairs.size()))
            return false;
        ++pair;
        patch = -1;
        point = -1;
        return true;
    }
    NxShape* getShape(NxU32 side) const { return stream->pairs[pair].shapes[side & 1]; }
    NxU32 getNumPatches() const { return stream->pairs[pair].patchCount; }

    bool goNextPatch()
    {
        if (pair < 0 || patch + 1 >= static_cast<int>(stream->pairs[pair].patchCount))
            return false;
        ++patch;
        point = -1;
        return true;
    }
    const NxVec3& getPatchNormal() const { return currentPatch().normal; }
    NxU32 getNumPoints() const { return currentPatch().pointCount; }

    bool goNextPoint()
    {
        if (patch < 0 || point + 1 >= static_cast<int>(currentPatch().pointCount))
            return false;
        ++point;
        return true;
    }
    const NxVec3& getPoint() const { return currentPoint().point; }
    NxReal getSeparation() const { return currentPoint().separation; }
    NxReal getPointNormalImpulse() const { return currentPoint().normalImpulse; }

private:
    const NxContactPatch& currentPatch() const
    {
        return stream->patches[stream->pairs[pair].firstPatch + patch];
    }
    const NxContactPoint& currentPoint() const
    {
        return stream->points[currentPatch().firstPoint + point];
    }

    const NxContactStream* stream;
    int pair = -1;
    int patch = -1;
    int point = -1;
};
