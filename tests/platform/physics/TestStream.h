/*
 * An in-memory NxStream that records meshes cooked into it and plays them back through the same
 * object. Stores always append to the end of bytes, whatever the cursor says. Reads copy from the
 * cursor onward in host byte order, so what one store writes the matching read returns. Write
 * everything first, then read it back from the start.
 */
#pragma once

// A byte stream in memory for cooking and reading back meshes, in the physics layer's tests
// and benchmarks.
#include "platform/physics/NxPhysics.h"

#include <cstring>
#include <vector>

class TestStream : public NxStream {
public:
    std::vector<NxU8> bytes;
    // Mutable because the NxStream read methods are const; only reads move it.
    mutable size_t cursor = 0;

    NxU8 readByte() const override
    {
        NxU8 v = 0;
        readBuffer(&v, 1);
        return v;
    }
    NxU16 readWord() const override
    {
        NxU16 v = 0;
        readBuffer(&v, 2);
        return v;
    }
    NxU32 readDword() const override
    {
        NxU32 v = 0;
        readBuffer(&v, 4);
        return v;
    }
    NxF32 readFloat() const override
    {
        NxF32 v = 0;
        readBuffer(&v, 4);
        return v;
    }
    NxF64 readDouble() const override
    {
        NxF64 v = 0;
        readBuffer(&v, 8);
        return v;
    }
    // Past the end gives zeros, like the game's read buffer.
    void readBuffer(void* buffer, NxU32 size) const override
    {
        // Comparing before subtracting keeps a cursor at or past the end from underflowing. For
        // example, with 6 bytes and the cursor at 4, readDword copies 2 bytes, zero-fills 2 and
        // leaves the cursor at 6.
        size_t available = cursor < bytes.size() ? bytes.size() - cursor : 0;
        size_t n = size < available ? size : available;
        if (n)
            std::memcpy(buffer, bytes.data() + cursor, n);
        if (n < size)
            std::memset(static_cast<NxU8*>(buffer) + n, 0, size - n);
        // Moves by the bytes actually copied, so further reads at the end keep returning zeros.
        cursor += n;
    }
    NxStream& storeByte(NxU8 b) override { return storeBuffer(&b, 1); }
    NxStream& storeWord(NxU16 w) override { return storeBuffer(&w, 2); }
    NxStream& storeDword(NxU32 d) override { return storeBuffer(&d, 4); }
    NxStream& storeFloat(NxF32 f) override { return storeBuffer(&f, 4); }
    NxStream& storeDouble(NxF64 f) override { return storeBuffer(&f, 8); }
    NxStream& storeBuffer(const void* buffer, NxU32 size) override
    {
        const NxU8* p = static_cast<const NxU8*>(buffer);
        bytes.insert(bytes.end(), p, p + size);
        return *this;
    }
};
