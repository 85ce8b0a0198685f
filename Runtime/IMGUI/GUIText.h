// Runtime/IMGUI/GUIText.h
#pragma once
// The legacy screen-space text element: its fields, defaults and stored form. Laying out and
// drawing the text is not built yet: until it is, the element draws nothing and its screen
// rectangle is empty.
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <string>

namespace Orvex {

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

    void RenderGUIElement(const Rectf&) override {}
    Rectf GetScreenRect(const Rectf&) override { return Rectf{}; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::string m_Text;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    PixelOffset m_PixelOffset;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    // The font class is not built yet, so the reference is untyped; it is described as a font's.
    PPtr<Object> m_Font;
    PPtr<Material> m_Material;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{0xFFFFFFFFu};
    bool m_PixelCorrect = true;
    bool m_RichText = true;
};

ORVEX_DECLARE_CLASS(GUIText)

} // namespace Orvex
