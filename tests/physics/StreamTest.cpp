/*
 * Tests the memory and file streams with the game's assert handler swapped for record, which
 * appends each failed expression's text to gFailed so that tests can compare asserts as plain
 * values. SetUp clears gFailed and installs record; TearDown restores the previous handler, so
 * each test sees only its own asserts. The tests cover how the write buffer grows, round trips in
 * native byte order, zeros from reads past the end, asserts from the direction a buffer does not
 * support, and file streams.
 */
#include "physics/Stream.h"

#include "platform/base/GameAssert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gFailed;
// Only the expression text is kept; file and line are ignored.
void record(const char* expression, const char*, int)
{
    gFailed.push_back(expression);
}

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gFailed.clear();
        previous = setGameAssertHandler(&record);
    }
    void TearDown() override { setGameAssertHandler(previous); }
    GameAssertHandler previous = nullptr;
};

TEST_F(StreamTest, WriteBufferGrowsBy4096)
{
    MemoryWriteBuffer w;
    EXPECT_EQ(w.data, nullptr);
    // The first store allocates 4096 beyond the size it needs: 4 + 4096 = 4100.
    w.storeDword(7);
    EXPECT_EQ(w.maxSize, 4100u);
    EXPECT_EQ(w.currentSize, 4u);
    std::vector<NxU8> fill(4096, 1);
    w.storeBuffer(fill.data(), 4096); // exactly fills the block
    EXPECT_EQ(w.maxSize, 4100u);
    // One byte past a full buffer grows it to the new size plus 4096, and clear keeps that
    // capacity.
    w.storeByte(2);
    EXPECT_EQ(w.maxSize, 4101u + 4096u);
    EXPECT_EQ(w.currentSize, 4101u);
    EXPECT_EQ(w.data[4100], 2);
    w.clear();
    EXPECT_EQ(w.currentSize, 0u);
    EXPECT_EQ(w.maxSize, 4101u + 4096u);
}

TEST_F(StreamTest, NativeByteOrderRoundTrip)
{
    MemoryWriteBuffer w;
    w.storeWord(0x1234);
    // Low byte first, as stored on this platform.
    EXPECT_EQ(w.data[0], 0x34);
    EXPECT_EQ(w.data[1], 0x12);
    w.storeByte(0xAB).storeDword(0xDEADBEEF).storeFloat(1.5f).storeDouble(-2.25);
    const char text[] = "abc";
    // Four bytes include the terminator, so back can be compared as a C string.
    w.storeBuffer(text, 4);
    MemoryReadBuffer r(w.data, w.currentSize);
    EXPECT_EQ(r.readWord(), 0x1234);
    EXPECT_EQ(r.readByte(), 0xAB);
    EXPECT_EQ(r.readDword(), 0xDEADBEEFu);
    EXPECT_EQ(r.readFloat(), 1.5f);
    EXPECT_EQ(r.readDouble(), -2.25);
    char back[4];
    r.readBuffer(back, 4);
    EXPECT_STREQ(back, "abc");
    EXPECT_TRUE(gFailed.empty());
}

TEST_F(StreamTest, ReadPastTheEndGivesZeros)
{
    const NxU8 bytes[3] = {1, 2, 3};
    MemoryReadBuffer r(bytes, 3);
    // Two bytes, low first: 1 and 2 give 0x0201.
    EXPECT_EQ(r.readWord(), 0x0201);
    EXPECT_EQ(r.readDword(), 0u); // only one byte left: the value is not made of it
    // After the failed dword read, the remaining byte 3 is not returned either.
    EXPECT_EQ(r.readByte(), 0);
    EXPECT_EQ(r.readDouble(), 0.0);
    NxU8 dest[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    r.readBuffer(dest, 8);
    for (NxU8 b : dest)
        EXPECT_EQ(b, 0);
}

TEST_F(StreamTest, UnsupportedDirectionsAssertAndChangeNothing)
{
    MemoryWriteBuffer w;
    w.storeDword(5);
    // The write buffer's read calls return zero and change neither dest nor the size.
    EXPECT_EQ(w.readByte(), 0);
    EXPECT_EQ(w.readWord(), 0);
    EXPECT_EQ(w.readDword(), 0u);
    EXPECT_EQ(w.readFloat(), 0.0f);
    EXPECT_EQ(w.readDouble(), 0.0);
    NxU8 dest = 9;
    w.readBuffer(&dest, 1);
    EXPECT_EQ(dest, 9);
    EXPECT_EQ(w.currentSize, 4u);

    MemoryReadBuffer r(w.data, w.currentSize);
    const NxU8* cursor = r.buffer;
    // Store calls on the read buffer return the same object for chaining and leave the cursor
    // where it was.
    EXPECT_EQ(&r.storeByte(1), &r);
    r.storeWord(1).storeDword(1).storeFloat(1).storeDouble(1).storeBuffer(&dest, 1);
    EXPECT_EQ(r.buffer, cursor);
    // Twelve asserts: six reads on w and six stores on r, each reporting the expression "0".
    EXPECT_EQ(gFailed, std::vector<std::string>(12, "0"));
}

TEST_F(StreamTest, UserStreamRoundTripAndMissingFile)
{
    std::string path = ::testing::TempDir() + "user_stream_test.bin";
    {
        // The block closes the writer before the file is read.
        UserStream out(path.c_str(), false);
        out.storeWord(0x1234).storeDword(42).storeFloat(0.5f);
    }
    {
        UserStream in(path.c_str(), true);
        EXPECT_EQ(in.readWord(), 0x1234);
        EXPECT_EQ(in.readDword(), 42u);
        EXPECT_EQ(in.readFloat(), 0.5f);
        EXPECT_TRUE(gFailed.empty());
        // Reading past the end of the file returns zero and reports one assert, "r".
        EXPECT_EQ(in.readByte(), 0); // past the end of the file
        EXPECT_EQ(gFailed, std::vector<std::string> {"r"});
    }
    std::remove(path.c_str());
    // Cleared so that only the missing file's asserts are counted.
    gFailed.clear();
    UserStream missing("/nonexistent/dir/file.bin", true);
    EXPECT_EQ(missing.fp, nullptr);
    EXPECT_EQ(missing.readDword(), 0u);
    missing.storeWord(1);
    // On a file that failed to open, a read asserts "r" and a store asserts "ww".
    EXPECT_EQ(gFailed, (std::vector<std::string> {"r", "ww"}));
}

} // namespace
