/*
 * Gathers contact points from Bullet's manifolds after each sub-step into one entry per actor
 * pair, then hands them to the user's contact report at the end of a step. begin empties the
 * entries. collect runs once per sub-step: per pair it keeps only the latest touching sub-step's
 * points while adding impulses across all sub-steps. deliver groups each pair's points into shape
 * pairs and normal patches, calls onContactNotify and empties the entries again. forget drops any
 * entry naming an actor so no report refers to it.
 */
#include "platform/physics/ContactReporter.h"

#include "platform/physics/ActorImpl.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/SceneImpl.h"
#include "platform/physics/ShapeImpl.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace {

// Points whose normals differ by less than about 5 degrees share a patch.
const NxReal kPatchCosine = 0.996f;

} // namespace

void ContactReporter::begin()
{
    entries.clear();
}

void ContactReporter::forget(const ActorImpl* actor)
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.actors[0] == actor || it->second.actors[1] == actor)
            it = entries.erase(it);
        else
            ++it;
    }
}

void ContactReporter::collect(SceneImpl& scene, btDispatcher& dispatcher)
{
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0)
            continue;
        ActorImpl* a0 = SceneImpl::actorOf(m->getBody0());
        ActorImpl* a1 = SceneImpl::actorOf(m->getBody1());
        // Missing actors, a body touching itself and groups the scene does not report are skipped
        // before any entry exists.
        if (!a0 || !a1 || a0 == a1 || !scene.reportsPair(a0->getGroup(), a1->getGroup()))
            continue;
        // Actor 0 of a report is the one created first.
        bool swap = a0->serialNumber() > a1->serialNumber();
        std::pair<NxU32, NxU32> key = swap ? std::make_pair(a1->serialNumber(), a0->serialNumber())
                                           : std::make_pair(a0->serialNumber(), a1->serialNumber());
        Entry* entry = nullptr;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Only points that pushed in this sub-step; a separation test keeps points that
            // merely hover within the contact margin.
            if (!(pt.getAppliedImpulse() > 0))
                continue;
            ShapeCore* s0 = SceneImpl::shapeOf(m->getBody0(), pt.m_index0);
            ShapeCore* s1 = SceneImpl::shapeOf(m->getBody1(), pt.m_index1);
            if (!s0 || !s1)
                continue;
            // The entry is looked up only once a point qualifies, so a pair with no impulse this
            // sub-step keeps its earlier points. A second manifold of the same pair in one
            // sub-step appends, since subStep already matches.
            if (!entry) {
                entry = &entries[key];
                entry->actors[0] = swap ? a1 : a0;
                entry->actors[1] = swap ? a0 : a1;
                if (entry->subStep != scene.currentSubStep()) {
                    entry->points.clear();
                    entry->subStep = scene.currentSubStep();
                }
            }
            // When the actors were swapped, the normal and friction impulse are negated so they
            // still point from actor 1 towards actor 0.
            btScalar sign = swap ? -1 : 1;
            Point p;
            p.shapes[0] = &(swap ? s1 : s0)->nx();
            p.shapes[1] = &(swap ? s0 : s1)->nx();
            p.normal =
                toNx(pt.m_normalWorldOnB * sign); // Bullet's normal points from body 1 to body 0
            // The reported point lies midway between the two bodies' points.
            p.point.point = toNx((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            p.point.separation = pt.getDistance();
            p.point.normalImpulse = pt.getAppliedImpulse();
            entry->points.push_back(p);
            // Impulses keep summing over every sub-step until deliver or begin clears the entry,
            // while points are reset per sub-step.
            entry->normalImpulse += p.normal * pt.getAppliedImpulse();
            entry->frictionImpulse +=
                toNx((pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                      pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2) *
                     sign);
        }
    }
}

void ContactReporter::deliver(NxUserContactReport* report, NxReal dt)
{
    for (auto& item : entries) {
        Entry& e = item.second;
        // One stream is reused for every pair, so the report must read it inside onContactNotify;
        // the next pair overwrites it.
        stream.pairs.clear();
        stream.patches.clear();
        stream.points.clear();
        // Shape pairs in the order they first appear; points grouped by normal within them.
        std::vector<bool> done(e.points.size(), false);
        for (size_t i = 0; i < e.points.size(); ++i) {
            if (done[i])
                continue;
            NxContactShapePair pair;
            pair.shapes[0] = e.points[i].shapes[0];
            pair.shapes[1] = e.points[i].shapes[1];
            pair.firstPatch = stream.patches.size();
            for (size_t j = i; j < e.points.size(); ++j) {
                const Point& seed = e.points[j];
                if (done[j] || seed.shapes[0] != pair.shapes[0] || seed.shapes[1] != pair.shapes[1])
                    continue;
                NxContactPatch patch;
                patch.normal = seed.normal;
                patch.firstPoint = stream.points.size();
                // A patch takes the remaining points of the same shape pair whose normal is within
                // kPatchCosine of the seed's, not of a running average. The seed matches itself,
                // so every patch holds at least one point.
                for (size_t k = j; k < e.points.size(); ++k) {
                    const Point& p = e.points[k];
                    if (done[k] || p.shapes[0] != pair.shapes[0] || p.shapes[1] != pair.shapes[1] ||
                        p.normal.dot(seed.normal) < kPatchCosine)
                        continue;
                    stream.points.pushBack(p.point);
                    done[k] = true;
                }
                patch.pointCount = stream.points.size() - patch.firstPoint;
                stream.patches.pushBack(patch);
            }
            pair.patchCount = stream.patches.size() - pair.firstPatch;
            stream.pairs.pushBack(pair);
        }
        NxContactPair pair;
        pair.actors[0] = e.actors[0];
        pair.actors[1] = e.actors[1];
        pair.stream = &stream;
        // Impulses summed over the step become forces by dividing by dt; an impulse of 0.5 with dt
        // 0.01 gives 50.
        pair.sumNormalForce = e.normalImpulse / dt;
        pair.sumFrictionForce = e.frictionImpulse / dt;
        report->onContactNotify(pair, NX_NOTIFY_ON_TOUCH);
    }
    entries.clear();
}
