#include "platform/base/StaticObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool gSayGone = false; // only the death test's child speaks

// Says at exit when it goes, so a child process can show the order.
struct Noisy {
    explicit Noisy(const char* name) : name(name) { }
    ~Noisy()
    {
        if (gSayGone)
            std::fprintf(stderr, "%s gone;", name);
    }
    const char* name;
};

void destroyFirst();
void destroySecond();
void buildSecond();
StaticObject<Noisy> gFirst(destroyFirst);
StaticObject<Noisy> gSecond(destroySecond, buildSecond);
void destroyFirst()
{
    gFirst.destroy();
}
void destroySecond()
{
    gSecond.destroy();
}
void buildSecond()
{
    gSecond.construct("second");
}

} // namespace

TEST(StaticObject, BuiltOnceInTheOrderAskedAndStamped)
{
    EXPECT_FALSE(gFirst.isAlive());
    EXPECT_TRUE(gFirst.construct("first"));
    EXPECT_FALSE(gFirst.construct("again")); // what exists is kept
    EXPECT_STREQ(gFirst.get().name, "first");
    EXPECT_STREQ(gSecond.get().name, "second"); // first use runs the build function
    EXPECT_LT(gFirst.getConstructionStamp(), gSecond.getConstructionStamp());
    EXPECT_EQ(gFirst.getDestructionStamp(), 0u);
}

TEST(StaticObjectDeathTest, ExitDestroysInReverseOrderOfConstruction)
{
    EXPECT_EXIT(
        {
            gSecond.destroy();
            gFirst.destroy();
            gSayGone = true;
            // Fresh objects in this child: build first, then second; exit undoes them.
            static StaticObject<Noisy>* a = nullptr;
            static StaticObject<Noisy>* b = nullptr;
            static StaticObject<Noisy> objectA([] { a->destroy(); });
            static StaticObject<Noisy> objectB([] { b->destroy(); });
            a = &objectA;
            b = &objectB;
            objectA.construct("A");
            objectB.construct("B");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "B gone;A gone;");
}
