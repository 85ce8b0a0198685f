// Runtime/IMGUI/GUIText.h
#pragma once
// The legacy screen-space text element: a string at its transform's viewport position, laid out
// through the text mesh cache and drawn pixel-correct or scaled with the viewport.
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <string>

namespace Orvex {

class CachedTextMesh;
class Font;
class Material;

class GUIText : public GUIElement {
public:
    static constexpr int32_t kClassID = 132;
    static constexpr int32_t kTypeVersion = 3;

    // A pixel offset, stored as one line of two floats.
    struct PixelOffset {
        static const char* GetTypeString() { return "Vector2f"; }
        float x = 0.0f;
        float y = 0.0f;

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    GUIText(MemLabelId label, ObjectCreationMode mode) : GUIElement(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void Reset() override;
    // Nothing is drawn without text, font or material.
    void RenderGUIElement(const Rectf& cameraRect) override;
    // In screen pixels; empty without text or font.
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // The element's font and material, else the default font's; either may be null.
    void GetFontAndMaterial(Font*& font, Material*& material);
    void SetFont(PPtr<Font> font) { m_Font = font; }
    // Forgets the default font; it belongs to the built-in resources.
    static void CleanupClass();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::string m_Text;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    PixelOffset m_PixelOffset;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{0xFFFFFFFFu};
    bool m_PixelCorrect = true;
    bool m_RichText = true;

private:
    // The laid-out text and its origin relative to the element's position; null without text or font.
    CachedTextMesh* GetTextMesh(Font& font, float& ox, float& oy);
};

ORVEX_DECLARE_CLASS(GUIText)

} // namespace Orvex
