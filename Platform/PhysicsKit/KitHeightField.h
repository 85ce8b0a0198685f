// Platform/PhysicsKit/KitHeightField.h
#pragma once
#include "Platform/PhysicsKit/KitDescriptors.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex::Kit {

// A grid of 16-bit heights with a material per sample, shared by the height-field shapes made from
// it. The heights are kept in the back end's order (the column index fastest) so that its shape
// reads them in place; a reload writes a fresh array, and shapes made earlier keep the old one.
class HeightField : public std::enable_shared_from_this<HeightField> {
public:
    // Null when the descriptor is not valid.
    static std::shared_ptr<HeightField> create(const HeightFieldDesc& desc);

    // False (and the field unchanged) when the descriptor is not valid.
    bool loadFromDesc(const HeightFieldDesc& desc);

    uint32_t getNbRows() const { return m_Rows; }
    uint32_t getNbColumns() const { return m_Columns; }
    int16_t getHeight(uint32_t row, uint32_t column) const;
    // The low 7 bits of the sample's material, which the shape's high bits complete.
    uint8_t getMaterialIndex0(uint32_t row, uint32_t column) const;
    int16_t getMinHeight() const { return m_MinHeight; }
    int16_t getMaxHeight() const { return m_MaxHeight; }
    // The heights in the back end's order: sample (row, column) at column x rows + row.
    const std::shared_ptr<const std::vector<int16_t>>& getBackEndHeights() const { return m_Heights; }

private:
    HeightField() = default;

    uint32_t m_Rows = 0;
    uint32_t m_Columns = 0;
    std::shared_ptr<const std::vector<int16_t>> m_Heights;
    std::vector<uint8_t> m_Materials;
    int16_t m_MinHeight = 0;
    int16_t m_MaxHeight = 0;
};

} // namespace Orvex::Kit
