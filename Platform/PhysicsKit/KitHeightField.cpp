/*
 * Unpacks a descriptor's packed samples into separate height and material arrays and answers
 * lookups by row and column. The two arrays are laid out differently, heights with the row index
 * running fastest in memory and materials with the column index, so each getter must use the
 * formula its array was filled by.
 */
#include "Platform/PhysicsKit/KitHeightField.h"

#include "Platform/PhysicsKit/KitCallRecord.h"

#include <algorithm>
#include <cstring>

namespace Orvex::Kit {

std::shared_ptr<HeightField> HeightField::create(const HeightFieldDesc& desc) {
    std::shared_ptr<HeightField> field(new HeightField());
    if (!field->loadFromDesc(desc))
        return nullptr;
    return field;
}

bool HeightField::loadFromDesc(const HeightFieldDesc& desc) {
    CallRecord::Add("loadHeightField", desc.nbRows, desc.nbColumns);
    if (!desc.isValid())
        return false;
    const size_t count = size_t(desc.nbRows) * desc.nbColumns;
    // Filled in locals and moved into the members only at the end, so the field never shows a
    // half-loaded grid.
    auto heights = std::make_shared<std::vector<int16_t>>(count);
    std::vector<uint8_t> materials(count);
    const auto* bytes = static_cast<const uint8_t*>(desc.samples);
    // Seeded the wrong way round so that the first sample sets both; a valid descriptor has at
    // least four.
    int16_t low = INT16_MAX, high = INT16_MIN;
    for (uint32_t row = 0; row < desc.nbRows; ++row) {
        for (uint32_t column = 0; column < desc.nbColumns; ++column) {
            const size_t index = size_t(row) * desc.nbColumns + column;
            uint32_t sample;
            // Copied rather than read through a pointer, as the stride need not keep samples
            // aligned.
            std::memcpy(&sample, bytes + index * desc.sampleStride, sizeof(sample));
            // The low half is signed: 0xFFFF is a height of -1. In a grid of 3 rows and 4 columns,
            // row 1, column 2 is sample 1 * 4 + 2 = 6, and its height goes to slot 2 * 3 + 1 = 7.
            const auto height = int16_t(sample & 0xFFFF);
            (*heights)[size_t(column) * desc.nbRows + row] = height;
            // The mask drops bit 23, the tessellation flag: 0x0085 in the upper half gives
            // material 5.
            materials[index] = uint8_t((sample >> 16) & 0x7F);
            low = std::min(low, height);
            high = std::max(high, height);
        }
    }
    m_Rows = desc.nbRows;
    m_Columns = desc.nbColumns;
    m_Heights = std::move(heights);
    m_Materials = std::move(materials);
    m_MinHeight = low;
    m_MaxHeight = high;
    return true;
}

int16_t HeightField::getHeight(uint32_t row, uint32_t column) const {
    // A position outside the grid reads as 0, which is also a legal height.
    if (row >= m_Rows || column >= m_Columns)
        return 0;
    return (*m_Heights)[size_t(column) * m_Rows + row];
}

uint8_t HeightField::getMaterialIndex0(uint32_t row, uint32_t column) const {
    if (row >= m_Rows || column >= m_Columns)
        return 0;
    return m_Materials[size_t(row) * m_Columns + column];
}

} // namespace Orvex::Kit
