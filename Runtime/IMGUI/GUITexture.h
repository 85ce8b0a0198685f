// Runtime/IMGUI/GUITexture.h
#pragma once
// The legacy screen-space picture: an element placed by its transform (position and scale as
// fractions of the camera's pixel size) plus a pixel inset, drawn as a nine-slice mesh whose
// borders keep their pixel widths while the middle stretches.
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace ShaderLang {
class PropertySheet;
}

namespace Orvex {

class Material;
class Shader;
class Texture;

class GUITexture : public GUIElement {
public:
    static constexpr int32_t kClassID = 131;

    GUITexture(MemLabelId label, ObjectCreationMode mode);
    ~GUITexture() override;

    // The built-in shader and the material made from it, found on first need; null while the
    // built-in resources have no such shader.
    static Shader* GetBuiltinShader();
    static Material* GetBuiltinMaterial();
    // Forgets both; they belong to the built-in resources.
    static void CleanupClass();

    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Nothing is drawn without a texture or without room in the device's dynamic buffer.
    void RenderGUIElement(const Rectf& cameraRect) override;
    // Relative to the camera rectangle's origin, y upwards.
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // Null when the reference does not resolve.
    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    void SetBorders(int32_t left, int32_t right, int32_t top, int32_t bottom);

    // Null until a texture has been set or loaded.
    const ShaderLang::PropertySheet* GetPropertySheet() const { return m_PropertySheet; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // Makes a new sheet holding the texture as "_MainTex", corrected for the device's padding.
    void UpdatePropertySheet();
    void ReleasePropertySheet();
    // Keeps the sizes the sheet was built for; true when they changed.
    bool CacheTextureSize(const Texture* texture);
    void DrawNineSlice(const Rectf& rect, const Texture& texture);

    int32_t m_LeftBorder = 0;
    int32_t m_RightBorder = 0;
    int32_t m_TopBorder = 0;
    int32_t m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};
    Rectf m_PixelInset;
    ShaderLang::PropertySheet* m_PropertySheet = nullptr;
    int32_t m_CachedWidth = 0;
    int32_t m_CachedHeight = 0;
    int32_t m_CachedMipSkip;
};

ORVEX_DECLARE_CLASS(GUITexture)

} // namespace Orvex
