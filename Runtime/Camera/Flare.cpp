/*
 * Stores a flare's elements and atlas, and turns an image index into a texture rectangle. One
 * templated Transfer serves writing, reading, reference remapping and the type tree, so its field
 * order is the stored layout. The half-texel inset is worked out on demand and cached; loading or
 * changing the texture marks it unknown again.
 */
#include "Runtime/Camera/Flare.h"

#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr uint32_t kFlareMetaFlags = 2048;
// Not yet taken from the atlas.
constexpr float kHalfTexelUnknown = -1.0f;

// Column and row of a cell in a grid of the given width.
void GridCell(uint32_t cell, uint32_t width, float cellWidth, float cellHeight, float u0, float v0, float hx,
              float hy, float rect[4]) {
    // Cells run row by row from (u0, v0): cell 5 in a grid 2 wide is column 1, row 2. The width
    // must not be 0; callers pass 2 or at least 1.
    const float column = static_cast<float>(cell % width);
    const float row = static_cast<float>(cell / width);
    // The inset on all four sides keeps bilinear filtering from picking up neighbouring cells.
    rect[0] = u0 + cellWidth * column + hx;
    rect[1] = v0 + cellHeight * row + hy;
    rect[2] = u0 + cellWidth * (column + 1.0f) - hx;
    rect[3] = v0 + cellHeight * (row + 1.0f) - hy;
}

} // namespace

template <class TransferFunction>
void FlareElement::Transfer(TransferFunction& transfer) {
    // Order and names define the stored form. The four one-byte flags come last and together fill
    // four bytes, so no alignment is needed after them.
    transfer.Transfer(m_ImageIndex, "m_ImageIndex", kFlareMetaFlags);
    transfer.Transfer(m_Position, "m_Position", kFlareMetaFlags);
    transfer.Transfer(m_Size, "m_Size", kFlareMetaFlags);
    transfer.Transfer(m_Color, "m_Color", kFlareMetaFlags);
    transfer.Transfer(m_UseLightColor, "m_UseLightColor");
    transfer.Transfer(m_Rotate, "m_Rotate");
    transfer.Transfer(m_Zoom, "m_Zoom");
    transfer.Transfer(m_Fade, "m_Fade");
}

void Flare::OnLoaded(int32_t awakeMode) {
    NamedObject::OnLoaded(awakeMode);
    // The loaded data may name another atlas.
    m_HalfTexelWidth = kHalfTexelUnknown;
    m_HalfTexelHeight = kHalfTexelUnknown;
}

void Flare::Reset() {
    NamedObject::Reset();
    m_Elements.assign(1, FlareElement());
    m_TextureLayout = 0;
    m_UseFog = true;
}

Texture* Flare::GetTexture() const {
    return PPtr<Texture>::Resolve(m_FlareTexture.GetInstanceID());
}

void Flare::SetTexture(const PPtr<Texture>& texture) {
    m_FlareTexture = texture;
    m_HalfTexelWidth = kHalfTexelUnknown;
    m_HalfTexelHeight = kHalfTexelUnknown;
}

void Flare::GetHalfTexel(float& width, float& height) {
    // The width stands for both values, as they are set together. A 256-texel width gives 0.5 /
    // 256, about 0.00195. Without an atlas, 0 is cached until a texture is set or the flare is
    // loaded.
    if (m_HalfTexelWidth == kHalfTexelUnknown) {
        const Texture* texture = GetTexture();
        m_HalfTexelWidth = texture != nullptr ? 0.5f / static_cast<float>(texture->GetDataWidth()) : 0.0f;
        m_HalfTexelHeight = texture != nullptr ? 0.5f / static_cast<float>(texture->GetDataHeight()) : 0.0f;
    }
    width = m_HalfTexelWidth;
    height = m_HalfTexelHeight;
}

void Flare::GetImageRect(int32_t layout, uint32_t image, float hx, float hy, float rect[4]) {
    // A stored layout below 0 names no atlas: the first one stands for it.
    if (layout <= 0) {
        // Image 0 takes v from 0 to 0.5; the rest are half-by-quarter cells above it. Image 4 is
        // cell 3, so column 1, row 1: u 0.5 to 1, v 0.75 to 1 before the inset.
        if (image == 0) {
            const float large[4] = {hx, hy, 1.0f - hx, 0.5f - hy};
            std::copy_n(large, 4, rect);
            return;
        }
        GridCell(image - 1, 2, 0.5f, 0.25f, 0.0f, 0.5f, hx, hy, rect);
        return;
    }
    if (layout == 1) {
        // One large, two medium and eight small images; the first three without an inset at their
        // low edges.
        const float large[3][4] = {
            {0.0f, 0.0f, 1.0f - hx, 0.5f - hy}, {0.0f, 0.5f, 0.5f - hx, 0.75f - hy}, {0.0f, 0.75f, 0.5f - hx, 1.0f - hy}};
        if (image < 3) {
            std::copy_n(large[image], 4, rect);
            return;
        }
        // Image 10 is cell 7, so column 1, row 3: u 0.75 to 1, v 0.875 to 1.
        GridCell(image - 3, 2, 0.25f, 0.125f, 0.5f, 0.5f, hx, hy, rect);
        return;
    }
    // Higher layouts are square grids: layout 2 is a single cell and layout 5 is 4 by 4, where
    // image 6 starts at u 0.5, v 0.25.
    const auto cells = static_cast<uint32_t>(layout - 1);
    const float size = 1.0f / static_cast<float>(cells);
    GridCell(image, cells, size, size, 0.0f, 0.0f, hx, hy, rect);
}

template <class TransferFunction>
void Flare::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", kFlareMetaFlags);
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", kFlareMetaFlags);
    transfer.Transfer(m_Elements, "m_Elements", kFlareMetaFlags);
    transfer.Transfer(m_UseFog, "m_UseFog");
    // Pads the stream after the single-byte flag.
    transfer.Align();
}

void Flare::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Flare::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Flare::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void Flare::TransferTypeTree(TypeTreeTransfer& transfer) {
    // The type tree needs a root node around the fields.
    transfer.BeginField("Base", "Flare", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(Flare, Flare::kClassID, NamedObject::kClassID)

} // namespace Orvex
