/*
 * Tests UserAllocator's bookkeeping: the counters kept across allocation, freeing and
 * reallocation, the slot table that records live blocks, the messages printed for refused calls,
 * and the leak report printed on stdout when the allocator is deleted. Each test drives the
 * allocator through its public calls and then checks its getters or the captured output. Some
 * tests also reach the 32-byte header in front of a returned pointer, or release a leaked block
 * from the start of that header.
 */
#include "physics/UserAllocator.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Deletes the allocator and returns what its destructor printed. The fflush pushes buffered C
// stdio output into the capture before it is read.
std::string destroyAndCapture(UserAllocator* allocator)
{
    testing::internal::CaptureStdout();
    delete allocator;
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST(UserAllocatorTest, AllocateAndFreeKeepsStatistics)
{
    UserAllocator* a = new UserAllocator;
    void* p = a->mallocDebug(10, "f.cpp", 3, "Thing", NX_MEMORY_PERSISTENT);
    ASSERT_NE(p, nullptr);
    // The pointer handed out is aligned to 16 bytes.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    a->free(p);
    EXPECT_EQ(a->getCurrentBytes(), 0);
    // The high water mark keeps the 10-byte peak after the free. The report prints it in whole Kb,
    // so 10 bytes shows as 0 Kb.
    EXPECT_EQ(a->getHighWaterMark(), 10);
    EXPECT_EQ(a->getAllocCount(), 1);
    EXPECT_EQ(a->getLiveCount(), 0);
    EXPECT_EQ(destroyAndCapture(a), "Nb alloc: 1\nNb realloc: 0\nHigh water mark: 0 Kb\n");
}

TEST(UserAllocatorTest, TableGrowsAndReusesSlotsAfterWrapping)
{
    UserAllocator a;
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back(a.mallocTyped(8, NX_MEMORY_TEMP));
    // After 64 allocations the table capacity stands at 128.
    EXPECT_EQ(a.getTableCapacity(), 128u);
    blocks.push_back(a.mallocTyped(8, NX_MEMORY_TEMP));
    // Slots are handed out in order, so the 65th block lands in slot 64.
    EXPECT_EQ(a.getBlockSlot(blocks.back()), 64);
    // A slot freed in the middle waits until the free cursor has wrapped.
    a.free(blocks[10]);
    void* next = a.mallocTyped(8, NX_MEMORY_TEMP);
    // Slot 10, freed in the middle, is passed over, and the cursor moves on to 65.
    EXPECT_EQ(a.getBlockSlot(next), 65);
    blocks[10] = next;
    for (int i = 66; i < 128; ++i)
        blocks.push_back(a.mallocTyped(8, NX_MEMORY_TEMP));
    EXPECT_EQ(a.getBlockSlot(blocks.back()), 127);
    blocks.push_back(
        a.mallocTyped(8, NX_MEMORY_TEMP)); // wraps to the freed slot; the table is full and grows
    // Slots 65 to 127 are now taken, so the cursor wraps and reuses slot 10. That fills all 128
    // slots, and the capacity grows by 64 to 192.
    EXPECT_EQ(a.getBlockSlot(blocks.back()), 10);
    EXPECT_EQ(a.getTableCapacity(), 192u);
    blocks.push_back(a.mallocTyped(8, NX_MEMORY_TEMP));
    // The next block takes slot 128, the first slot of the grown region.
    EXPECT_EQ(a.getBlockSlot(blocks.back()), 128);
    for (void* b : blocks)
        a.free(b);
    EXPECT_EQ(a.getUsedSlots(), 0u);
    EXPECT_EQ(a.getLiveCount(), 0);
}

TEST(UserAllocatorTest, ReallocKeepsOrMovesTheBlock)
{
    UserAllocator a;
    char* p = static_cast<char*>(a.mallocDebug(16, "f.cpp", 1, "C", NX_MEMORY_PERSISTENT));
    std::strcpy(p, "hello");
    char* q = static_cast<char*>(a.realloc(p, 1 << 20)); // large enough to move
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(q, "hello");
    EXPECT_EQ(a.getCurrentBytes(), 1 << 20);
    // A realloc raises the realloc count but leaves the alloc count at 1.
    EXPECT_EQ(a.getReallocCount(), 1);
    EXPECT_EQ(a.getUsedSlots(), 1u); // a moved block's old entry is gone
    EXPECT_EQ(a.getAllocCount(), 1);
    a.free(q);
    EXPECT_EQ(a.getUsedSlots(), 0u);
    EXPECT_EQ(a.getCurrentBytes(), 0);
}

TEST(UserAllocatorTest, RefusalsWarnAndTouchNothing)
{
    UserAllocator a;
    void* p = a.mallocTyped(32, NX_MEMORY_PERSISTENT);
    static char foreign[64];
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* printed;
    } cases[] = {
        {"zero bytes", [&] { EXPECT_EQ(a.mallocTyped(0, NX_MEMORY_TEMP), nullptr); },
         "Warning: trying to allocate 0 bytes\n"},
        {"free null", [&] { a.free(nullptr); }, "Warning: trying to free null pointer\n"},
        {"realloc null", [&] { EXPECT_EQ(a.realloc(nullptr, 4), nullptr); },
         "Warning: trying to realloc null pointer\n"},
        {"free foreign", [&] { a.free(foreign + 32); }, "Error: free unknown memory!!\n"},
        {"realloc foreign", [&] { EXPECT_EQ(a.realloc(foreign + 32, 4), nullptr); },
         "Error: realloc unknown memory!!\n"},
        {"obsolete", [&] { EXPECT_EQ(a.mallocObsolete(4), nullptr); }, "Obsolete code called!\n"},
        {"obsolete debug", [&] { EXPECT_EQ(a.mallocDebugObsolete(4, "f", 1), nullptr); },
         "Obsolete code called!\n"},
    };
    // Each case is captured on its own, so a message is matched only against the call that printed
    // it.
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        c.call();
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.what;
    }
    // A block whose magic was overwritten is reported and left alone.
    reinterpret_cast<NxU32*>(p)[-8] = 0; // the header's first word, 32 bytes in front
    testing::internal::CaptureStdout();
    a.free(p);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: free unknown memory!!\n");
    // The block whose magic was overwritten is still counted as live after the refused free.
    EXPECT_EQ(a.getLiveCount(), 1);
    // Writing the value back lets free recognise the block again.
    reinterpret_cast<NxU32*>(p)[-8] = 0xDEADBABE;
    a.free(p);
    EXPECT_EQ(a.getLiveCount(), 0);
}

TEST(UserAllocatorTest, LeakReportListsLiveBlocksInTableOrder)
{
    UserAllocator* a = new UserAllocator;
    void* first = a->mallocDebug(100, "a.cpp", 5, "Alpha", NX_MEMORY_PERSISTENT);
    void* second = a->mallocTyped(2000, NX_MEMORY_PERSISTENT);
    char expected[512];
    // Two live blocks of 100 and 2000 bytes give 2100 bytes, and 2100 / 1024 prints as 2 Kb. The
    // block from mallocTyped shows as Undefined from no file(0). Addresses print as at least 8
    // uppercase hex digits.
    std::snprintf(expected, sizeof(expected),
                  "Memory leak detected: 2100 bytes non released\nRemaining allocs: 2\nNb alloc: "
                  "2\nNb realloc: 0\n"
                  "High water mark: 2 Kb\n\n\n  ICE Message Memory leaks detected :\n\n"
                  " Address 0x%.8" PRIXPTR ", 100 bytes (Alpha), allocated in: a.cpp(5):\n\n"
                  " Address 0x%.8" PRIXPTR ", 2000 bytes (Undefined), allocated in: no file(0):\n\n"
                  "\n  Dump complete (2 leaks)\n\n",
                  reinterpret_cast<uintptr_t>(first), reinterpret_cast<uintptr_t>(second));
    std::string report = destroyAndCapture(a);
    EXPECT_EQ(report, expected);
    // Each underlying block begins 32 bytes before the pointer the caller got, so that is the
    // address passed to std::free.
    std::free(static_cast<char*>(first) - 32); // the test releases what the report listed
    std::free(static_cast<char*>(second) - 32);
}

} // namespace
