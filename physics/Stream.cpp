/*
 * Implements the three byte streams the physics layer reads and writes: a growable memory block
 * for cooked output, a bounded read cursor over such bytes, and a file. Each class works in one
 * direction; calling the other direction's methods raises an assertion and returns zero or the
 * stream unchanged. The file helpers below turn a missing file into zero-item transfers, so every
 * failure, a closed file included, reaches the same assertion.
 */
#include "physics/Stream.h"

#include "platform/base/GameAssert.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

const NxU32 kGrowth = 4096;

// One whole item from the file, or 0 items without a file.
size_t readItem(std::FILE* fp, void* dest, size_t size)
{
    // Asks for one item of size bytes, so the result is 1 only when the whole item moved.
    return fp ? std::fread(dest, size, 1, fp) : 0;
}
size_t writeItem(std::FILE* fp, const void* src, size_t size)
{
    return fp ? std::fwrite(src, size, 1, fp) : 0;
}

// One value from the file; 0 when it is not there.
template <typename T> T readValue(std::FILE* fp)
{
    // Starts at zero so a failed read hands back 0 rather than stack contents.
    T value = 0;
    size_t r = readItem(fp, &value, sizeof(value));
    GAME_ASSERT(r);
    return value;
}

// One value into the file (every value kind but the word, whose check reads "ww").
template <typename T> void storeValue(std::FILE* fp, T value)
{
    size_t w = writeItem(fp, &value, sizeof(value));
    GAME_ASSERT(w);
}

} // namespace

// --- MemoryWriteBuffer ---------------------------------------------------------------------

MemoryWriteBuffer::MemoryWriteBuffer() : currentSize(0), maxSize(0), data(nullptr) { }

MemoryWriteBuffer::~MemoryWriteBuffer()
{
    std::free(data);
    data = nullptr;
}

void MemoryWriteBuffer::clear()
{
    // The block and maxSize stay, so the next stores reuse it without allocating.
    currentSize = 0;
}

NxU8 MemoryWriteBuffer::readByte() const
{
    GAME_ASSERT(0);
    return 0;
}
NxU16 MemoryWriteBuffer::readWord() const
{
    GAME_ASSERT(0);
    return 0;
}
NxU32 MemoryWriteBuffer::readDword() const
{
    GAME_ASSERT(0);
    return 0;
}
NxF32 MemoryWriteBuffer::readFloat() const
{
    GAME_ASSERT(0);
    return 0.0f;
}
NxF64 MemoryWriteBuffer::readDouble() const
{
    GAME_ASSERT(0);
    return 0.0;
}
void MemoryWriteBuffer::readBuffer(void*, NxU32) const
{
    GAME_ASSERT(0);
}

NxStream& MemoryWriteBuffer::storeByte(NxU8 b)
{
    return storeBuffer(&b, sizeof(b));
}
NxStream& MemoryWriteBuffer::storeWord(NxU16 w)
{
    return storeBuffer(&w, sizeof(w));
}
NxStream& MemoryWriteBuffer::storeDword(NxU32 d)
{
    return storeBuffer(&d, sizeof(d));
}
NxStream& MemoryWriteBuffer::storeFloat(NxF32 f)
{
    return storeBuffer(&f, sizeof(f));
}
NxStream& MemoryWriteBuffer::storeDouble(NxF64 f)
{
    return storeBuffer(&f, sizeof(f));
}

NxStream& MemoryWriteBuffer::storeBuffer(const void* buffer, NxU32 size)
{
    // A size that would wrap the 32-bit counters cannot be held: treat it as a failed growth.
    bool fits = size <= std::numeric_limits<NxU32>::max() - kGrowth - currentSize;
    // Example: an empty buffer storing a dword needs 4 bytes, more than maxSize 0, so it allocates
    // 4 + 4096 = 4100 bytes and sets maxSize to 4100; later stores fit until 4100 bytes are
    // written.
    NxU32 needed = currentSize + size;
    if (!fits || needed > maxSize) {
        NxU8* newData =
            fits ? static_cast<NxU8*>(std::malloc(static_cast<size_t>(needed) + kGrowth)) : nullptr;
        GAME_ASSERT(newData != 0);
        if (!newData)
            return *this; // the bytes are dropped; the buffer stays as it was
        maxSize = needed + kGrowth;
        if (data) {
            // Only the written bytes are copied; the rest of the old block is dropped.
            std::memcpy(newData, data, currentSize);
            std::free(data);
        }
        data = newData;
    }
    // Skipped for zero bytes, because data can still be null then.
    if (size)
        std::memcpy(data + currentSize, buffer, size);
    currentSize += size;
    return *this;
}

// --- MemoryReadBuffer ----------------------------------------------------------------------

MemoryReadBuffer::MemoryReadBuffer(const NxU8* data, NxU32 length) :
    buffer(data), end(data ? data + length : data)
{
}

void MemoryReadBuffer::readBuffer(void* dest, NxU32 size) const
{
    // Zero when built over a null pointer, so every read then takes the past-end path.
    size_t left = static_cast<size_t>(end - buffer);
    // Example: with 3 bytes left, a dword read gives 0 and empties the cursor; those 3 bytes are
    // not returned.
    if (size > left) {
        // Past the end: zeros, and the cursor stays at the end.
        std::memset(dest, 0, size);
        buffer = end;
        return;
    }
    if (size)
        std::memcpy(dest, buffer, size);
    buffer += size;
}

NxU8 MemoryReadBuffer::readByte() const
{
    // readBuffer fills v on both of its paths, so it is never returned unset.
    NxU8 v;
    readBuffer(&v, sizeof(v));
    return v;
}
NxU16 MemoryReadBuffer::readWord() const
{
    NxU16 v;
    readBuffer(&v, sizeof(v));
    return v;
}
NxU32 MemoryReadBuffer::readDword() const
{
    NxU32 v;
    readBuffer(&v, sizeof(v));
    return v;
}
NxF32 MemoryReadBuffer::readFloat() const
{
    NxF32 v;
    readBuffer(&v, sizeof(v));
    return v;
}
NxF64 MemoryReadBuffer::readDouble() const
{
    NxF64 v;
    readBuffer(&v, sizeof(v));
    return v;
}

NxStream& MemoryReadBuffer::storeByte(NxU8)
{
    GAME_ASSERT(0);
    return *this;
}
NxStream& MemoryReadBuffer::storeWord(NxU16)
{
    GAME_ASSERT(0);
    return *this;
}
NxStream& MemoryReadBuffer::storeDword(NxU32)
{
    GAME_ASSERT(0);
    return *this;
}
NxStream& MemoryReadBuffer::storeFloat(NxF32)
{
    GAME_ASSERT(0);
    return *this;
}
NxStream& MemoryReadBuffer::storeDouble(NxF64)
{
    GAME_ASSERT(0);
    return *this;
}
NxStream& MemoryReadBuffer::storeBuffer(const void*, NxU32)
{
    GAME_ASSERT(0);
    return *this;
}

// --- UserStream ----------------------------------------------------------------------------

UserStream::UserStream(const char* filename, bool load) :
    fp(std::fopen(filename, load ? "rb" : "wb"))
{
}

UserStream::~UserStream()
{
    // fp is null when the open failed; only an opened file is closed.
    if (fp)
        std::fclose(fp);
}

NxU8 UserStream::readByte() const
{
    return readValue<NxU8>(fp);
}
NxU16 UserStream::readWord() const
{
    return readValue<NxU16>(fp);
}
NxU32 UserStream::readDword() const
{
    return readValue<NxU32>(fp);
}
NxF32 UserStream::readFloat() const
{
    return readValue<NxF32>(fp);
}
NxF64 UserStream::readDouble() const
{
    return readValue<NxF64>(fp);
}
void UserStream::readBuffer(void* buffer, NxU32 size) const
{
    // A zero-byte request would count as a failed one-item transfer and raise the assertion, so it
    // returns first.
    if (size == 0)
        return;
    size_t w = readItem(fp, buffer, size);
    GAME_ASSERT(w);
}

NxStream& UserStream::storeByte(NxU8 b)
{
    storeValue(fp, b);
    return *this;
}
NxStream& UserStream::storeWord(NxU16 wd)
{
    size_t ww = writeItem(fp, &wd, sizeof(wd));
    GAME_ASSERT(ww);
    return *this;
}
NxStream& UserStream::storeDword(NxU32 d)
{
    storeValue(fp, d);
    return *this;
}
NxStream& UserStream::storeFloat(NxF32 f)
{
    storeValue(fp, f);
    return *this;
}
NxStream& UserStream::storeDouble(NxF64 f)
{
    storeValue(fp, f);
    return *this;
}
NxStream& UserStream::storeBuffer(const void* buffer, NxU32 size)
{
    // As in readBuffer: zero bytes would assert, so nothing is written.
    if (size == 0)
        return *this;
    size_t w = writeItem(fp, buffer, size);
    GAME_ASSERT(w);
    return *this;
}
