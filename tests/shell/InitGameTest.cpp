// Start-up's steps one by one, and the exit handler. The whole of initGame runs in
// InitGameRunTest.cpp, a process of its own: its objects live until the process ends.
#include "shell/InitGame.h"

#include "CraftScene.h"
#include "physics/HovercraftVehicle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Each case builds a new SDK and scene, optionally adds a static box before the craft, then makes
// the given number of craft and adds another box after them. craftAreFirstActors must be true only
// when exactly two craft come first; a box before them, or one, none or three vehicles, must make
// it false.
TEST(CraftCheck, BothCraftMustBeTheFirstTwoActorsAndTheOnlyVehicles)
{
    const struct {
        const char* name;
        bool actorBefore; // a static box made before the craft
        int vehicles;
        bool inPlace;
    } cases[] = {
        {"two craft first", false, 2, true},    {"an actor before them", true, 2, false},
        {"a vehicle refused", false, 1, false}, {"none at all", false, 0, false},
        {"a third vehicle", false, 3, false},
    };
    for (const auto& c : cases) {
        NxPhysicsSDK* sdk = startPhysics();
        ASSERT_NE(sdk, nullptr);
        NxScene* scene = createGameScene(*sdk, nullptr);
        ASSERT_NE(scene, nullptr);
        if (c.actorBefore)
            createWaterBox(*scene);
        std::vector<NxVehicle*> made;
        for (int i = 0; i < c.vehicles; ++i)
            made.push_back(createCraftVehicle(sdk));
        createWaterBox(*scene); // the course's actors come after
        EXPECT_EQ(craftAreFirstActors(*scene), c.inPlace) << c.name;
        // Each vehicle leaves the registry before it is deleted, so a later case never finds it
        // there.
        for (NxVehicle* vehicle : made) {
            NxVehicleRegistry::removeVehicle(vehicle);
            delete vehicle;
        }
        sdk->release();
        NxWheel2::forgetWheelShapeMaterial();
    }
}

// Both craft first stand at unrelated places with tilted orientations, so the test shows that
// placeCraftAtStart overwrites both poses. Waypoint z -40.75 minus 5 gives -45.75 for player 0,
// and plus 5 gives -35.75 for player 1.
TEST(StartPlacement, WaypointZeroMovedFiveEachWayAlongZWithIdentityRotation)
{
    CraftScene craft;
    ASSERT_TRUE(craft.ready);
    craft.place(0, NxVec3(7.0f, 8.0f, 9.0f), NxQuat(70.0f, NxVec3(0.0f, 0.0f, 1.0f)));
    craft.place(1, NxVec3(-7.0f, 8.0f, 9.0f), NxQuat(-30.0f, NxVec3(0.0f, 1.0f, 0.0f)));
    placeCraftAtStart(*gScene, NxVec3(12.5f, 3.0f, -40.75f));
    const NxVec3 expected[2] = {NxVec3(12.5f, 3.0f, -45.75f), NxVec3(12.5f, 3.0f, -35.75f)};
    for (int player = 0; player < 2; ++player) {
        const NxMat34 pose = craft.body(player)->getGlobalPose();
        EXPECT_LT(pose.t.distance(expected[player]), 1e-5f) << player;
        for (int row = 0; row < 3; ++row) {
            // Builds the identity row that row number `row` must match.
            NxVec3 unit(0.0f, 0.0f, 0.0f);
            unit[row] = 1.0f;
            EXPECT_LT(pose.M.getRow(row).distance(unit), 1e-6f) << player << " row " << row;
        }
    }
}

using StartUpDeathTest = ::testing::Test;

// The regex is anchored with ^ and $, so the output must be exactly that one line with its
// newline, and the exit code must be 1.
TEST_F(StartUpDeathTest, FailedStartEndsWithOneLineAndExitCodeOne)
{
    // The line goes to standard output; the check reads standard error.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            endStartUp("the two hovercraft could not be built");
        },
        ::testing::ExitedWithCode(1),
        "^Hovercraft cannot start: the two hovercraft could not be built\n$");
}

// Records what the exit handler asks of the SDK.
class RecordingSDK : public NxPhysicsSDK {
public:
    bool setParameter(NxParameter, NxReal) override { return true; }
    NxReal getParameter(NxParameter) const override { return 0.0f; }
    NxScene* createScene(const NxSceneDesc&) override { return nullptr; }
    // Records whether the scene released is the one the test named in `released`, so a test can
    // tell a release of the right scene from any other.
    void releaseScene(NxScene& scene) override
    {
        calls.push_back(&scene == released ? "release scene" : "release another scene");
    }
    NxU32 getNbScenes() const override { return 0; }
    NxScene* getScene(NxU32) override { return nullptr; }
    NxConvexMesh* createConvexMesh(const NxStream&) override { return nullptr; }
    void releaseConvexMesh(NxConvexMesh&) override { }
    NxTriangleMesh* createTriangleMesh(const NxStream&) override { return nullptr; }
    void releaseTriangleMesh(NxTriangleMesh&) override { }
    NxUserOutputStream* getOutputStream() const override { return nullptr; }
    // The calls vector keeps the order of the calls, so a test can tell whether the scene was
    // released before the SDK.
    void release() override { calls.push_back("release sdk"); }

    // The scene the test expects to see released; it is set before each call to the exit handler.
    NxScene* released = nullptr;
    std::vector<std::string> calls;
};

// A scene that only counts how often it is asked for its actor count.
class CountingScene : public NxScene {
public:
    explicit CountingScene(NxPhysicsSDK& sdk, NxU32 actors) : sdk(sdk), actors(actors) { }
    NxPhysicsSDK& getPhysicsSDK() override { return sdk; }
    NxActor* createActor(const NxActorDesc&) override { return nullptr; }
    void releaseActor(NxActor&) override { }
    // The count is bumped even though the method is const, which is why countAsked is mutable.
    NxU32 getNbActors() const override
    {
        ++countAsked;
        return actors;
    }
    NxActor** getActors() override { return nullptr; }
    NxMaterial* createMaterial(const NxMaterialDesc&) override { return nullptr; }
    void releaseMaterial(NxMaterial&) override { }
    NxMaterial* getMaterialFromIndex(NxMaterialIndex) override { return nullptr; }
    NxU32 getNbMaterials() const override { return 0; }
    NxMaterialIndex getHighestMaterialIndex() const override { return 0; }
    void setActorGroupPairFlags(NxActorGroup, NxActorGroup, NxU32) override { }
    NxU32 getActorGroupPairFlags(NxActorGroup, NxActorGroup) const override { return 0; }
    void setGravity(const NxVec3&) override { }
    void getGravity(NxVec3&) const override { }
    void setUserContactReport(NxUserContactReport*) override { }
    NxUserContactReport* getUserContactReport() const override { return nullptr; }
    void simulate(NxReal) override { }
    bool flushStream() override { return true; }
    bool checkResults(NxSimulationStatus, bool) override { return true; }
    bool fetchResults(NxSimulationStatus, bool, NxU32*) override { return true; }
    const NxDebugRenderable* getDebugRenderable() override { return nullptr; }

    NxPhysicsSDK& sdk;
    NxU32 actors;
    mutable int countAsked = 0;
};

class ExitHandlerTest : public ::testing::Test {
protected:
    // The globals point at this fixture's members, which are destroyed after the test, so they are
    // cleared here.
    void TearDown() override
    {
        gPhysicsSDK = nullptr;
        gScene = nullptr;
    }
    RecordingSDK sdk;
    // The scene keeps a reference to sdk, so sdk must stay declared first and be constructed
    // before it.
    CountingScene scene {sdk, 3};
};

// The scene is released before the SDK, and only when both exist. With no SDK nothing is released,
// even when a scene is set.
TEST_F(ExitHandlerTest, ReleasesTheSceneFirstWheneverTheSDKExists)
{
    const struct {
        bool sdk, scene;
        std::vector<std::string> calls;
    } cases[] = {
        {true, true, {"release scene", "release sdk"}},
        {true, false, {"release sdk"}},
        {false, true, {}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        sdk.calls.clear();
        // Set again in each pass, so every case checks the release against this fixture's scene.
        sdk.released = &scene;
        gPhysicsSDK = c.sdk ? &sdk : nullptr;
        gScene = c.scene ? &scene : nullptr;
        exitCallback();
        EXPECT_EQ(sdk.calls, c.calls) << "sdk " << c.sdk << ", scene " << c.scene;
    }
}

TEST_F(ExitHandlerTest, ActorWalkAsksForTheCountBeforeEveryPass)
{
    gScene = &scene;
    iterateSceneActors();
    EXPECT_EQ(scene.countAsked, 4); // three passes and the last test
    gScene = nullptr;
    iterateSceneActors(); // no scene: nothing to walk
    // Walking the actors asks the SDK for nothing, so no calls are recorded.
    EXPECT_TRUE(sdk.calls.empty());
}

} // namespace
