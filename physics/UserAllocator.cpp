/*
 * Wraps the heap with a tracking allocator for the physics layer: each block gets a header holding
 * its size, source location, class name and its slot in a pointer table, and the caller gets the
 * address just past that header. Allocation, reallocation and freeing take one mutex, update the
 * byte and count statistics, and keep the table in step so unknown pointers are refused before the
 * heap sees them. The destructor prints the statistics and lists every block still in the table as
 * a leak.
 */
#include "physics/UserAllocator.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Written into every header; a table entry whose header no longer holds it is not accepted by
// knows.
const NxU32 kMagic = 0xDEADBABE;
const NxU32 kTableGrowth = 64;

} // namespace

// In front of every block handed out; the caller's pointer is just behind it.
struct UserAllocator::BlockHeader {
    NxU32 magic;
    NxU32 size;
    const char* fileName;
    NxI32 line;
    NxU32 slot;
    const char* className;
};

// If the first calloc fails, blockTable is null and capacity 0: blocks are still counted, but
// realloc and free refuse them.
UserAllocator::UserAllocator() :
    blockTable(static_cast<BlockHeader**>(std::calloc(kTableGrowth, sizeof(BlockHeader*)))),
    tableCapacity(blockTable ? kTableGrowth : 0), firstFreeSlot(0), usedSlots(0), currentBytes(0),
    highWaterMark(0), allocCount(0), liveCount(0), reallocCount(0)
{
    // Keeps the payload as aligned as the heap's own blocks.
    static_assert(sizeof(BlockHeader) % 16 == 0 || sizeof(void*) != 8,
                  "payloads must stay 16-byte aligned");
}

UserAllocator::~UserAllocator()
{
    if (currentBytes != 0)
        std::printf("Memory leak detected: %d bytes non released\n", currentBytes);
    if (liveCount != 0)
        std::printf("Remaining allocs: %d\n", liveCount);
    std::printf("Nb alloc: %d\n", allocCount);
    std::printf("Nb realloc: %d\n", reallocCount);
    std::printf("High water mark: %d Kb\n", highWaterMark / 1024);
    if (blockTable && usedSlots != 0) {
        std::printf("\n\n  ICE Message Memory leaks detected :\n\n");
        int listed = 0;
        // Walks every entry rather than usedSlots of them, because freed entries leave gaps.
        for (NxU32 i = 0; i < tableCapacity; ++i) {
            BlockHeader* h = blockTable[i];
            if (!h)
                continue;
            // The whole address (a 64-bit pointer does not fit eight digits).
            std::printf(" Address 0x%.8" PRIXPTR ", %d bytes (%s), allocated in: %s(%d):\n\n",
                        reinterpret_cast<uintptr_t>(h + 1), static_cast<int>(h->size),
                        h->className ? h->className : "no class name",
                        h->fileName ? h->fileName : "no file", h->line);
            ++listed;
        }
        std::printf("\n  Dump complete (%d leaks)\n\n", listed);
    }
    std::free(blockTable);
}

void UserAllocator::reset()
{
    // Only the byte and live counters restart; the table, allocCount and reallocCount are kept, so
    // blocks still live are listed at destruction.
    std::lock_guard<std::mutex> guard(criticalSection);
    currentBytes = 0;
    highWaterMark = 0;
    liveCount = 0;
}

void UserAllocator::raiseHighWaterMark()
{
    if (currentBytes > highWaterMark)
        highWaterMark = currentBytes;
}

void UserAllocator::registerBlock(BlockHeader* header)
{
    if (!blockTable) {
        header->slot = 0;
        return;
    }
    blockTable[firstFreeSlot] = header;
    header->slot = firstFreeSlot;
    ++usedSlots;
    if (usedSlots == tableCapacity) {
        // Grown before it can fill, so a free entry always exists.
        BlockHeader** grown = static_cast<BlockHeader**>(
            std::calloc(tableCapacity + kTableGrowth, sizeof(BlockHeader*)));
        if (grown) {
            for (NxU32 i = 0; i < tableCapacity; ++i)
                grown[i] = blockTable[i];
            std::free(blockTable);
            blockTable = grown;
            // Set one below the old capacity so the search below starts at the first new, empty
            // entry.
            firstFreeSlot = tableCapacity - 1;
            tableCapacity += kTableGrowth;
        }
    }
    // Looks forward from the slot just filled for an empty entry, then from 0. Example: with
    // entries 0, 1 and 3 taken and 2 just filled, the search skips 3 and settles on 4.
    NxU32 next = firstFreeSlot + 1;
    while (next < tableCapacity && blockTable[next])
        ++next;
    if (next == tableCapacity) {
        next = 0;
        while (next < tableCapacity && blockTable[next])
            ++next;
    }
    firstFreeSlot = next < tableCapacity ? next : 0;
}

// Whether the header is one of this allocator's live blocks, found without reading it:
// a foreign pointer's neighbourhood must not be touched.
bool UserAllocator::knows(const BlockHeader* header) const
{
    if (!blockTable)
        return false;
    // Linear in the table size; the header is read only once its address is found among the
    // entries.
    for (NxU32 i = 0; i < tableCapacity; ++i)
        if (blockTable[i] == header)
            return header->magic == kMagic;
    return false;
}

void* UserAllocator::mallocDebug(size_t size, const char* fileName, int line, const char* className,
                                 NxMemoryType)
{
    if (size == 0) {
        std::printf("Warning: trying to allocate 0 bytes\n");
        return nullptr;
    }
    // Keeps size plus header within 32 bits, as the header stores the size as NxU32.
    if (size > std::numeric_limits<NxU32>::max() - sizeof(BlockHeader))
        return nullptr;
    std::lock_guard<std::mutex> guard(criticalSection);
    BlockHeader* header = static_cast<BlockHeader*>(std::malloc(size + sizeof(BlockHeader)));
    if (!header)
        return nullptr; // the heap refused: nothing counted
    ++allocCount;
    ++liveCount;
    header->magic = kMagic;
    header->size = static_cast<NxU32>(size);
    header->fileName = fileName;
    header->line = line;
    // Example: two live blocks of 100 and 300 bytes give currentBytes 400, and the high-water mark
    // is at least 400.
    currentBytes += static_cast<NxI32>(size);
    raiseHighWaterMark();
    registerBlock(header);
    header->className = className;
    return header + 1;
}

void* UserAllocator::mallocDebugObsolete(size_t, const char*, int)
{
    std::printf("Obsolete code called!\n");
    return nullptr;
}

void* UserAllocator::mallocTyped(size_t size, NxMemoryType type)
{
    return mallocDebug(size, nullptr, 0, "Undefined", type);
}

void* UserAllocator::mallocObsolete(size_t)
{
    std::printf("Obsolete code called!\n");
    return nullptr;
}

void* UserAllocator::realloc(void* memory, size_t size)
{
    if (!memory) {
        std::printf("Warning: trying to realloc null pointer\n");
        return nullptr;
    }
    // Zero is only warned about; the block is still resized to just its header.
    if (size == 0)
        std::printf("Warning: trying to realloc 0 bytes\n");
    if (size > std::numeric_limits<NxU32>::max() - sizeof(BlockHeader))
        return nullptr;
    std::lock_guard<std::mutex> guard(criticalSection);
    BlockHeader* header = static_cast<BlockHeader*>(memory) - 1;
    if (!knows(header)) {
        std::printf("Error: realloc unknown memory!!\n");
        return nullptr;
    }
    // Read before std::realloc, which may free the old header.
    NxU32 oldSize = header->size;
    NxU32 oldSlot = header->slot;
    BlockHeader* moved =
        static_cast<BlockHeader*>(std::realloc(header, size + sizeof(BlockHeader)));
    if (!moved)
        return nullptr; // the heap refused: the block stays as it was
    // Example: growing a 100-byte block to 250 adds 150 to currentBytes; liveCount stays, since it
    // is still one block.
    currentBytes += static_cast<NxI32>(size) - static_cast<NxI32>(oldSize);
    raiseHighWaterMark();
    ++reallocCount;
    moved->size = static_cast<NxU32>(size);
    // Same address: header, slot and names carry over untouched.
    if (moved == header)
        return memory;

    // Moved: its old entry goes, and it is registered afresh without file or class name.
    if (blockTable && oldSlot < tableCapacity && blockTable[oldSlot] == header) {
        blockTable[oldSlot] = nullptr;
        --usedSlots;
    }
    moved->magic = kMagic;
    moved->fileName = nullptr;
    moved->line = 0;
    moved->className = nullptr;
    registerBlock(moved);
    return moved + 1;
}

void UserAllocator::free(void* memory)
{
    if (!memory) {
        std::printf("Warning: trying to free null pointer\n");
        return;
    }
    std::lock_guard<std::mutex> guard(criticalSection);
    BlockHeader* header = static_cast<BlockHeader*>(memory) - 1;
    if (!knows(header)) {
        std::printf("Error: free unknown memory!!\n");
        return;
    }
    currentBytes -= static_cast<NxI32>(header->size);
    --liveCount;
    if (blockTable) {
        // The header's own slot is used directly; knows has already found the header in the table.
        blockTable[header->slot] = nullptr;
        --usedSlots;
    }
    // Frees the header's address, the one the heap returned, not the caller's.
    std::free(header);
}

int UserAllocator::getBlockSlot(const void* memory) const
{
    const BlockHeader* header = static_cast<const BlockHeader*>(memory) - 1;
    // Returns -1 for a pointer not in the table and whenever there is no table.
    if (!blockTable)
        return -1;
    for (NxU32 i = 0; i < tableCapacity; ++i)
        if (blockTable[i] == header)
            return static_cast<int>(i);
    return -1;
}
