/*
 * Tests the scene's contact reports using a recorder that the fixture installs before any step.
 * The checks cover which actors and shapes a touch names and in which order, that no report
 * arrives without the group-pair notify flag, and that releasing or stepping from inside a report
 * is refused. Each test sets the pair flags, builds boxes through the fixture's helpers, steps the
 * scene and then reads what the callback collected.
 */
#include "LayerTestSupport.h"

namespace {

// Keeps one entry per notify call, so after a single step with one touching pair the list holds
// exactly one entry.
class Recorder : public NxUserContactReport {
public:
    struct Seen {
        NxActor* actors[2];
        // Shapes and normal come from the last pair and last patch of the stream, while points
        // counts the points over all pairs and patches.
        NxShape* shapes[2];
        NxU32 points;
        NxVec3 normal;
        NxVec3 force;
    };
    std::vector<Seen> seen;

    void onContactNotify(NxContactPair& pair, NxU32 events) override
    {
        // Only the touch event is ever enabled by these tests, so any other event bit in a report
        // fails here.
        EXPECT_EQ(events, static_cast<NxU32>(NX_NOTIFY_ON_TOUCH));
        Seen s {
            {pair.actors[0], pair.actors[1]}, {nullptr, nullptr}, 0, NxVec3(), pair.sumNormalForce};
        NxContactStreamIterator it(pair.stream);
        while (it.goNextPair()) {
            s.shapes[0] = it.getShape(0);
            s.shapes[1] = it.getShape(1);
            while (it.goNextPatch()) {
                s.normal = it.getPatchNormal();
                while (it.goNextPoint())
                    ++s.points;
            }
        }
        seen.push_back(s);
    }
};

class ContactReportTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Installed after the fixture builds the scene and before any test steps it; tests that
        // install their own report replace this one.
        scene->setUserContactReport(&recorder);
    }
    Recorder recorder;
};

TEST_F(ContactReportTest, NamesActorsAndSidesInCreationOrder)
{
    // Group 0 with itself is the pair both boxes fall in, since addBox leaves every actor in group
    // 0.
    scene->setActorGroupPairFlags(0, 0, NX_NOTIFY_ON_TOUCH);
    NxActor* box = addBox(NxVec3(0, 0.5f, 0), NxVec3(0.5f, 0.5f, 0.5f), 10);
    NxActor* ground = addBox(NxVec3(0, -1, 0), NxVec3(20, 1, 20), 0);
    // Thirty steps let the box settle onto the ground; clearing afterwards keeps only the reports
    // of the single step that follows.
    step(1.0f / 60, 30);
    recorder.seen.clear();
    step(1.0f / 60);
    ASSERT_EQ(recorder.seen.size(), 1u);
    const Recorder::Seen& s = recorder.seen[0];
    // The box is created first, so it is expected as actor 0 and the ground as actor 1.
    EXPECT_EQ(s.actors[0], box);
    EXPECT_EQ(s.actors[1], ground);
    EXPECT_EQ(&s.shapes[0]->getActor(), box);
    EXPECT_EQ(&s.shapes[1]->getActor(), ground);
    EXPECT_GE(s.points, 1u);
    // The normal points from actor 1 towards actor 0; the force carries the box's weight.
    EXPECT_NEAR(s.normal.y, 1, 1e-3f);
    // 10 kg under gravity 10 gives 100 N, with 5 N slack for the solver.
    EXPECT_NEAR(s.force.y, 100, 5);
}

// Both cases must stay silent: the first clears the flag for group 0, the second keeps it on but
// moves the box into group 1, so the box and ground pair is (1, 0), which carries no flag.
TEST_F(ContactReportTest, SilentWithoutThePairFlag)
{
    struct Case {
        NxActorGroup boxGroup;
        NxU32 flags;
    } cases[] = {{0, 0}, {1, NX_NOTIFY_ON_TOUCH}};
    for (const Case& c : cases) {
        scene->setActorGroupPairFlags(0, 0, c.flags);
        NxActor* box = addBox(NxVec3(0, 0.5f, 0), NxVec3(0.5f, 0.5f, 0.5f), 10);
        // The ground stays in group 0.
        box->setGroup(c.boxGroup);
        NxActor* ground = addBox(NxVec3(0, -1, 0), NxVec3(20, 1, 20), 0);
        step(1.0f / 60, 30);
        EXPECT_TRUE(recorder.seen.empty()) << "group " << c.boxGroup;
        // Releasing both actors lets the next case start from an empty scene.
        scene->releaseActor(*box);
        scene->releaseActor(*ground);
    }
}

TEST_F(ContactReportTest, ReleasingOrSteppingInsideTheReportIsRefused)
{
    // Each case runs its action from inside the report callback. The scene must refuse it, so the
    // actor count and the ground's shape count stay unchanged and at least one invalid-operation
    // error is reported.
    scene->setActorGroupPairFlags(0, 0, NX_NOTIFY_ON_TOUCH);
    struct Case {
        const char* what;
        void (*act)(NxScene& scene, NxContactPair& pair);
    } cases[] = {
        {"release actor", [](NxScene& s, NxContactPair& p) { s.releaseActor(*p.actors[0]); }},
        {"release shape",
         [](NxScene&, NxContactPair& p) {
             p.actors[0]->releaseShape(*p.actors[0]->getShapes()[0]);
         }},
        {"nested step",
         [](NxScene& s, NxContactPair&) {
             s.simulate(1.0f / 60);
             s.fetchResults(NX_RIGID_BODY_FINISHED, true);
         }},
    };
    // A local report that logs shape 0 of every pair in the stream before running the current
    // case's action against the live scene.
    class Actor : public NxUserContactReport {
    public:
        NxScene* scene = nullptr;
        void (*act)(NxScene&, NxContactPair&) = nullptr;
        std::vector<NxShape*> seen;
        void onContactNotify(NxContactPair& pair, NxU32) override
        {
            NxContactStreamIterator it(pair.stream);
            // Logged before the action runs, so the shape seen is the one the stream names, even
            // if the action tried to release it.
            while (it.goNextPair())
                seen.push_back(it.getShape(0));
            act(*scene, pair);
        }
    } actor;
    actor.scene = scene;
    // Replaces the fixture's recorder for the rest of this test.
    scene->setUserContactReport(&actor);
    for (const Case& c : cases) {
        actor.act = c.act;
        // The ground is actor 0 of both reports: what the first report does to it must not
        // leave the second holding a released shape.
        NxActor* ground = addBox(NxVec3(0, -1, 0), NxVec3(20, 1, 20), 0);
        NxActor* a = addBox(NxVec3(0, 0.5f, 0), NxVec3(0.5f, 0.5f, 0.5f), 10);
        NxActor* b = addBox(NxVec3(3, 0.5f, 0), NxVec3(0.5f, 0.5f, 0.5f), 10);
        // Only errors reported during this case's steps count, so the earlier cases' refusals do
        // not satisfy the check.
        size_t before = output.count(NXE_INVALID_OPERATION);
        step(1.0f / 60, 5);
        EXPECT_EQ(scene->getNbActors(), 3u) << c.what;
        EXPECT_EQ(ground->getNbShapes(), 1u) << c.what;
        EXPECT_GT(output.count(NXE_INVALID_OPERATION), before) << c.what;
        // Each logged shape must be the ground's one remaining shape: none may point at a released
        // or foreign shape.
        for (NxShape* shape : actor.seen)
            EXPECT_EQ(shape, ground->getShapes()[0]) << c.what;
        actor.seen.clear();
        // Releasing in reverse creation order leaves the scene empty for the next case.
        for (NxActor* x : {b, a, ground})
            scene->releaseActor(*x);
    }
}

} // namespace
