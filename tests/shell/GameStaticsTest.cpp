#include "shell/GameStatics.h"

#include "physics/MyContactReport.h"
#include "physics/NxVehicleRegistry.h"
#include "scene/ParticleSystem.h"

#include <gtest/gtest.h>

// The start-up sequence has run before main: every object is built, in the game's order.
// (That exit destroys them in reverse is the StaticObject tests' part.)
TEST(GameStatics, BuiltBeforeMainInTheGamesOrder)
{
    const unsigned stamps[] = {
        gContactReportInstance.getConstructionStamp(),
        gErrorStream.getConstructionStamp(),
        gGravity.getConstructionStamp(),
        gVehicles.getConstructionStamp(),
        gVehicleList.getConstructionStamp(),
        gChildVehicles.getConstructionStamp(),
        gParticles.getConstructionStamp(),
    };
    EXPECT_GT(stamps[0], 0u);
    for (size_t i = 1; i < sizeof stamps / sizeof stamps[0]; ++i)
        EXPECT_EQ(stamps[i], stamps[i - 1] + 1) << i;
    EXPECT_EQ(gGravity.get(), NxVec3(0.0f, -10.0f, 0.0f));
    for (const Particle& particle : gParticles.get()) {
        EXPECT_EQ(particle.life, 0.0f);
        EXPECT_EQ(particle.velocity, NxVec3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(particle.gravity, NxVec3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(particle.pose.M.getColumn(0), NxVec3(1.0f, 0.0f, 0.0f));
        EXPECT_EQ(particle.pose.M.getColumn(2), NxVec3(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(particle.pose.t, NxVec3(0.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(getContactReport(), &gContactReportInstance.get());
    EXPECT_EQ(gContactReport, getContactReport()); // what initGame hands the scene
}

TEST(GameStaticsDeathTest, ExitTakesThemDownInReverse)
{
    // The registered destroy functions run at exit; afterwards each carries its stamp.
    EXPECT_EXIT(
        {
            static StaticObject<int>* probe = nullptr;
            static StaticObject<int> last([] {
                probe->destroy();
                // Runs first at exit (built last): nothing of the game is gone yet.
                if (!gChildVehicles.isAlive() || !gContactReportInstance.isAlive())
                    std::_Exit(3);
            });
            probe = &last;
            last.construct(0);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
