// Runtime/NavMesh/Crowd/SpatialHashGrid.cpp
#include "Runtime/NavMesh/Crowd/SpatialHashGrid.h"

#include "Runtime/NavMesh/Core/NavAlloc.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Orvex {

namespace {

// Stores a box as one item in each grid cell it covers, with the items of a bucket chained by
// index from the newest to the oldest. A gather walks the cells of the query box, skips items
// whose cell merely shares the bucket, and gives an id found in several cells once. configure
// sizes the arrays, reset then empties them and sets the cell size, and inserts and gathers
// follow. Until configure has succeeded, insert and gather do nothing.
constexpr uint16_t kEnd = 0xFFFF;

int32_t cellCoordinate(float value, float inverseSize) {
    // floor keeps the cells around zero apart: with cells of 2, -0.5 falls in cell -1 and 0.5 in
    // cell 0, where truncation would put both in 0.
    const float cell = std::floor(value * inverseSize);
    // Written as a negation so that NaN lands here too. Clamping comes before the conversion,
    // which is undefined for a float outside the int range.
    if (!(cell >= -float(SpatialHashGrid::kMaxCell)))
        return -SpatialHashGrid::kMaxCell;
    return cell > float(SpatialHashGrid::kMaxCell) ? SpatialHashGrid::kMaxCell : int32_t(cell);
}

bool isFiniteBox(float minX, float minZ, float maxX, float maxZ) {
    return std::isfinite(minX) && std::isfinite(minZ) && std::isfinite(maxX) && std::isfinite(maxZ);
}

} // namespace

SpatialHashGrid::~SpatialHashGrid() {
    navFree(m_Items);
    navFree(m_Buckets);
}

void SpatialHashGrid::empty() {
    for (int32_t i = 0; i < m_BucketCount; ++i)
        m_Buckets[i] = kEnd;
    m_ItemCount = 0;
    // These lie beyond every possible cell, so the first insert replaces them, and on an empty
    // grid gather finds the range reversed and answers 0.
    m_MinColumn = m_MinRow = 65535;
    m_MaxColumn = m_MaxRow = -65535;
}

bool SpatialHashGrid::configure(int32_t itemCapacity) {
    const int32_t capacity = std::clamp(itemCapacity, 0, kMaxItems);
    // bucketOf masks with the count minus one, so it has to be a power of two: a capacity of 100
    // gives 128 buckets.
    int32_t buckets = 1;
    while (buckets < capacity)
        buckets <<= 1;
    navFree(m_Items);
    navFree(m_Buckets);
    m_Items = static_cast<Item*>(navAlloc(sizeof(Item) * size_t(capacity)));
    m_Buckets = static_cast<uint16_t*>(navAlloc(sizeof(uint16_t) * size_t(buckets)));
    if (m_Items == nullptr || m_Buckets == nullptr) {
        navFree(m_Items);
        navFree(m_Buckets);
        m_Items = nullptr;
        m_Buckets = nullptr;
        m_ItemCapacity = m_BucketCount = m_ItemCount = 0;
        return false;
    }
    m_ItemCapacity = capacity;
    m_BucketCount = buckets;
    // Needs m_BucketCount set, as it writes the end mark into each bucket of the new array.
    empty();
    m_InverseCellWidth = m_InverseCellDepth = 1.0f;
    return true;
}

// Keeps the arrays. Neither cell size may be 0.
void SpatialHashGrid::reset(float cellWidth, float cellDepth) {
    empty();
    m_InverseCellWidth = 1.0f / cellWidth;
    m_InverseCellDepth = 1.0f / cellDepth;
}

SpatialHashGrid::CellRange SpatialHashGrid::cellsOf(float minX, float minZ, float maxX, float maxZ) const {
    return {cellCoordinate(minX, m_InverseCellWidth), cellCoordinate(minZ, m_InverseCellDepth),
            cellCoordinate(maxX, m_InverseCellWidth), cellCoordinate(maxZ, m_InverseCellDepth)};
}

uint32_t SpatialHashGrid::bucketOf(int32_t column, int32_t row) const {
    // Negative cells wrap to large unsigned values, which is well defined. Different cells can get
    // the same bucket, which is why items carry their column and row.
    return ((uint32_t(column) * 73856093u) ^ (uint32_t(row) * 19349663u)) & uint32_t(m_BucketCount - 1);
}

void SpatialHashGrid::insert(uint16_t id, float minX, float minZ, float maxX, float maxZ) {
    if (m_Items == nullptr || !isFiniteBox(minX, minZ, maxX, maxZ))
        return;
    const CellRange cells = cellsOf(minX, minZ, maxX, maxZ);
    m_MinColumn = std::min(m_MinColumn, cells.c0);
    m_MinRow = std::min(m_MinRow, cells.r0);
    m_MaxColumn = std::max(m_MaxColumn, cells.c1);
    m_MaxRow = std::max(m_MaxRow, cells.r1);
    for (int32_t row = cells.r0; row <= cells.r1; ++row) {
        for (int32_t column = cells.c0; column <= cells.c1; ++column) {
            // A full grid leaves out the remaining cells of the box; the items already added stay.
            if (m_ItemCount >= m_ItemCapacity)
                return;
            const uint32_t bucket = bucketOf(column, row);
            // The old head of the chain becomes `next` before the bucket is pointed at the new
            // item.
            m_Items[m_ItemCount] = {id, m_Buckets[bucket], int16_t(column), int16_t(row)};
            m_Buckets[bucket] = uint16_t(m_ItemCount);
            ++m_ItemCount;
        }
    }
}

int32_t SpatialHashGrid::gatherCell(int32_t column, int32_t row, uint16_t* ids, int32_t count,
                                    int32_t capacity) const {
    const int32_t fromEarlierCells = count;
    for (uint16_t i = m_Buckets[bucketOf(column, row)]; i != kEnd && count < capacity; i = m_Items[i].next) {
        const Item& item = m_Items[i];
        if (item.column != column || item.row != row)
            continue;
        // A box has one item per cell, so a repeat can come only from cells gathered earlier and
        // the ids of this cell need no search.
        if (std::find(ids, ids + fromEarlierCells, item.id) != ids + fromEarlierCells)
            continue;
        ids[count++] = item.id;
    }
    return count;
}

int32_t SpatialHashGrid::gather(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int32_t capacity,
                                int32_t order) const {
    if (m_Items == nullptr || !isFiniteBox(minX, minZ, maxX, maxZ))
        return 0;
    CellRange cells = cellsOf(minX, minZ, maxX, maxZ);
    // Cells outside the occupied bounds hold nothing, so a huge query box does not cost a walk
    // over empty cells.
    cells.c0 = std::max(cells.c0, m_MinColumn);
    cells.c1 = std::min(cells.c1, m_MaxColumn);
    cells.r0 = std::max(cells.r0, m_MinRow);
    cells.r1 = std::min(cells.r1, m_MaxRow);
    if (cells.c0 > cells.c1 || cells.r0 > cells.r1)
        return 0;
    if (cells.c0 == cells.c1 && cells.r0 == cells.r1)
        return gatherCell(cells.c0, cells.r0, ids, 0, capacity);
    // The order decides which ids are kept when `capacity` runs out, since cells visited later
    // then add nothing.
    const bool columnsDown = (order & 1) != 0, rowsDown = (order & 2) != 0;
    const int32_t rowStep = rowsDown ? -1 : 1, columnStep = columnsDown ? -1 : 1;
    int32_t count = 0;
    for (int32_t row = rowsDown ? cells.r1 : cells.r0; row >= cells.r0 && row <= cells.r1; row += rowStep)
        for (int32_t column = columnsDown ? cells.c1 : cells.c0; column >= cells.c0 && column <= cells.c1;
             column += columnStep)
            count = gatherCell(column, row, ids, count, capacity);
    return count;
}

SpatialHashGrid* newSpatialHashGrid() { return new (std::nothrow) SpatialHashGrid; }

void deleteSpatialHashGrid(SpatialHashGrid* grid) { delete grid; }

} // namespace Orvex
