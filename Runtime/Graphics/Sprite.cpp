/*
 * Loads and stores a sprite, rebuilds its texture coordinates and derives its bounds, UV
 * rectangles, padding and outline. Vertices are stored with positions only, so a read first checks
 * the index list, and the load step then computes the UVs from the positions and the texture's
 * size. A dirty flag guards that step: it stays set while the texture cannot be resolved, so a
 * later refresh tries again. Live sprites are kept in one process-wide set, through which all of
 * them can be marked dirty at once.
 */
#include "Runtime/Graphics/Sprite.h"

#include "Runtime/Core/Math/PowerOfTwo.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/SpriteOutlineSet.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Sprite, Sprite::kClassID, NamedObject::kClassID)

namespace {

constexpr uint32_t kVectorNodeFlags = 0x200000;
constexpr uint32_t kMaxOutlineExtrude = 32;
constexpr float kBoundsDepth = 0.1f;

// Live sprites, for marking them all dirty; main thread only.
std::unordered_set<Sprite*>& LiveSprites() {
    // Built on first use, so it exists before the first sprite's constructor inserts itself,
    // whatever the order of static initialization.
    static std::unordered_set<Sprite*> sprites;
    return sprites;
}

// A vector of floats named x, y, z, w; in the type tree its own node carries the vector flag, set
// after its children so that they do not inherit it.
template <class TransferFunction, size_t Count>
void TransferFloats(TransferFunction& transfer, const char* name, const char* typeName,
                    float* const (&fields)[Count]) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    // The choice is made at compile time: a transfer type that offers BeginField gets a named
    // parent node, while the others handle the same floats in the same order without one. Both
    // branches must keep that order, or the type tree would no longer describe the data.
    if constexpr (requires { transfer.BeginField(name, typeName, fields[0], 0u); }) {
        transfer.BeginField(name, typeName, fields[0], 0u);
        for (size_t i = 0; i < Count; ++i)
            transfer.Transfer(*fields[i], kNames[i]);
        transfer.GetActiveNode().m_MetaFlag |= kVectorNodeFlags;
        transfer.EndField();
    } else {
        for (size_t i = 0; i < Count; ++i)
            transfer.Transfer(*fields[i], kNames[i]);
    }
}

template <class TransferFunction>
void TransferVector(TransferFunction& transfer, Vector2f& value, const char* name) {
    // Pointers to the members let the one helper both write the value out and read into it in
    // place.
    float* const fields[] = {&value.x, &value.y};
    TransferFloats(transfer, name, "Vector2f", fields);
}
template <class TransferFunction>
void TransferVector(TransferFunction& transfer, Vector3f& value, const char* name) {
    float* const fields[] = {&value.x, &value.y, &value.z};
    TransferFloats(transfer, name, "Vector3f", fields);
}
template <class TransferFunction>
void TransferVector(TransferFunction& transfer, Vector4f& value, const char* name) {
    float* const fields[] = {&value.x, &value.y, &value.z, &value.w};
    TransferFloats(transfer, name, "Vector4f", fields);
}

// 0 counts as a power of two here.
bool IsPowerOfTwoOrZero(int32_t edge) {
    return edge == 0 || IsPowerOfTwo(edge);
}

} // namespace

// Only the position is stored; uv is left out and has to be rebuilt by RefreshUVs after a read.
template <class TransferFunction>
void SpriteVertex::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    TransferVector(transfer, pos, "pos");
}

template <class TransferFunction>
void SpriteRenderData::Transfer(TransferFunction& transfer) {
    transfer.Transfer(texture, "texture");
    transfer.Transfer(vertices, "vertices");
    transfer.Transfer(indices, "indices");
    // Indices take two bytes each, so a single triangle ends after 6 bytes; aligning here puts the
    // following rectangle back on a boundary. Writer, reader and type tree all pass through this
    // call, so they agree on the padding.
    transfer.Align();
    transfer.Transfer(textureRect, "textureRect");
    TransferVector(transfer, textureRectOffset, "textureRectOffset");
    transfer.Transfer(settingsRaw, "settingsRaw");
    TransferVector(transfer, uvTransform, "uvTransform");
}

Sprite::Sprite(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {
    LiveSprites().insert(this);
}

// Leaving the set here keeps MarkAllSpritesDirty from writing through a pointer to a destroyed
// sprite.
Sprite::~Sprite() {
    LiveSprites().erase(this);
}

template <class TransferFunction>
void Sprite::TransferSprite(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    TransferVector(transfer, m_Offset, "m_Offset");
    TransferVector(transfer, m_Border, "m_Border");
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_RD, "m_RD");
    transfer.Align();
}

void Sprite::TransferWrite(BinaryTransferWriter& transfer) {
    TransferSprite(transfer);
}

void Sprite::TransferRead(BinaryTransferReader& transfer) {
    TransferSprite(transfer);
    // Checked as soon as the data is in, before OnLoaded or a user of the mesh can meet an index
    // with no vertex behind it.
    CheckGeometry();
}

void Sprite::TransferRemap(RemapPPtrTransfer& transfer) {
    NamedObject::Transfer(transfer);
    // The texture is the one object reference among the sprite's own fields, so it is visited
    // directly and the geometry is skipped.
    transfer.Transfer(m_RD.texture, "texture");
}

void Sprite::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Sprite", this, kMetaNone);
    TransferSprite(transfer);
    transfer.EndField();
}

// With 4 vertices, the indices 0 1 2 pass, while 0 1 4 fail on range and a list of four fails on
// count. An empty list passes both tests. On failure vertices and indices are cleared together, so
// neither is left without the other; the rectangles and the texture reference stay.
void Sprite::CheckGeometry() {
    const size_t vertexCount = m_RD.vertices.size();
    const bool wholeTriangles = m_RD.indices.size() % 3 == 0;
    const bool inside = std::all_of(m_RD.indices.begin(), m_RD.indices.end(),
                                    [vertexCount](uint16_t index) { return index < vertexCount; });
    if (wholeTriangles && inside)
        return;
    ReportError(0, "Sprite geometry dropped: its indices do not make whole triangles of its vertices.",
                GetInstanceID());
    m_RD.vertices.clear();
    m_RD.indices.clear();
}

void Sprite::OnLoaded(int32_t awakeMode) {
    NamedObject::OnLoaded(awakeMode);
    RefreshUVs();
}

// Looked up again on each call rather than cached, so the result can be null at one time and valid
// at another; callers test it before use.
Texture2D* Sprite::ResolveTexture() const {
    return PPtr<Texture2D>::Resolve(m_RD.texture.GetInstanceID());
}

void Sprite::RefreshUVs() {
    if (!m_RD.uvsDirty)
        return;
    if ((m_RD.settingsRaw & SpriteRenderData::kUVsFromTransform) == 0) {
        // These UVs do not come from the transform, so they are left as they are and the sprite
        // counts as up to date.
        m_RD.uvsDirty = false;
        return;
    }
    const Texture2D* texture = ResolveTexture();
    // The dirty flag stays set on this path, so the next call tries again once the texture can be
    // resolved.
    if (texture == nullptr)
        return;
    int32_t width = texture->GetDataWidth();
    int32_t height = texture->GetDataHeight();
    // Where the device cannot take a 2D texture whose sides are not powers of two, its size there
    // can differ from the data's, so the division below uses the device size.
    if (texture->GetDimension() == Texture::kDimension2D &&
        !(IsPowerOfTwoOrZero(width) && IsPowerOfTwoOrZero(height)) && !texture->IsNPOTSupported()) {
        width = texture->GetDeviceWidth();
        height = texture->GetDeviceHeight();
    }
    const Vector4f& transform = m_RD.uvTransform;
    for (SpriteVertex& vertex : m_RD.vertices) {
        // The transform holds scale and offset in pixels, x and y for the horizontal axis, z and w
        // for the vertical. A position of 0.64 with scale 100 and offset 64 gives pixel 128, which
        // is 0.5 on a texture 256 wide.
        vertex.uv.x = (vertex.pos.x * transform.x + transform.y) / static_cast<float>(width);
        vertex.uv.y = (vertex.pos.y * transform.z + transform.w) / static_cast<float>(height);
    }
    m_RD.uvsDirty = false;
}

// The offset runs from the rectangle's centre to the pivot, so the centre lies at its negative. A
// 64 by 32 rectangle at 100 pixels per unit with offset (16, 0) is centred at x = -0.16 with half
// sizes 0.32 and 0.16. m_PixelsToUnits must not be zero.
AABB Sprite::GetBounds() const {
    const float width = m_Rect.width / m_PixelsToUnits;
    const float height = m_Rect.height / m_PixelsToUnits;
    return AABB(Vector3f(-m_Offset.x / m_PixelsToUnits, -m_Offset.y / m_PixelsToUnits, 0.0f),
                Vector3f(width / 2.0f, height / 2.0f, kBoundsDepth));
}

// Returns left, bottom, right, top of the trimmed rectangle, or the full 0 to 1 range without a
// texture. A rectangle at x 32, 64 wide, in a texture 256 wide spans 0.125 to 0.375.
Vector4f Sprite::GetOuterUV() const {
    const Texture2D* texture = ResolveTexture();
    if (texture == nullptr)
        return Vector4f{0.0f, 0.0f, 1.0f, 1.0f};
    const float u = 1.0f / static_cast<float>(texture->GetDeviceWidth());
    const float v = 1.0f / static_cast<float>(texture->GetDeviceHeight());
    const Rectf& t = m_RD.textureRect;
    return Vector4f{t.x * u, t.y * v, (t.x + t.width) * u, (t.y + t.height) * v};
}

Vector4f Sprite::GetInnerUV() const {
    const Texture2D* texture = ResolveTexture();
    if (texture == nullptr)
        return Vector4f{0.0f, 0.0f, 1.0f, 1.0f};
    const float u = 1.0f / static_cast<float>(texture->GetDeviceWidth());
    const float v = 1.0f / static_cast<float>(texture->GetDeviceHeight());
    // The whole sprite rectangle placed in the texture, inset by the border.
    const float left = m_RD.textureRect.x - m_RD.textureRectOffset.x;
    // Subtracting the trim offset gives the untrimmed corner. Horizontally, a textureRect at 10
    // with offset 2 starts at 8; with width 64 and borders of 4, the inner span runs from pixel 12
    // to 68.
    const float bottom = m_RD.textureRect.y - m_RD.textureRectOffset.y;
    return Vector4f{(left + m_Border.x) * u, (bottom + m_Border.y) * v,
                    (left + m_Rect.width - m_Border.z) * u, (bottom + m_Rect.height - m_Border.w) * v};
}

// Empty margin trimmed from each side, as left, bottom, right, top. A sprite 64 wide whose trimmed
// part is 50 wide at offset 2 has 2 on the left and 12 on the right.
Vector4f Sprite::GetPadding() const {
    const Rectf& t = m_RD.textureRect;
    const Vector2f& o = m_RD.textureRectOffset;
    return Vector4f{o.x, o.y, m_Rect.width - (o.x + t.width), m_Rect.height - (o.y + t.height)};
}

// The two opposite borders added on each axis: below this size they would overlap.
Vector2f Sprite::GetMinSize() const {
    return Vector2f{m_Border.x + m_Border.z, m_Border.y + m_Border.w};
}

uint32_t Sprite::GetRequiredChannels(uint32_t sourceChannels) {
    constexpr uint32_t kAlways = (1u << 0) | (1u << 2) | (1u << 3);
    constexpr uint32_t kIfAsked = (1u << 1) | (1u << 5);
    // Bits 0, 2 and 3 are always set; bits 1 and 5 pass through from the source and others are
    // dropped. A source of 0x12 gives 0x0F: bit 1 is kept, bit 4 is not.
    return kAlways | (sourceChannels & kIfAsked);
}

void Sprite::GenerateOutline(float detail, uint8_t alphaTolerance, bool holeDetection,
                             std::vector<std::vector<Vector2f>>& paths, int32_t extrude) const {
    // Cleared before any early return, so a caller never sees paths from an earlier call.
    paths.clear();
    const Texture2D* texture = ResolveTexture();
    if (texture == nullptr)
        return;
    const int32_t textureWidth = texture->GetDataWidth();
    const int32_t textureHeight = texture->GetDataHeight();
    // The rectangle's pixels, clamped to the texture on every side.
    const auto x0 = static_cast<int32_t>(std::max(std::floor(m_Rect.x), 0.0f));
    const auto y0 = static_cast<int32_t>(std::max(std::floor(m_Rect.y), 0.0f));
    // The start rounds down and the end rounds up, so partly covered pixels count: x 10.5 with
    // width 20 covers pixels 10 up to but not including 31.
    const auto x1 =
        static_cast<int32_t>(std::min(static_cast<float>(textureWidth), std::ceil(m_Rect.x + m_Rect.width)));
    const auto y1 = static_cast<int32_t>(
        std::min(static_cast<float>(textureHeight), std::ceil(m_Rect.y + m_Rect.height)));
    const int32_t regionWidth = x1 - x0;
    const int32_t regionHeight = y1 - y0;
    if (regionWidth <= 0 || regionHeight <= 0)
        return;
    // The whole top mip is read at four bytes per pixel, in the data size rather than the device
    // size, and the region is cut out of it afterwards.
    std::vector<uint8_t> pixels(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 4);
    if (!texture->GetPixels32(0, pixels.data(), pixels.size())) {
        ReportError(
            0,
            "Sprite outline generation failed - could not read texture pixel data. Did you forget to make "
            "the texture readable?",
            GetInstanceID());
        return;
    }
    std::vector<uint8_t> region(static_cast<size_t>(regionWidth) * static_cast<size_t>(regionHeight) * 4);
    const size_t rowBytes = static_cast<size_t>(regionWidth) * 4;
    // Rows are copied one at a time because the texture's row is usually longer than the region's;
    // the outline generator is given only the region's width and height, so its pixels must be
    // packed without gaps.
    for (int32_t row = 0; row < regionHeight; ++row)
        std::memcpy(&region[static_cast<size_t>(row) * rowBytes],
                    &pixels[(static_cast<size_t>(y0 + row) * static_cast<size_t>(textureWidth) +
                             static_cast<size_t>(x0)) *
                            4],
                    rowBytes);

    // Detail and tolerance run in opposite directions: full detail, 1, gives tolerance 0, and
    // values outside 0 to 1 are clamped first.
    const float tolerance = 1.0f - std::clamp(detail, 0.0f, 1.0f);
    // A negative argument selects the sprite's own extrude. The result is then held between 1 and
    // 32, so 0 becomes 1 and 50 becomes 32.
    const uint32_t wanted = extrude < 0 ? m_Extrude : static_cast<uint32_t>(extrude);
    const uint32_t grow = wanted == 0 ? 1 : std::min(wanted, kMaxOutlineExtrude);
    SpriteOutlineSet outlines;
    outlines.Generate(region.data(), regionWidth, regionHeight, tolerance, alphaTolerance, holeDetection,
                      grow, 1.0f, 1);
    // Region pixels to world units about the pivot.
    const float originX =
        m_Offset.x + static_cast<float>(regionWidth) / 2.0f - (m_Rect.x - static_cast<float>(x0));
    const float originY =
        m_Offset.y + static_cast<float>(regionHeight) / 2.0f - (m_Rect.y - static_cast<float>(y0));
    // Each outline becomes its own path. For a region 64 wide on whole pixels with no offset, the
    // origin is 32, so a point at x 48 lands at 0.16 units with 100 pixels per unit.
    for (int32_t i = 0; i < outlines.GetOutlineCount(); ++i) {
        const SpriteOutline outline = outlines.GetOutline(i);
        std::vector<Vector2f>& path = paths.emplace_back();
        for (const OutlinePoint& point : outline.GetPoints())
            path.push_back(
                Vector2f{(point.x - originX) / m_PixelsToUnits, (point.y - originY) / m_PixelsToUnits});
    }
}

// Only the flags are set; the old UVs stay in place until RefreshUVs next runs on each sprite.
void Sprite::MarkAllSpritesDirty() {
    for (Sprite* sprite : LiveSprites())
        sprite->m_RD.uvsDirty = true;
}

} // namespace Orvex
