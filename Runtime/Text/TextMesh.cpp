/*
 * Turns a component's stored text settings into a mesh in the scene. ApplyToMesh fetches a shared
 * layout from TextMeshCache, copies it transformed into the component's own mesh and gives that
 * mesh to the game object's renderer. Loading on an active object and changing the text both lead
 * there. The own mesh is held by instance ID, made on demand and left out of the serialized
 * fields.
 */
#include "Runtime/Text/TextMesh.h"

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"
#include "Runtime/Text/UTF16String.h"

#include <algorithm>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(TextMesh, TextMesh::kClassID, Component::kClassID, &TextMesh::InitializeClass)

namespace {

// Setup runs again when a component is added, so a renderer that joins after the text still
// receives the mesh.
void HandleDidAddComponent(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<TextMesh*>(receiver)->SetupMeshRenderer();
}

MeshRenderer* FindMeshRenderer(const TextMesh& text) {
    const GameObject* gameObject = text.GetGameObject();
    return gameObject != nullptr
               ? static_cast<MeshRenderer*>(gameObject->QueryComponentExactType(MeshRenderer::kClassID))
               : nullptr;
}

} // namespace

// The mesh is looked up by ID, so one that is already gone is skipped.
TextMesh::~TextMesh() {
    if (Mesh* mesh = PPtr<Mesh>::Resolve(m_MeshID))
        DestroySingleObject(mesh);
}

void TextMesh::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnDidAddComponent, &HandleDidAddComponent, Component::kClassID);
}

// Text, font, colour, tab size, font size, style and the rich-text flag keep their values.
void TextMesh::Reset() {
    Component::Reset();
    m_OffsetZ = 0.0f;
    m_CharacterSize = 1.0f;
    m_LineSpacing = 1.0f;
    m_Anchor = 0;
    m_Alignment = 0;
}

// Writing, reading and the type tree share this function, so the order here is the order of the
// fields in all three.
template <class TransferFunction>
void TextMesh::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    transfer.Transfer(m_Text, "m_Text");
    // A string can end at any byte and m_RichText is a single bool, so padding follows both.
    transfer.Align();
    transfer.Transfer(m_OffsetZ, "m_OffsetZ");
    transfer.Transfer(m_CharacterSize, "m_CharacterSize");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Color, "m_Color");
}

void TextMesh::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void TextMesh::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// m_Font is the only object reference among the transferred fields, so the rest can be passed
// over.
void TextMesh::TransferRemap(RemapPPtrTransfer& transfer) {
    Component::TransferRemap(transfer);
    transfer.Transfer(m_Font, "m_Font");
}

void TextMesh::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "TextMesh", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void TextMesh::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    const GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive()) {
        // The renderer gets its mesh first, so it has one even where ApplyToMesh returns early for
        // want of a font or a layout.
        SetupMeshRenderer();
        ApplyToMesh();
    }
}

void TextMesh::SetupMeshRenderer() {
    const GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    MeshRenderer* renderer = FindMeshRenderer(*this);
    Mesh* mesh = GetMesh();
    if (renderer != nullptr && mesh != nullptr)
        renderer->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
}

Mesh* TextMesh::GetMesh() {
    if (Mesh* mesh = PPtr<Mesh>::Resolve(m_MeshID))
        return mesh;
    Mesh* mesh = NewHiddenTextMesh();
    // A failed creation stores 0, the starting value, so the next call tries again.
    m_MeshID = mesh != nullptr ? mesh->GetInstanceID() : 0;
    return mesh;
}

Font* TextMesh::GetFont() const {
    if (Font* font = PPtr<Font>::Resolve(m_Font.GetInstanceID()))
        return font;
    return Font::GetDefaultFont();
}

// Code that writes the public fields directly has to call ApplyToMesh itself for the change to
// show.
void TextMesh::SetText(const std::string& text) {
    if (text == m_Text)
        return;
    m_Text = text;
    ApplyToMesh();
}

void TextMesh::ApplyToMesh() {
    Mesh* mesh = GetMesh();
    Font* font = GetFont();
    if (mesh == nullptr || font == nullptr)
        return;
    const UTF16String text(m_Text);
    // Stored settings are read safely: an anchor outside 0 to 9 is 0, a negative size 0 and a
    // spacing that is not finite 1.
    CachedTextMesh* entry = TextMeshCache::GetTextMesh(
        text.GetData(), text.GetLength(), font, SanitizeTextAnchor(m_Anchor), m_Alignment, 0.0f, m_TabSize,
        SanitizeLineSpacing(m_LineSpacing), m_RichText, false, m_Color, std::max(m_FontSize, 0), m_FontStyle);
    if (entry == nullptr || entry->GetMesh() == nullptr)
        return;
    const float W = entry->GetBounds().width;
    const float H = entry->GetBounds().height;
    // The negative width and doubled height make the anchor pull the block back over the origin:
    // with W = 40 and H = 10, anchor 4 gives x = -20 and y = (20 - 10) / 2 = 5.
    TextOffset offset = entry->GetTextOffset(Rectf{0.0f, 0.0f, -W, 2.0f * H});
    // Lines are aligned on x = 0, so centred ones start at -W/2 and right-aligned ones at -W; this
    // brings the block's left edge back to 0.
    if (m_Alignment == 1)
        offset.x += W / 2.0f;
    else if (m_Alignment == 2)
        offset.x += W;
    const float s = m_CharacterSize * font->m_PixelScale;
    Matrix4x4f transform;
    transform.SetIdentity();
    transform.Get(0, 0) = s;
    // Layout y runs down, so it is flipped: with s = 0.1, H = 10 and offset.y = 5, the top at 0
    // lands on 0.5 and the bottom at 10 on -0.5.
    transform.Get(1, 1) = -s;
    transform.Get(2, 2) = s;
    transform.Get(0, 3) = offset.x * s;
    transform.Get(1, 3) = offset.y * s;
    // The depth offset is not multiplied by s, so the character size leaves it alone.
    transform.Get(2, 3) = m_OffsetZ;
    // The entry belongs to the cache, which may drop it later or share it with another text, so
    // its mesh is copied and never changed here.
    mesh->CopyTransformed(*entry->GetMesh(), transform);
    AABB bounds;
    TransformAABB(entry->GetMesh()->GetLocalAABB(), transform, bounds);
    mesh->SetBounds(bounds);
    if (MeshRenderer* renderer = FindMeshRenderer(*this))
        renderer->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
}

} // namespace Orvex
