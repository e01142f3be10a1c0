#pragma once

// Private to the layer: builds the contact reports of a step from Bullet's manifolds.
#include "platform/physics/NxUserContactReport.h"

#include <map>
#include <utility>
#include <vector>

class SceneImpl;
class ActorImpl;
class btDispatcher;

class ContactReporter {
public:
    void begin();
    // After each sub-step: the pairs that touched in it (a point with an impulse above 0)
    // replace their points with this sub-step's; impulses add up over the step.
    void collect(SceneImpl& scene, btDispatcher& dispatcher);
    // One onContactNotify per touching actor pair, in the order of the actors' creation.
    void deliver(NxUserContactReport* report, NxReal dt);
    // An actor is going away: forget what was collected about it.
    void forget(const ActorImpl* actor);

private:
    struct Point {
        NxShape* shapes[2];
        NxVec3 normal; // from actor 1 towards actor 0
        NxContactPoint point;
    };
    struct Entry {
        ActorImpl* actors[2] = {nullptr, nullptr};
        int subStep = -1;
        std::vector<Point> points;
        NxVec3 normalImpulse;
        NxVec3 frictionImpulse;
    };

    std::map<std::pair<NxU32, NxU32>, Entry> entries;
    NxContactStream stream;
};
