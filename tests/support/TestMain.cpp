// main() for tests that write scratch files: each test process writes into its own directory.
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    useOwnScratchDirectory();
    return RUN_ALL_TESTS();
}
