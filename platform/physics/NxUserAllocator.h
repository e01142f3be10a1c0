#pragma once

#include <cstddef>

// Kind of a memory request; accepted and passed along, not used by the layer.
enum NxMemoryType : int { NX_MEMORY_PERSISTENT = 0, NX_MEMORY_TEMP = 1 };

// Memory provider the physics layer and Bullet allocate from when one is handed to
// NxCreatePhysicsSDK.
class NxUserAllocator {
public:
    virtual void* mallocDebug(size_t size, const char* fileName, int line, const char* className,
                              NxMemoryType type) = 0;
    virtual void* mallocDebugObsolete(size_t size, const char* fileName, int line) = 0;
    virtual void* mallocTyped(size_t size, NxMemoryType type) = 0;
    virtual void* mallocObsolete(size_t size) = 0;
    virtual void* realloc(void* memory, size_t size) = 0;
    virtual void free(void* memory) = 0;
    // Consistency check hook; nothing to check by default.
    virtual void checkDataIntegrity() { }
    virtual ~NxUserAllocator() { }
};
