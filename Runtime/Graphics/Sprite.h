// Runtime/Graphics/Sprite.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/Meshes/Vector4f.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class BinaryTransferReader;
class BinaryTransferWriter;
class RemapPPtrTransfer;
class Texture2D;
class TypeTreeTransfer;

// One vertex of a sprite's geometry: its position relative to the pivot in world units, and the
// texture coordinate worked out after loading (never stored).
struct SpriteVertex {
    Vector3f pos;
    Vector2f uv;

    static const char* GetTypeString() { return "SpriteVertex"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// What sprite renderers draw: a small triangle list over a texture (possibly an atlas), where the
// sprite's used pixels lie in it and how positions map to texture coordinates.
struct SpriteRenderData {
    // Settings bits: packed into an atlas; packed as a rectangle (else tightly); coordinates come from
    // the uv transform.
    static constexpr uint32_t kPacked = 1u << 0;
    static constexpr uint32_t kRectanglePacked = 1u << 1;
    static constexpr uint32_t kUVsFromTransform = 1u << 7;

    PPtr<Texture2D> texture;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    Rectf textureRect;
    Vector2f textureRectOffset;
    uint32_t settingsRaw = 0;
    // u = (x * transform.x + transform.y) / width, v = (y * transform.z + transform.w) / height.
    Vector4f uvTransform{1.0f, 0.0f, 1.0f, 0.0f};
    bool uvsDirty = true;

    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A rectangle of a texture used as a 2D image: its pivot, nine-slice border, pixels per world unit
// and render geometry. Built offline; after loading it works out its texture coordinates and answers
// bounds, UV rectangles and the traced outline of its opaque pixels.
class Sprite : public NamedObject {
public:
    static constexpr int32_t kClassID = 213;

    Sprite(MemLabelId label, ObjectCreationMode mode);
    ~Sprite() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    const SpriteRenderData& GetRenderData() const { return m_RD; }
    // Null while the render data's texture does not resolve.
    Texture2D* ResolveTexture() const;
    SpriteRenderData& GetRenderData() { return m_RD; }
    const Rectf& GetRect() const { return m_Rect; }
    void SetRect(const Rectf& rect) { m_Rect = rect; }
    const Vector2f& GetOffset() const { return m_Offset; }
    void SetOffset(const Vector2f& offset) { m_Offset = offset; }
    // x left, y bottom, z right, w top, in pixels.
    const Vector4f& GetBorder() const { return m_Border; }
    void SetBorder(const Vector4f& border) { m_Border = border; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    void SetPixelsToUnits(float pixelsToUnits) { m_PixelsToUnits = pixelsToUnits; }
    uint32_t GetExtrude() const { return m_Extrude; }
    void SetExtrude(uint32_t extrude) { m_Extrude = extrude; }

    // Works out the vertices' texture coordinates once the texture resolves; stays dirty until then.
    void RefreshUVs();
    // Centred on the negated pivot offset, in world units, 0.1 deep either side.
    AABB GetBounds() const;
    // Left, bottom, right and top texture coordinates of the used rectangle, and of the whole sprite
    // rectangle inset by the border; (0, 0, 1, 1) without a texture.
    Vector4f GetOuterUV() const;
    Vector4f GetInnerUV() const;
    // The trimmed space left, below, right and above the used rectangle, in pixels.
    Vector4f GetPadding() const;
    // The border's width and height together.
    Vector2f GetMinSize() const;
    // Position, colour and first texture coordinate, with the normal and tangent the pass's source
    // channels ask for.
    static uint32_t GetRequiredChannels(uint32_t sourceChannels);
    // Closed paths around the opaque pixels in world units; none without a readable texture or an
    // empty rectangle. An extrude below 0 uses the sprite's own.
    void GenerateOutline(float detail, uint8_t alphaTolerance, bool holeDetection,
                         std::vector<std::vector<Vector2f>>& paths, int32_t extrude) const;
    // Every live sprite works out its coordinates again at its next load.
    static void MarkAllSpritesDirty();

private:
    template <class TransferFunction>
    void TransferSprite(TransferFunction& transfer);
    // Geometry whose indices do not make whole triangles of its vertices is dropped.
    void CheckGeometry();

    Rectf m_Rect;
    Vector2f m_Offset;
    Vector4f m_Border;
    float m_PixelsToUnits = 100.0f;
    uint32_t m_Extrude = 0;
    SpriteRenderData m_RD;
};

ORVEX_DECLARE_CLASS(Sprite)

} // namespace Orvex
