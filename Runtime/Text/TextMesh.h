// Runtime/Text/TextMesh.h
#pragma once
// Text shown in the scene: the component lays its string out through the text mesh cache, places
// the block by its anchor, character size and depth offset into a mesh of its own, and hands that
// mesh to its game object's mesh renderer.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <string>

namespace Orvex {

class Font;
class Mesh;

class TextMesh : public Component {
public:
    static constexpr int32_t kClassID = 102;

    TextMesh(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~TextMesh() override;

    static void InitializeClass();

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Regenerates only when the text changed.
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_Text; }
    void ApplyToMesh();
    void SetupMeshRenderer();
    // Made on first need; owned by the component.
    Mesh* GetMesh();
    // m_Font, else the built-in default font.
    Font* GetFont() const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::string m_Text;
    float m_OffsetZ = 0.0f;
    float m_CharacterSize = 1.0f;
    float m_LineSpacing = 1.0f;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    float m_TabSize = 4.0f;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    bool m_RichText = true;
    PPtr<Font> m_Font;
    ColorRGBA32 m_Color{0xFFFFFFFFu};

private:
    int32_t m_MeshID = 0;
};

ORVEX_DECLARE_CLASS(TextMesh)

} // namespace Orvex
