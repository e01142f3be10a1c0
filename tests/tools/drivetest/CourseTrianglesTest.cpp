#include "tools/drivetest/CourseTriangles.h"

#include "physics/CourseCollision.h"
#include "tools/drivetest/DriveWorld.h"

#include <gtest/gtest.h>

// The rock check of the drive test must see the rock: read back from the sample course's
// cooked collision, the sea stack's face north of it is steep, a point just behind the face
// is inside and a point just in front of it is not.
TEST(CourseTriangles, FindsTheSeaStackFaceAndTellsInsideFromOutside)
{
    DriveWorld world(0.01f, DriveGround::SampleCourse);
    ASSERT_TRUE(world.isReady()) << "run in the run directory";
    const NxVec3 from(70.0f, 2.0f, -15.0f);
    const CourseTriangles rock(*world.getScene(), NxVec3(70.0f, 2.0f, -48.0f), 30.0f);
    ASSERT_GT(rock.size(), 0u);

    const CourseFace face = rock.firstHit(from, NxVec3(70.0f, 2.0f, -115.0f));
    ASSERT_TRUE(face.found);
    EXPECT_GT(face.point.z, -48.0f);
    EXPECT_LT(face.point.z, -15.0f);
    EXPECT_EQ(face.material, gSteepMaterial);
    EXPECT_GT(face.normal.z, 0.7f); // facing the approach

    EXPECT_TRUE(rock.isInside(face.point - face.normal * 1.0f));
    EXPECT_FALSE(rock.isInside(face.point + face.normal * 1.0f));
    EXPECT_FALSE(rock.isInside(from));
    // Nothing ahead the other way.
    EXPECT_FALSE(rock.firstHit(from, NxVec3(70.0f, 2.0f, 0.0f)).found);
}
