#pragma once

#include "platform/physics/NxTypes.h"
#include "platform/physics/NxUserAllocator.h"

#include <mutex>

// Allocator for the physics library that tracks every live block in a table, keeps
// statistics and prints a leak report when destroyed. Thread-safe.
class UserAllocator : public NxUserAllocator {
public:
    UserAllocator();
    ~UserAllocator() override;
    UserAllocator(const UserAllocator&) = delete;
    UserAllocator& operator=(const UserAllocator&) = delete;

    void* mallocDebug(size_t size, const char* fileName, int line, const char* className,
                      NxMemoryType type) override;
    void* mallocDebugObsolete(size_t size, const char* fileName, int line) override;
    void* mallocTyped(size_t size, NxMemoryType type) override;
    void* mallocObsolete(size_t size) override;
    // A block this allocator does not know is reported and left alone (result null).
    void* realloc(void* memory, size_t size) override;
    void free(void* memory) override;

    // Restarts the byte and live counts; the table and the other counters stay.
    void reset();
    void lock() { criticalSection.lock(); }
    void unlock() { criticalSection.unlock(); }

    NxU32 getTableCapacity() const { return tableCapacity; }
    NxU32 getUsedSlots() const { return usedSlots; }
    NxU32 getFirstFreeSlot() const { return firstFreeSlot; }
    NxI32 getCurrentBytes() const { return currentBytes; }
    NxI32 getHighWaterMark() const { return highWaterMark; }
    NxI32 getAllocCount() const { return allocCount; }
    NxI32 getLiveCount() const { return liveCount; }
    NxI32 getReallocCount() const { return reallocCount; }
    // The table entry of a live block of this allocator, or -1.
    int getBlockSlot(const void* memory) const;

private:
    struct BlockHeader;
    void registerBlock(BlockHeader* header);
    bool knows(const BlockHeader* header) const;
    void raiseHighWaterMark();

    BlockHeader** blockTable;
    NxU32 tableCapacity;
    NxU32 firstFreeSlot;
    NxU32 usedSlots;
    NxI32 currentBytes;
    NxI32 highWaterMark;
    NxI32 allocCount;
    NxI32 liveCount;
    NxI32 reallocCount;
    std::mutex criticalSection;
};
