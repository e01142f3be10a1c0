/*
 * Serializes a CookedMesh to an NxStream and reads it back, protecting the format with two FNV-1a
 * hashes: one over the six header dwords and one over the payload bytes. write stores the header,
 * its hash, the vertex, index and optional material buffers, the payload hash and an end mark.
 * read checks the header hash, magic, version, kind, counts and flags before sizing any vector. It
 * then verifies the payload hash and end mark, and finally the vertex values and triangle indices.
 */
#include "platform/physics/CookedMesh.h"

#include "platform/physics/LayerReport.h"

#include <cmath>

namespace {

const NxU32 kMagic = 0x4B4D4348; // "HCMK"
const NxU32 kVersion = 1;
const NxU32 kEndMark = 0x454E4F44; // "DONE"
const NxU32 kHasMaterials = 1;

// FNV-1a over bytes.
class Hash {
public:
    // Each byte is xored into the value, which is then multiplied by the FNV prime, wrapping
    // modulo 2^32; the member initializer is the FNV offset basis.
    void add(const void* data, size_t size)
    {
        const NxU8* p = static_cast<const NxU8*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= p[i];
            value *= 16777619u;
        }
    }
    NxU32 get() const { return value; }

private:
    NxU32 value = 2166136261u;
};

} // namespace

void CookedMesh::write(NxStream& stream) const
{
    NxU32 header[6] = {kMagic,
                       kVersion,
                       static_cast<NxU32>(kind),
                       static_cast<NxU32>(points.size()),
                       static_cast<NxU32>(triangles.size() / 3),
                       materials.empty() ? 0u : kHasMaterials};
    Hash headerHash;
    headerHash.add(header, sizeof(header));
    for (NxU32 h : header)
        stream.storeDword(h);
    stream.storeDword(headerHash.get());

    Hash payload;
    // An empty vector is neither stored nor hashed; the reader demands at least 3 vertices and 1
    // triangle, so only the material block is legitimately absent.
    if (!points.empty()) {
        stream.storeBuffer(points.data(), static_cast<NxU32>(points.size() * sizeof(NxVec3)));
        payload.add(points.data(), points.size() * sizeof(NxVec3));
    }
    if (!triangles.empty()) {
        stream.storeBuffer(triangles.data(), static_cast<NxU32>(triangles.size() * sizeof(NxU32)));
        payload.add(triangles.data(), triangles.size() * sizeof(NxU32));
    }
    if (!materials.empty()) {
        stream.storeBuffer(materials.data(), static_cast<NxU32>(materials.size() * sizeof(NxU16)));
        payload.add(materials.data(), materials.size() * sizeof(NxU16));
    }
    stream.storeDword(payload.get());
    stream.storeDword(kEndMark);
}

bool CookedMesh::read(const NxStream& stream, Kind expected, NxUserOutputStream* out)
{
    NxU32 header[6];
    for (NxU32& h : header)
        h = stream.readDword();
    Hash headerHash;
    headerHash.add(header, sizeof(header));
    // The header hash is checked first, so no count from a damaged header is ever used to size a
    // vector.
    if (stream.readDword() != headerHash.get() || header[0] != kMagic) {
        NX_REPORT(out, NXE_INVALID_PARAMETER,
                  "cooked mesh: not a cooked mesh, or its header is corrupt");
        return false;
    }
    if (header[1] != kVersion) {
        NX_REPORT(out, NXE_INVALID_PARAMETER, "cooked mesh: unsupported format version");
        return false;
    }
    if (header[2] != static_cast<NxU32>(expected)) {
        NX_REPORT(out, NXE_INVALID_PARAMETER, "cooked mesh: the stream holds another kind of mesh");
        return false;
    }
    NxU32 nbVerts = header[3], nbTris = header[4];
    bool hasMaterials = (header[5] & kHasMaterials) != 0;
    // The cap of kMaxCookedCount bounds allocation: 16,777,216 vertices take 201,326,592 bytes.
    // Unknown flag bits, and materials on a convex mesh, are refused.
    if (nbVerts < 3 || nbTris < 1 || nbVerts > kMaxCookedCount || nbTris > kMaxCookedCount ||
        (header[5] & ~kHasMaterials) != 0 || (hasMaterials && expected != TRIANGLES)) {
        NX_REPORT(out, NXE_INVALID_PARAMETER, "cooked mesh: counts or flags out of range");
        return false;
    }

    kind = expected;
    points.assign(nbVerts, NxVec3());
    triangles.assign(static_cast<size_t>(nbTris) * 3, 0);
    materials.assign(hasMaterials ? nbTris : 0, 0);
    Hash payload;
    stream.readBuffer(points.data(), static_cast<NxU32>(points.size() * sizeof(NxVec3)));
    payload.add(points.data(), points.size() * sizeof(NxVec3));
    stream.readBuffer(triangles.data(), static_cast<NxU32>(triangles.size() * sizeof(NxU32)));
    payload.add(triangles.data(), triangles.size() * sizeof(NxU32));
    if (hasMaterials) {
        stream.readBuffer(materials.data(), static_cast<NxU32>(materials.size() * sizeof(NxU16)));
        payload.add(materials.data(), materials.size() * sizeof(NxU16));
    }
    NxU32 storedHash = stream.readDword();
    NxU32 endMark = stream.readDword();
    // Both the payload hash and the end mark must match before the data is kept; otherwise the
    // vectors are emptied.
    if (storedHash != payload.get() || endMark != kEndMark) {
        NX_REPORT(out, NXE_INVALID_PARAMETER, "cooked mesh: data corrupt or truncated");
        points.clear();
        triangles.clear();
        materials.clear();
        return false;
    }
    // A sound hash still does not make the content sound: check it.
    for (const NxVec3& p : points) {
        if (!p.isFinite()) {
            NX_REPORT(out, NXE_INVALID_PARAMETER, "cooked mesh: vertex is not a number");
            return false;
        }
    }
    for (NxU32 i : triangles) {
        if (i >= nbVerts) {
            NX_REPORT(out, NXE_INVALID_PARAMETER, "cooked mesh: triangle index out of range");
            return false;
        }
    }
    return true;
}
