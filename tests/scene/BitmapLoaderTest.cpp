/*
 * Checks the bitmap loader: a null name or an absent file yields null without printing anything,
 * and a written 24-bit bitmap decodes to its size and bytes before being released.
 */
#include "scene/BitmapLoader.h"

#include "BitmapFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(BitmapLoaderTest, NullNameAndMissingFileGiveNullSilently)
{
    const std::string missing = testing::TempDir() + "no_such_bitmap.bmp";
    // Deletes any leftover file so the second call really meets a missing path.
    std::remove(missing.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadBMP(nullptr), nullptr);
    EXPECT_EQ(loadBMP(missing.c_str()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(BitmapLoaderTest, ExistingBitmapIsDecoded)
{
    const std::string path = testing::TempDir() + "loader_test.bmp";
    ASSERT_TRUE(writeBitmap24(path, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    RGBImage* image = loadBMP(path.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->data[3], 4);
    releaseImage(image);
    // releaseImage also takes null, and the test expects that call to return without harm.
    releaseImage(nullptr);
}
