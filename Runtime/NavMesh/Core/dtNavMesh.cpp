// Runtime/NavMesh/Core/dtNavMesh.cpp
#include "Runtime/NavMesh/Core/dtNavMesh.h"

#include "Runtime/NavMesh/Core/NavAlloc.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace Orvex {

namespace {

// Shifts and masks of a count of 32 or more give 0 rather than being undefined.
inline uint32_t shiftLeft(uint32_t value, int32_t count) { return count >= 32 ? 0u : value << count; }
inline uint32_t shiftRight(uint32_t value, int32_t count) { return count >= 32 ? 0u : value >> count; }
// 10 bits give 1023 and 0 bits give 0; 32 give all ones, because the shift yields 0 and the
// subtraction wraps.
inline uint32_t lowMask(int32_t bits) { return shiftLeft(1u, bits) - 1u; }

// The smallest number of bits that can index count items: 256 needs 8 and 300 needs 9. Comparing
// in 64 bits keeps the shift from overflowing.
int32_t bitsFor(int32_t count) {
    int32_t bits = 0;
    while (bits < 31 && (int64_t(1) << bits) < int64_t(count))
        ++bits;
    return bits;
}

// Gives 1 for 0 and 8 for 5. The one caller passes a quarter of an int32_t, so the doubling cannot
// overflow.
int32_t nextPowerOfTwo(int32_t value) {
    int32_t size = 1;
    while (size < value)
        size <<= 1;
    return size;
}

// The mask must be a power of two less one. The layer is left out of the hash so that all layers
// of a cell share a bucket, which collectTilesAt relies on. Negative coordinates simply wrap as
// unsigned values.
int32_t lookupBucket(int32_t x, int32_t y, int32_t mask) {
    return int32_t((uint32_t(x) * 0x8DA6B343u + uint32_t(y) * 0xD8163841u) & uint32_t(mask));
}

// Size of the stack arrays that hold one cell's tiles while linking and unlinking; collectTilesAt
// leaves out what does not fit.
constexpr int32_t kMaxCellTiles = 32;

// The 8 bytes in front of each tile's data in a saved set.
struct SetEntry {
    uint32_t handle;
    uint32_t size;
};

// The entries of a saved set, each checked to lie inside the blob before it is read.
class MeshSetReader {
public:
    MeshSetReader(const uint8_t* blob, int32_t size) : m_Blob(blob), m_Size(size) {}

    dtResult readHeader(MeshSetHeader& header) const {
        if (m_Blob == nullptr || m_Size < int32_t(sizeof(MeshSetHeader)))
            return kNavFailure | kNavInvalidParam;
        std::memcpy(&header, m_Blob, sizeof header);
        if (header.magic != kMeshSetMagic)
            return kNavFailure | kNavWrongMagic;
        if (header.version != kMeshSetVersion)
            return kNavFailure | kNavWrongVersion;
        // An entry takes at least 8 bytes, so a blob of 64 can hold at most (64 - 40) / 8 = 3.
        // This bounds the count before configure allocates slots for it.
        if (header.tileCount < 0 || header.tileCount > (m_Size - int32_t(sizeof(MeshSetHeader))) / 8)
            return kNavFailure | kNavInvalidParam;
        return kNavSuccess;
    }

    // Steps to the next entry; false when it does not fit in the blob.
    bool next(SetEntry& entry, const uint8_t*& data) {
        if (m_Offset + 8 > int64_t(m_Size))
            return false;
        std::memcpy(&entry, m_Blob + m_Offset, sizeof entry);
        // The size is a full 32-bit value, so the end is worked out in 64 bits. The offset moves
        // only once the whole entry is known to fit.
        if (m_Offset + 8 + int64_t(entry.size) > int64_t(m_Size))
            return false;
        data = m_Blob + m_Offset + 8;
        m_Offset += 8 + int64_t(entry.size);
        return true;
    }

private:
    const uint8_t* m_Blob;
    int32_t m_Size;
    int64_t m_Offset = sizeof(MeshSetHeader);
};

// A tile needs its own block: the set is read-only and may go away, while inserting writes links
// into the block and keeps pointers to it. The result is null when allocation fails.
uint8_t* copyBlock(const uint8_t* data, uint32_t size) {
    auto* copy = static_cast<uint8_t*>(navAlloc(size));
    if (copy != nullptr)
        std::memcpy(copy, data, size);
    return copy;
}

} // namespace

dtNavMesh::dtNavMesh() {
    // An inverted, empty range, so that the first tile inserted sets both ends.
    m_RangeMin[0] = m_RangeMin[1] = INT_MAX;
    m_RangeMax[0] = m_RangeMax[1] = INT_MIN;
}

dtNavMesh::~dtNavMesh() { releaseTables(); }

// Frees only the blocks the mesh owns; the others stay with whoever inserted them. It also runs on
// a mesh with no tables or with some of them missing, hence the null checks.
void dtNavMesh::releaseTables() {
    for (int32_t i = 0; m_Tiles != nullptr && i < m_SlotCount; ++i)
        if (m_Tiles[i].flags & kTileOwnsData)
            navFree(m_Tiles[i].data);
    for (int32_t i = 0; m_Stores != nullptr && i < m_SlotCount; ++i)
        m_Stores[i].release();
    navFree(m_Stores);
    navFree(m_Lookup);
    navFree(m_Tiles);
    m_Stores = nullptr;
    m_Lookup = nullptr;
    m_Tiles = nullptr;
    m_FreeSlots = nullptr;
    m_SlotCount = 0;
    m_LoadedTileCount = 0;
}

// The memory comes from navAlloc, so the mesh must be given back through deleteNavMesh and not
// with a delete expression.
dtNavMesh* newNavMesh() {
    void* memory = navAlloc(sizeof(dtNavMesh));
    return memory != nullptr ? new (memory) dtNavMesh() : nullptr;
}

void deleteNavMesh(dtNavMesh* mesh) {
    if (mesh == nullptr)
        return;
    mesh->~dtNavMesh();
    navFree(mesh);
}

dtResult dtNavMesh::configure(const NavMeshInitParams& params, int32_t slotCount) {
    // Drops the previous contents before anything is checked, so a refused call leaves the mesh
    // without its old tiles as well.
    releaseTables();
    if (slotCount < 0)
        return kNavFailure | kNavInvalidParam;
    std::memcpy(m_Origin, params.origin, sizeof m_Origin);
    m_TileWidth = params.tileWidth;
    m_TileHeight = params.tileHeight;
    m_LookupSize = nextPowerOfTwo(slotCount / 4);
    m_LookupMask = m_LookupSize - 1;
    // At least one element is asked for, so that a mesh of no slots does not depend on what an
    // allocation of size 0 returns.
    m_Stores = static_cast<TileLinkStore*>(navAlloc(sizeof(TileLinkStore) * size_t(slotCount > 0 ? slotCount : 1)));
    m_Tiles = static_cast<dtMeshTile*>(navAlloc(sizeof(dtMeshTile) * size_t(slotCount > 0 ? slotCount : 1)));
    m_Lookup = static_cast<dtMeshTile**>(navAlloc(sizeof(dtMeshTile*) * size_t(m_LookupSize)));
    if (m_Stores == nullptr || m_Tiles == nullptr || m_Lookup == nullptr) {
        releaseTables();
        return kNavFailure | kNavOutOfMemory;
    }
    // Set only once all three tables exist: releaseTables walks this many slots, and before this
    // point they are raw memory.
    m_SlotCount = slotCount;
    for (int32_t i = 0; i < slotCount; ++i) {
        new (&m_Stores[i]) TileLinkStore();
        new (&m_Tiles[i]) dtMeshTile();
    }
    for (int32_t i = 0; i < m_LookupSize; ++i)
        m_Lookup[i] = nullptr;
    m_FreeSlots = nullptr;
    // Goes backwards so that the free list starts at slot 0 and hands slots out in index order.
    for (int32_t i = slotCount - 1; i >= 0; --i) {
        // Salts start at 1, because slot 0 with salt 0 and polygon 0 would encode as handle 0,
        // which means none.
        m_Tiles[i].salt = 1;
        m_Tiles[i].next = m_FreeSlots;
        m_FreeSlots = &m_Tiles[i];
    }
    m_TileBits = params.tileCapacity > 1 ? bitsFor(params.tileCapacity) : 0;
    m_PolyBits = params.polysPerTile > 1 ? bitsFor(params.polysPerTile) : 0;
    const uint32_t saltBits = 32u - uint32_t(m_TileBits) - uint32_t(m_PolyBits);
    // With one tile and one polygon all 32 bits are left over, and the salt is held to 31.
    m_SaltBits = saltBits > 31u ? 31 : int32_t(saltBits);
    // Fewer salt bits would let a slot's old handles come round again too soon. The tables and bit
    // counts are already in place when this fails.
    if (m_SaltBits < 10)
        return kNavFailure | kNavInvalidParam;
    return kNavSuccess;
}

dtResult dtNavMesh::loadMeshSet(const uint8_t* blob, int32_t size) {
    MeshSetReader reader(blob, size);
    MeshSetHeader header;
    const dtResult headerResult = reader.readHeader(header);
    if (navFailed(headerResult))
        return headerResult;
    if (header.tileCount == 0) {
        m_LoadedTileCount = 0;
        return kNavSuccess;
    }
    // One slot is made for each entry in the set, whatever the tile capacity in its parameters;
    // that one only sizes the handle bits.
    const dtResult configured = configure(header.params, header.tileCount);
    if (navFailed(configured))
        return configured;
    for (int32_t i = 0; i < header.tileCount; ++i) {
        SetEntry entry;
        const uint8_t* data = nullptr;
        if (!reader.next(entry, data))
            return kNavFailure | kNavInvalidParam;
        // An entry with no handle or no data stands for an empty slot.
        if (entry.handle == 0 || entry.size == 0)
            continue;
        if (entry.size > uint32_t(INT32_MAX))
            return kNavFailure | kNavInvalidParam;
        uint8_t* copy = copyBlock(data, entry.size);
        if (copy == nullptr)
            return kNavFailure | kNavOutOfMemory;
        // Passing the saved handle puts the tile back into the same slot under the same salt, so
        // polygon handles saved along with the set still resolve.
        const dtResult inserted = insertTile(copy, int32_t(entry.size), kTileOwnsData, entry.handle, nullptr);
        if (navFailed(inserted)) {
            // A failed insert does not take the block over, so it is freed here. Tiles inserted
            // before it stay in the mesh.
            navFree(copy);
            return inserted;
        }
    }
    return kNavSuccess;
}

// Puts one tile back as it was saved, replacing what its slot holds now. The blob's entry number
// is taken as the slot index.
dtResult dtNavMesh::restoreTileFromMeshSet(const uint8_t* blob, int32_t size, int32_t slotIndex) {
    MeshSetReader reader(blob, size);
    MeshSetHeader header;
    const dtResult headerResult = reader.readHeader(header);
    if (navFailed(headerResult))
        return headerResult;
    // The slot is checked before anything is evicted from it.
    if (slotIndex < 0 || slotIndex >= header.tileCount || slotIndex >= m_SlotCount)
        return kNavFailure;
    const dtMeshTile& slot = m_Tiles[slotIndex];
    // For an empty slot this fails and changes nothing, so the result is not looked at.
    evictTile(encodeHandle(slot.salt, uint32_t(slotIndex), 0), nullptr, nullptr);
    // The freed slot heads the free list; naming it keeps an empty slot from taking another one.
    const dtTileHandle freed = encodeHandle(slot.salt, uint32_t(slotIndex), 0);
    SetEntry entry{};
    const uint8_t* data = nullptr;
    // Entries differ in size, so the wanted one is reached by stepping over those before it. On
    // failure from here on, the slot stays empty.
    for (int32_t i = 0; i <= slotIndex; ++i)
        if (!reader.next(entry, data))
            return kNavFailure;
    if (entry.handle == 0 || entry.size == 0 || entry.size > uint32_t(INT32_MAX))
        return kNavFailure;
    uint8_t* copy = copyBlock(data, entry.size);
    if (copy == nullptr)
        return kNavFailure | kNavOutOfMemory;
    // Inserted under the slot's present salt, not the saved one, so handles to the evicted tile
    // stay dead.
    const dtResult inserted = insertTile(copy, int32_t(entry.size), kTileOwnsData, freed, nullptr);
    if (navFailed(inserted))
        navFree(copy);
    return inserted;
}

dtMeshTile* dtNavMesh::takeSlot(dtTileHandle wanted, dtResult& result) {
    // Set in advance for the paths that return null; it has no meaning when a slot is returned.
    result = kNavFailure | kNavOutOfMemory;
    if (wanted == 0) {
        dtMeshTile* tile = m_FreeSlots;
        if (tile != nullptr)
            m_FreeSlots = tile->next;
        return tile;
    }
    const uint32_t index = tileIndexOf(wanted);
    if (index >= uint32_t(m_SlotCount))
        return nullptr;
    dtMeshTile* target = &m_Tiles[index];
    // Follows the address of each link, so that the head and a middle slot are taken out the same
    // way. A slot that is not in the list is in use, and the request fails.
    for (dtMeshTile** link = &m_FreeSlots; *link != nullptr; link = &(*link)->next) {
        if (*link == target) {
            *link = target->next;
            // The slot takes on the wanted handle's salt, so that the tile ends up with that very
            // handle.
            target->salt = saltOf(wanted);
            return target;
        }
    }
    return nullptr;
}

// Needs a block that validateTileData has accepted, since no size is checked here. The order of
// the take calls is the stored layout.
void dtNavMesh::pointIntoBlock(dtMeshTile* tile, uint8_t* data, int32_t size, uint32_t flags) {
    auto* header = reinterpret_cast<TileHeader*>(data);
    uint8_t* cursor = data + sizeof(TileHeader);
    auto take = [&cursor](size_t bytes) {
        uint8_t* at = cursor;
        cursor += bytes;
        return at;
    };
    tile->header = header;
    tile->verts = reinterpret_cast<float*>(take(12 * size_t(header->vertCount)));
    tile->polys = reinterpret_cast<TilePolygon*>(take(36 * size_t(header->polyCount)));
    tile->links = reinterpret_cast<TileLink*>(take(12 * size_t(header->linkCapacity)));
    tile->detailMeshes = reinterpret_cast<TileDetailMesh*>(take(12 * size_t(header->detailMeshCount)));
    tile->detailVerts = reinterpret_cast<float*>(take(12 * size_t(header->detailVertCount)));
    tile->detailTris = reinterpret_cast<TileDetailTriangle*>(take(8 * size_t(header->detailTriCount)));
    tile->boundsNodes = reinterpret_cast<TileBoundsNode*>(take(16 * size_t(header->boundsNodeCount)));
    // A null pointer marks a tile without a bounds tree; otherwise it would point at whatever
    // follows in the block.
    if (header->boundsNodeCount == 0)
        tile->boundsNodes = nullptr;
    tile->offMeshCons = reinterpret_cast<TileOffMeshConnection*>(take(40 * size_t(header->offMeshConCount)));
    // Threads all links into a free list, overwriting the stored next values, so the block must be
    // writable.
    for (int32_t k = 0; k < header->linkCapacity; ++k)
        tile->links[k].next = k + 1 < header->linkCapacity ? uint32_t(k + 1) : kNullLink;
    tile->freeLinkHead = header->linkCapacity > 0 ? 0 : -1;
    tile->data = data;
    tile->dataSize = size;
    tile->flags = flags;
}

// Checks the block, the cell and the slot before the mesh changes, so a refused tile leaves
// nothing behind and its block remains the caller's. With kTileOwnsData the mesh frees the block
// later; without it, the caller must keep it alive until the tile is evicted.
dtResult dtNavMesh::insertTile(uint8_t* data, int32_t size, uint32_t flags, dtTileHandle wanted,
                               dtTileHandle* outHandle) {
    const dtResult valid = validateTileData(data, size);
    if (navFailed(valid))
        return valid;
    const auto* header = reinterpret_cast<const TileHeader*>(data);
    if (findTile(header->x, header->y, header->layer) != nullptr)
        return kNavFailure;
    dtResult slotResult;
    dtMeshTile* tile = takeSlot(wanted, slotResult);
    if (tile == nullptr)
        return slotResult;
    const int32_t bucket = lookupBucket(header->x, header->y, m_LookupMask);
    // The next field now chains the bucket; while the slot was free it chained the free list.
    tile->next = m_Lookup[bucket];
    m_Lookup[bucket] = tile;
    pointIntoBlock(tile, data, size, flags);
    linkWithNeighbours(tile);
    if (outHandle != nullptr)
        *outHandle = tileHandleOf(tile);
    // Without room for its runtime chains the slot only takes no runtime links.
    m_Stores[tile - m_Tiles].prepare(header->polyCount);
    ++m_LoadedTileCount;
    // The range only grows: evictTile does not shrink it, so it may cover cells that are now
    // empty.
    m_RangeMin[0] = header->x < m_RangeMin[0] ? header->x : m_RangeMin[0];
    m_RangeMin[1] = header->y < m_RangeMin[1] ? header->y : m_RangeMin[1];
    m_RangeMax[0] = header->x > m_RangeMax[0] ? header->x : m_RangeMax[0];
    m_RangeMax[1] = header->y > m_RangeMax[1] ? header->y : m_RangeMax[1];
    return kNavSuccess;
}

void dtNavMesh::linkWithNeighbours(dtMeshTile* tile) {
    linkInsideTile(tile);
    landOwnOffMeshConnections(tile);
    const TileHeader* header = tile->header;
    dtMeshTile* neighbours[kMaxCellTiles];
    int32_t count = collectTilesAt(header->x, header->y, neighbours, kMaxCellTiles);
    for (int32_t j = 0; j < count; ++j) {
        // The tile is already in its bucket and so turns up among the tiles of its own cell.
        if (neighbours[j] == tile)
            continue;
        // Links live in the tile they lead out of, so each pair is joined in both directions. Side
        // -1 stands for another layer of the same cell.
        linkBorder(tile, neighbours[j], -1);
        linkBorder(neighbours[j], tile, -1);
        landOffMeshConnections(tile, neighbours[j], -1);
        landOffMeshConnections(neighbours[j], tile, -1);
    }
    for (int32_t side = 0; side < 8; ++side) {
        count = collectTilesBeside(header->x, header->y, side, neighbours, kMaxCellTiles);
        for (int32_t j = 0; j < count; ++j) {
            linkBorder(tile, neighbours[j], side);
            // Seen from the neighbour the border lies the other way: side 0 for this tile is side
            // 4 for that one.
            linkBorder(neighbours[j], tile, oppositeSide(side));
            landOffMeshConnections(tile, neighbours[j], side);
            landOffMeshConnections(neighbours[j], tile, oppositeSide(side));
        }
    }
}

// Takes the tile out of its neighbours' links and the lookup, then frees its slot under a new
// salt, so that handles to it go stale.
dtResult dtNavMesh::evictTile(dtTileHandle handle, uint8_t** outData, int32_t* outSize) {
    if (handle == 0)
        return kNavFailure | kNavInvalidParam;
    const uint32_t index = tileIndexOf(handle);
    if (index >= uint32_t(m_SlotCount))
        return kNavFailure | kNavInvalidParam;
    dtMeshTile* tile = &m_Tiles[index];
    // The salt alone does not prove there is a tile, since an empty slot also has one.
    if (tile->salt != saltOf(handle) || tile->header == nullptr)
        return kNavFailure | kNavInvalidParam;
    dropRuntimeLinksBeside(tile);
    // Points into the tile's block, so all use of it must come before the block is freed.
    const TileHeader* header = tile->header;
    const int32_t bucket = lookupBucket(header->x, header->y, m_LookupMask);
    for (dtMeshTile** link = &m_Lookup[bucket]; *link != nullptr; link = &(*link)->next) {
        if (*link == tile) {
            *link = tile->next;
            break;
        }
    }
    dtMeshTile* neighbours[kMaxCellTiles];
    int32_t count = collectTilesAt(header->x, header->y, neighbours, kMaxCellTiles);
    for (int32_t j = 0; j < count; ++j)
        if (neighbours[j] != tile)
            unlinkTile(neighbours[j], tile);
    for (int32_t side = 0; side < 8; ++side) {
        count = collectTilesBeside(header->x, header->y, side, neighbours, kMaxCellTiles);
        for (int32_t j = 0; j < count; ++j)
            unlinkTile(neighbours[j], tile);
    }
    if (tile->flags & kTileOwnsData) {
        navFree(tile->data);
        tile->data = nullptr;
        tile->dataSize = 0;
    }
    // An owned block is gone by now and reads as null and 0; any other is handed back to the
    // caller, who still has to free it.
    if (outData != nullptr)
        *outData = tile->data;
    if (outSize != nullptr)
        *outSize = tile->dataSize;
    // Saved because resetting the slot clears it, and the next salt must follow from this one.
    const uint32_t salt = tile->salt;
    *tile = dtMeshTile();
    // With 10 salt bits 1023 is followed by 0, which is replaced by 1 to keep handle 0 free.
    tile->salt = (salt + 1) & lowMask(m_SaltBits);
    if (tile->salt == 0)
        tile->salt = 1;
    // Goes to the head of the list, so this slot is the next to be handed out.
    tile->next = m_FreeSlots;
    m_FreeSlots = tile;
    --m_LoadedTileCount;
    return kNavSuccess;
}

dtTileHandle dtNavMesh::tileHandleOf(const dtMeshTile* tile) const {
    if (tile == nullptr)
        return 0;
    // The index comes from the address, so the tile must be an element of m_Tiles and not a copy
    // of one.
    return encodeHandle(tile->salt, uint32_t(tile - m_Tiles), 0);
}

const dtMeshTile* dtNavMesh::findTile(int32_t x, int32_t y, int32_t layer) const {
    // Before configure there is no table, and the search simply finds nothing.
    if (m_Lookup == nullptr)
        return nullptr;
    for (const dtMeshTile* tile = m_Lookup[lookupBucket(x, y, m_LookupMask)]; tile != nullptr; tile = tile->next)
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y && tile->header->layer == layer)
            return tile;
    return nullptr;
}

// Gathers the layers of one cell. Tiles past the capacity are dropped, so the count returned never
// exceeds it.
int32_t dtNavMesh::collectTilesAt(int32_t x, int32_t y, dtMeshTile** tiles, int32_t capacity) const {
    if (m_Lookup == nullptr)
        return 0;
    int32_t count = 0;
    for (dtMeshTile* tile = m_Lookup[lookupBucket(x, y, m_LookupMask)]; tile != nullptr; tile = tile->next) {
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y) {
            if (count < capacity)
                tiles[count++] = tile;
        }
    }
    return count;
}

int32_t dtNavMesh::collectTilesBeside(int32_t x, int32_t y, int32_t side, dtMeshTile** tiles,
                                      int32_t capacity) const {
    // Side 0 steps along +x, side 1 along both axes, side 2 along +y, and so on round the cell;
    // opposite sides lie 4 apart.
    static const int32_t kStepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int32_t kStepY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    // Wrapping steps: a cell at the end of the integer range has no neighbour worth an overflow.
    return collectTilesAt(int32_t(uint32_t(x) + uint32_t(kStepX[side & 7])),
                          int32_t(uint32_t(y) + uint32_t(kStepY[side & 7])), tiles, capacity);
}

// Uses only x and z of the position; the tile's y is its row along z.
void dtNavMesh::tileCoordOf(const float* position, int32_t& x, int32_t& y) const {
    auto cell = [](float quotient) {
        constexpr float kLimit = 16777216.0f;
        // A position or grid that is not a number lands at the low end rather than in no cell.
        quotient = !(quotient >= -kLimit) ? -kLimit : (quotient > kLimit ? kLimit : quotient);
        // The quotient was limited first because converting a float outside the integer range is
        // undefined. Floor rather than truncation keeps cells just below the origin apart from
        // cell 0.
        return int32_t(std::floor(quotient));
    };
    x = cell((position[0] - m_Origin[0]) / m_TileWidth);
    y = cell((position[2] - m_Origin[2]) / m_TileHeight);
}

// Salt on top, then tile index, then polygon index. With 12 tile bits and 10 polygon bits, salt 3,
// tile 5 and polygon 7 give (3 << 22) | (5 << 10) | 7 = 12588039. Nothing is masked, so each part
// must fit its field.
dtPolyHandle dtNavMesh::encodeHandle(uint32_t salt, uint32_t tileIndex, uint32_t polyIndex) const {
    return shiftLeft(salt, m_TileBits + m_PolyBits) | shiftLeft(tileIndex, m_PolyBits) | polyIndex;
}
uint32_t dtNavMesh::saltOf(dtPolyHandle handle) const {
    // The mask matters when tile and polygon bits are both 0: the salt has 31 bits then and the
    // top bit of the handle belongs to nothing.
    return shiftRight(handle, m_TileBits + m_PolyBits) & lowMask(m_SaltBits);
}
uint32_t dtNavMesh::tileIndexOf(dtPolyHandle handle) const {
    return shiftRight(handle, m_PolyBits) & lowMask(m_TileBits);
}
uint32_t dtNavMesh::polyIndexOf(dtPolyHandle handle) const { return handle & lowMask(m_PolyBits); }

dtPolyHandle dtNavMesh::polyHandleBase(const dtMeshTile* tile) const { return tileHandleOf(tile); }

// The index is checked before the slot is read, and the slot's salt and header before its polygon
// count. The outputs are written only on success.
dtResult dtNavMesh::lookupPoly(dtPolyHandle handle, const dtMeshTile** tile, const TilePolygon** poly) const {
    if (handle == 0)
        return kNavFailure;
    const uint32_t index = tileIndexOf(handle);
    if (index >= uint32_t(m_SlotCount))
        return kNavFailure | kNavInvalidParam;
    const dtMeshTile& slot = m_Tiles[index];
    if (slot.salt != saltOf(handle) || slot.header == nullptr)
        return kNavFailure | kNavInvalidParam;
    const uint32_t polyIndex = polyIndexOf(handle);
    if (polyIndex >= uint32_t(slot.header->polyCount))
        return kNavFailure | kNavInvalidParam;
    *tile = &slot;
    *poly = &slot.polys[polyIndex];
    return kNavSuccess;
}

// For handles already known to be live: a stale one gives a polygon of another tile, and an empty
// slot has no polygons to point into.
void dtNavMesh::lookupPolyUnchecked(dtPolyHandle handle, const dtMeshTile** tile, const TilePolygon** poly) const {
    *tile = &m_Tiles[tileIndexOf(handle)];
    *poly = &(*tile)->polys[polyIndexOf(handle)];
}

bool dtNavMesh::isLiveHandle(dtPolyHandle handle) const {
    const dtMeshTile* tile;
    const TilePolygon* poly;
    return navSucceeded(lookupPoly(handle, &tile, &poly));
}

// Checks less than lookupPoly: the polygon index is ignored, and an empty slot with a matching
// salt is returned too, so the header may be null.
const dtMeshTile* dtNavMesh::tileForHandle(dtPolyHandle handle) const {
    if (handle == 0)
        return nullptr;
    const uint32_t index = tileIndexOf(handle);
    if (index >= uint32_t(m_SlotCount) || m_Tiles[index].salt != saltOf(handle))
        return nullptr;
    return &m_Tiles[index];
}

void dtNavMesh::bumpChangeCounter() {
    // A count that wraps goes on at 1, so 0 is never the value after a change.
    if (++m_ChangeCounter == 0)
        m_ChangeCounter = 1;
}

} // namespace Orvex
