#pragma once

#include "platform/physics/NxStream.h"

#include <cstdio>

// Growable byte buffer that cooking writes into. Reading from it is not supported.
class MemoryWriteBuffer : public NxStream {
public:
    MemoryWriteBuffer();
    ~MemoryWriteBuffer() override;
    MemoryWriteBuffer(const MemoryWriteBuffer&) = delete;
    MemoryWriteBuffer& operator=(const MemoryWriteBuffer&) = delete;

    // Forgets the bytes written; keeps the block.
    void clear();

    NxU8 readByte() const override;
    NxU16 readWord() const override;
    NxU32 readDword() const override;
    NxF32 readFloat() const override;
    NxF64 readDouble() const override;
    void readBuffer(void* buffer, NxU32 size) const override;

    NxStream& storeByte(NxU8 b) override;
    NxStream& storeWord(NxU16 w) override;
    NxStream& storeDword(NxU32 d) override;
    NxStream& storeFloat(NxF32 f) override;
    NxStream& storeDouble(NxF64 f) override;
    // Grows the block to the bytes needed plus 4096 when they do not fit.
    NxStream& storeBuffer(const void* buffer, NxU32 size) override;

    NxU32 currentSize; // bytes written
    NxU32 maxSize;     // size of the block
    NxU8* data;        // the block, null until the first store
};

// Read cursor over bytes that someone else keeps alive (here: a MemoryWriteBuffer).
// Carries their length: a read past the end gives zeros and touches nothing beyond them.
// Storing into it is not supported.
class MemoryReadBuffer : public NxStream {
public:
    MemoryReadBuffer(const NxU8* data, NxU32 length);
    ~MemoryReadBuffer() override { }

    NxU8 readByte() const override;
    NxU16 readWord() const override;
    NxU32 readDword() const override;
    NxF32 readFloat() const override;
    NxF64 readDouble() const override;
    void readBuffer(void* dest, NxU32 size) const override;

    NxStream& storeByte(NxU8 b) override;
    NxStream& storeWord(NxU16 w) override;
    NxStream& storeDword(NxU32 d) override;
    NxStream& storeFloat(NxF32 f) override;
    NxStream& storeDouble(NxF64 f) override;
    NxStream& storeBuffer(const void* buffer, NxU32 size) override;

    mutable const NxU8* buffer; // next byte to read
    const NxU8* end;            // one past the last byte
};

// The same interface over a file, opened "rb" to load or "wb" to save. Without an open file
// every read gives 0 and every store does nothing; both raise the transfer assertion.
class UserStream : public NxStream {
public:
    UserStream(const char* filename, bool load);
    ~UserStream() override;
    UserStream(const UserStream&) = delete;
    UserStream& operator=(const UserStream&) = delete;

    NxU8 readByte() const override;
    NxU16 readWord() const override;
    NxU32 readDword() const override;
    NxF32 readFloat() const override;
    NxF64 readDouble() const override;
    void readBuffer(void* buffer, NxU32 size) const override;

    NxStream& storeByte(NxU8 b) override;
    NxStream& storeWord(NxU16 w) override;
    NxStream& storeDword(NxU32 d) override;
    NxStream& storeFloat(NxF32 f) override;
    NxStream& storeDouble(NxF64 f) override;
    NxStream& storeBuffer(const void* buffer, NxU32 size) override;

    std::FILE* fp;
};
