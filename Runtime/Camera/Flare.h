// Runtime/Camera/Flare.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class BinaryTransferReader;
class BinaryTransferWriter;
class RemapPPtrTransfer;
class Texture;
class TypeTreeTransfer;

// One quad of a lens flare: a cell of the atlas placed along the line from the light through the
// screen centre (0 at the light, 1 at the centre, beyond mirrored past it).
struct FlareElement {
    static const char* GetTypeString() { return "FlareElement"; }
    // Four 32-bit fields, a colour and four flag bytes.
    static constexpr size_t kMinimumStoredSize = 32;

    uint32_t m_ImageIndex = 0;
    float m_Position = 0.0f;
    float m_Size = 0.5f;
    ColorRGBAf m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 0.0f);
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A lens-flare asset: the quads lights and lens-flare components draw, and the atlas they take
// their images from.
class Flare : public NamedObject {
public:
    static constexpr int32_t kClassID = 121;

    Flare(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    // The atlas's half-texel size is taken again at the next draw.
    void OnLoaded(int32_t awakeMode) override;
    // One default element; the atlas stays.
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    const std::vector<FlareElement>& GetElements() const { return m_Elements; }
    std::vector<FlareElement>& GetElements() { return m_Elements; }
    Texture* GetTexture() const;
    void SetTexture(const PPtr<Texture>& texture);
    int32_t GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int32_t layout) { m_TextureLayout = layout; }
    bool GetUseFog() const { return m_UseFog; }
    void SetUseFog(bool useFog) { m_UseFog = useFog; }
    // Half of the atlas's texel width and height, taken once; 0 without an atlas.
    void GetHalfTexel(float& width, float& height);
    // The atlas cell of the image as (uMin, vMin, uMax, vMax), inset by the half texel.
    static void GetImageRect(int32_t layout, uint32_t image, float halfWidth, float halfHeight, float rect[4]);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    std::vector<FlareElement> m_Elements;
    PPtr<Texture> m_FlareTexture;
    int32_t m_TextureLayout = 0;
    bool m_UseFog = true;
    float m_HalfTexelWidth = 0.0f;
    float m_HalfTexelHeight = 0.0f;
};

ORVEX_DECLARE_CLASS(Flare)

} // namespace Orvex
