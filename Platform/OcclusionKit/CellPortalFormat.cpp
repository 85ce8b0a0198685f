/*
 * Turns occlusion data into a flat run of bytes and back. Both directions go through the header,
 * cells, objects, memberships and portals in the same order, field by field, so a change to one
 * must be matched in the other and in the record sizes. Reading first proves that the counts
 * account for exactly the bytes present, then takes records without further size checks, and hands
 * over the result only when every index in it is valid.
 */
#include "Platform/OcclusionKit/CellPortalFormat.h"

#include <cstring>

namespace Orvex {

namespace {

// The magic, the version and four record counts: 24 bytes.
constexpr size_t kHeaderSize = 6 * sizeof(uint32_t);
constexpr size_t kBoxSize = 6 * sizeof(float);
constexpr size_t kCellSize = kBoxSize;
constexpr size_t kObjectSize = sizeof(uint32_t) + kBoxSize;
constexpr size_t kMembershipSize = 2 * sizeof(uint32_t);
// The user ID and two cell indices plus the box: 12 + 24 = 36 bytes. These sizes count stored
// fields, not the structs in memory, so they must follow what Write puts out.
constexpr size_t kPortalSize = 3 * sizeof(uint32_t) + kBoxSize;

class Output {
public:
    void Put(uint32_t value) { Append(&value, sizeof(value)); }
    void Put(const OcclusionBox& box) {
        for (const Vector3f* corner : {&box.min, &box.max})
            for (const float value : {corner->x, corner->y, corner->z})
                Append(&value, sizeof(value));
    }
    std::vector<uint8_t> bytes;

private:
    void Append(const void* value, size_t size) {
        const auto* first = static_cast<const uint8_t*>(value);
        bytes.insert(bytes.end(), first, first + size);
    }
};

// Reads only what it was told remains; every record count is checked against it before use.
class Input {
public:
    Input(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Left(size) {}

    uint32_t Take() {
        uint32_t value = 0;
        Copy(&value, sizeof(value));
        return value;
    }
    OcclusionBox TakeBox() {
        OcclusionBox box;
        for (Vector3f* corner : {&box.min, &box.max})
            for (float* value : {&corner->x, &corner->y, &corner->z})
                Copy(value, sizeof(*value));
        return box;
    }
    // Multiplied in 64 bits, so that a large count cannot wrap to a small size and pass. This
    // looks at one kind of record alone; Read also checks the sum of all four.
    bool Holds(uint32_t count, size_t recordSize) const {
        return count <= CellPortalFormat::kMaxRecords && static_cast<uint64_t>(count) * recordSize <= m_Left;
    }
    size_t Left() const { return m_Left; }

private:
    // Does no check of its own: taking more than is left would read past the end and wrap m_Left,
    // so callers must prove the size first.
    void Copy(void* value, size_t size) {
        std::memcpy(value, m_Bytes, size);
        m_Bytes += size;
        m_Left -= size;
    }

    const uint8_t* m_Bytes;
    size_t m_Left;
};

} // namespace

std::vector<uint8_t> CellPortalFormat::Write(const CellPortalData& data) {
    Output out;
    for (const size_t value : {size_t{kMagic}, size_t{kCurrentVersion}, data.cells.size(), data.objects.size(),
                               data.memberships.size(), data.portals.size()})
        out.Put(static_cast<uint32_t>(value));
    for (const OcclusionBox& cell : data.cells)
        out.Put(cell);
    for (const CellPortalData::StaticObject& object : data.objects) {
        out.Put(object.userID);
        out.Put(object.bounds);
    }
    for (const CellPortalData::Membership& membership : data.memberships) {
        out.Put(membership.cell);
        out.Put(membership.object);
    }
    for (const CellPortalData::Portal& portal : data.portals) {
        out.Put(portal.userID);
        out.Put(portal.box);
        out.Put(portal.cells[0]);
        out.Put(portal.cells[1]);
    }
    // A member of a local is not moved from implicitly, so without the move the whole buffer would
    // be copied.
    return std::move(out.bytes);
}

CellPortalReadResult CellPortalFormat::Read(const uint8_t* bytes, size_t size, CellPortalData& data) {
    // Eight bytes are enough to tell the magic and the version, which is all the next two
    // decisions need.
    if (bytes == nullptr || size < 2 * sizeof(uint32_t))
        return CellPortalReadResult::kRefused;
    Input in(bytes, size);
    if (in.Take() != kMagic)
        return CellPortalReadResult::kRefused;
    const uint32_t version = in.Take();
    // Decided before the rest of the header is looked at, so older data is reported as outdated
    // whatever its length or layout.
    if (version < kCurrentVersion)
        return CellPortalReadResult::kOutdated;
    if (version > kCurrentVersion || in.Left() < kHeaderSize - 2 * sizeof(uint32_t))
        return CellPortalReadResult::kRefused;
    const uint32_t cellCount = in.Take();
    const uint32_t objectCount = in.Take();
    const uint32_t membershipCount = in.Take();
    const uint32_t portalCount = in.Take();
    // Cannot overflow: the four sizes add up to 96 bytes, and 96 times the largest 32-bit count is
    // far below the 64-bit limit. For 2 cells, 1 object, 1 membership and 1 portal it is 48 + 28 +
    // 8 + 36 = 120, so the whole data must be 144 bytes.
    const uint64_t needed = static_cast<uint64_t>(cellCount) * kCellSize +
                            static_cast<uint64_t>(objectCount) * kObjectSize +
                            static_cast<uint64_t>(membershipCount) * kMembershipSize +
                            static_cast<uint64_t>(portalCount) * kPortalSize;
    // The sum must match exactly, so trailing bytes are refused as well as missing ones. This
    // stands before the resizes, which keeps a false count from causing a huge allocation.
    if (!in.Holds(cellCount, kCellSize) || !in.Holds(objectCount, kObjectSize) ||
        !in.Holds(membershipCount, kMembershipSize) || !in.Holds(portalCount, kPortalSize) ||
        needed != in.Left())
        return CellPortalReadResult::kRefused;
    CellPortalData read;
    read.cells.resize(cellCount);
    for (OcclusionBox& cell : read.cells)
        cell = in.TakeBox();
    read.objects.resize(objectCount);
    for (CellPortalData::StaticObject& object : read.objects) {
        object.userID = in.Take();
        object.bounds = in.TakeBox();
    }
    read.memberships.resize(membershipCount);
    for (CellPortalData::Membership& membership : read.memberships) {
        membership.cell = in.Take();
        membership.object = in.Take();
        // The query indexes its per-cell and per-object arrays with these values unchecked, so a
        // bad index has to be caught here.
        if (membership.cell >= cellCount || membership.object >= objectCount)
            return CellPortalReadResult::kRefused;
    }
    read.portals.resize(portalCount);
    for (CellPortalData::Portal& portal : read.portals) {
        portal.userID = in.Take();
        portal.box = in.TakeBox();
        portal.cells[0] = in.Take();
        portal.cells[1] = in.Take();
        if (portal.cells[0] >= cellCount || portal.cells[1] >= cellCount)
            return CellPortalReadResult::kRefused;
    }
    // Reached only when every record has passed; on the earlier returns the caller's data is
    // untouched.
    data = std::move(read);
    return CellPortalReadResult::kRead;
}

} // namespace Orvex
