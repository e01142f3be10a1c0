// main() for the plain tests.
#include "OwnTempDir.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    OwnTempDir tempDir;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
