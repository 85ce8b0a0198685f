// Runtime/NavMesh/Crowd/SpatialHashGrid.h
#pragma once
#include <cstdint>

namespace Orvex {

// For one crowd step, the XZ boxes members and obstacles may sweep, hashed by grid cell, so that
// each member gathers its candidate neighbours without testing every pair. Items, chains and ids
// are 16-bit; 0xFFFF ends a chain.
class SpatialHashGrid {
public:
    static constexpr int32_t kMaxItems = 65535;
    // Cells further out would alias in the items' 16-bit cell fields.
    static constexpr int32_t kMaxCell = 32767;

    SpatialHashGrid() = default;
    ~SpatialHashGrid();
    SpatialHashGrid(const SpatialHashGrid&) = delete;
    SpatialHashGrid& operator=(const SpatialHashGrid&) = delete;

    bool configure(int32_t itemCapacity);
    void reset(float cellWidth, float cellDepth);
    // A box with a coordinate that is not finite is left out.
    void insert(uint16_t id, float minX, float minZ, float maxX, float maxZ);
    // Order bit 0 visits columns from the right, bit 1 rows from the top.
    int32_t gather(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int32_t capacity,
                   int32_t order) const;

    int32_t itemCount() const { return m_ItemCount; }
    int32_t itemCapacity() const { return m_ItemCapacity; }
    int32_t bucketCount() const { return m_BucketCount; }

private:
    struct Item {
        uint16_t id;
        uint16_t next;
        int16_t column;
        int16_t row;
    };
    struct CellRange {
        int32_t c0, r0, c1, r1;
    };

    CellRange cellsOf(float minX, float minZ, float maxX, float maxZ) const;
    uint32_t bucketOf(int32_t column, int32_t row) const;
    void empty();
    // Appends the cell's ids that the cells gathered before it did not give.
    int32_t gatherCell(int32_t column, int32_t row, uint16_t* ids, int32_t count, int32_t capacity) const;

    float m_InverseCellWidth = 1.0f;
    float m_InverseCellDepth = 1.0f;
    Item* m_Items = nullptr;
    int32_t m_ItemCount = 0;
    int32_t m_ItemCapacity = 0;
    uint16_t* m_Buckets = nullptr;
    int32_t m_BucketCount = 0;
    int32_t m_MinColumn = 65535;
    int32_t m_MinRow = 65535;
    int32_t m_MaxColumn = -65535;
    int32_t m_MaxRow = -65535;
};

SpatialHashGrid* newSpatialHashGrid();
void deleteSpatialHashGrid(SpatialHashGrid* grid);

} // namespace Orvex
