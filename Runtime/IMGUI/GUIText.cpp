/*
 * Stores, lays out and draws one text element positioned by its object's transform.
 * RenderGUIElement and GetScreenRect take the same route: GetFontAndMaterial settles the font,
 * GetTextMesh turns the string into a cached mesh plus an origin offset, and the transform's
 * position and scale place the result. m_PixelCorrect picks one of two placements, whole pixels or
 * fractions of the viewport, and both functions must treat it alike for the rectangle to match the
 * drawing. The default font is shared by all elements through one static instance ID, which
 * CleanupClass clears.
 */
#include "Runtime/IMGUI/GUIText.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/Material.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/DeviceMatricesScope.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"
#include "Runtime/Text/UTF16String.h"

#include <cmath>
#include <type_traits>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(GUIText, GUIText::kClassID, GUIElement::kClassID, nullptr, nullptr, &GUIText::CleanupClass)

namespace {

// How the stored form marks the text, the anchor and the alignment.
constexpr uint32_t kTextFieldMetaFlags = 2048;
// A vector is described as one line of values.
constexpr uint32_t kPixelOffsetMetaFlags = 0x200000;

// The default font's, once found; "Couldn't load default font!" is a plain log line.
constexpr uint32_t kDefaultFontLogMode = 4;
// An instance ID is kept instead of a pointer, so each use resolves it again and a font that no
// longer resolves is fetched afresh.
int32_t g_GUITextDefaultFont = 0;

// Halves go up, on the negative side too: 2.5 becomes 3 and -2.5 becomes -2.
float RoundPixel(float value) {
    return std::floor(value + 0.5f);
}

} // namespace

template <class TransferFunction>
void GUIText::PixelOffset::Transfer(TransferFunction& transfer) {
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    // Only the type tree has a node to flag; for the other transfers this branch is dropped at
    // compile time, so they need no GetActiveNode.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        transfer.GetActiveNode().m_MetaFlag |= kPixelOffsetMetaFlags;
}

// One body serves reading, writing and the type tree, so the order of these calls is the stored
// layout. Moving, adding or removing a field changes the format for all three together.
template <class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Text, "m_Text", kTextFieldMetaFlags);
    // The string can have any length, so the stream is aligned before the 16-bit fields that
    // follow it.
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor", kTextFieldMetaFlags);
    transfer.Transfer(m_Alignment, "m_Alignment", kTextFieldMetaFlags);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
}

void GUIText::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void GUIText::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// Visits just the object references, not the plain values. A new PPtr member has to be listed here
// as well as in Transfer, or its ID would not be remapped.
void GUIText::TransferRemap(RemapPPtrTransfer& transfer) {
    Behaviour::TransferRemap(transfer);
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
}

// Text, font, material, colour, size, style and the rich text flag keep their current values.
void GUIText::Reset() {
    GUIElement::Reset();
    m_Alignment = 0;
    m_Anchor = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelCorrect = true;
    m_PixelOffset = PixelOffset{};
}

void GUIText::CleanupClass() {
    g_GUITextDefaultFont = 0;
}

void GUIText::GetFontAndMaterial(Font*& font, Material*& material) {
    font = PPtr<Font>::Resolve(m_Font.GetInstanceID());
    material = PPtr<Material>::Resolve(m_Material.GetInstanceID());
    // The element's own material wins; the font's default material is used only when that one does
    // not resolve.
    if (font != nullptr && material == nullptr)
        material = PPtr<Material>::Resolve(font->m_DefaultMaterial.GetInstanceID());
    if (font != nullptr && material != nullptr)
        return;
    // Reached when either half is still missing. Whatever did resolve is kept, and the default
    // font fills only the gap at the end.
    Font* defaultFont = PPtr<Font>::Resolve(g_GUITextDefaultFont);
    if (defaultFont == nullptr) {
        defaultFont = Font::GetDefaultFont();
        if (defaultFont == nullptr) {
            ReportLogMessage("Couldn't load default font!", 0, "", 0, kDefaultFontLogMode, GetInstanceID(), 0);
            // Failure clears both outputs, even one that had resolved, so callers see a single
            // "nothing usable" state.
            font = nullptr;
            material = nullptr;
            return;
        }
        // Stored before the material test, so later calls that resolve this ID skip the whole
        // block and do not log again. The material can then still come out null, which is why
        // RenderGUIElement tests both pointers.
        g_GUITextDefaultFont = defaultFont->GetInstanceID();
        if (PPtr<Material>::Resolve(defaultFont->m_DefaultMaterial.GetInstanceID()) == nullptr) {
            ReportLogMessage("Couldn't load default font material!", 0, "", 0, kDefaultFontLogMode,
                             GetInstanceID(), 0);
            font = nullptr;
            material = nullptr;
            return;
        }
    }
    if (font == nullptr)
        font = defaultFont;
    if (material == nullptr)
        material = PPtr<Material>::Resolve(defaultFont->m_DefaultMaterial.GetInstanceID());
}

CachedTextMesh* GUIText::GetTextMesh(Font& font, float& ox, float& oy) {
    const UTF16String text(m_Text);
    CachedTextMesh* mesh = TextMeshCache::GetTextMesh(text.GetData(), text.GetLength(), &font, m_Anchor, m_Alignment,
                                                      0.0f, m_TabSize, m_LineSpacing, m_RichText, m_PixelCorrect,
                                                      m_Color, m_FontSize, m_FontStyle);
    if (mesh == nullptr)
        return nullptr;
    const Rectf& bounds = mesh->GetBounds();
    const TextOffset offset = mesh->GetTextOffset(Rectf{0.0f, 0.0f, -bounds.width, 2.0f * bounds.height});
    // Pixel-correct text needs a whole-pixel origin, or its glyphs would fall between pixels. The
    // scaled mode keeps the fraction.
    ox = m_PixelCorrect && offset.x != 0.0f ? RoundPixel(offset.x) : offset.x;
    oy = m_PixelCorrect && offset.y != 0.0f ? RoundPixel(offset.y) : offset.y;
    return mesh;
}

void GUIText::RenderGUIElement(const Rectf& cameraRect) {
    if (m_Text.empty())
        return;
    Font* font = nullptr;
    Material* material = nullptr;
    GetFontAndMaterial(font, material);
    if (font == nullptr || material == nullptr)
        return;
    float ox = 0.0f;
    float oy = 0.0f;
    CachedTextMesh* mesh = GetTextMesh(*font, ox, oy);
    if (mesh == nullptr || mesh->GetDrawIndexCount() == 0)
        return;
    const float width = mesh->GetBounds().width;
    // Moves the origin right by half the width for alignment 1 and by the full width for alignment
    // 2. With a width of 101, alignment 1 adds 50.5, rounded to 51 when pixel-correct.
    // GetScreenRect leaves this shift out because its rectangle starts at the unshifted ox.
    if (m_Alignment == 1)
        ox += m_PixelCorrect ? RoundPixel(width / 2.0f) : width / 2.0f;
    else if (m_Alignment == 2)
        ox += width;

    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f::zero;
    GfxDevice& device = GetGfxDevice();
    DeviceMatricesScope matrices(device);
    Matrix4x4f view;
    if (m_PixelCorrect) {
        LoadPixelMatrix(device, Rectf{0.0f, 0.0f, cameraRect.width, cameraRect.height}, true);
        // The position is a fraction of the camera size and the offset is in pixels; they are
        // summed before rounding, so only one rounding error can arise. With an 800 by 600 camera,
        // position (0.5, 0.25) and offset (3, -2), the result is (403, 148).
        const float px = RoundPixel(p.x * cameraRect.width + m_PixelOffset.x);
        const float py = RoundPixel(p.y * cameraRect.height + m_PixelOffset.y);
        // Puts the text's origin at (px + ox, py + oy) and turns its downward y axis up.
        view.SetIdentity();
        view.Get(1, 1) = -1.0f;
        view.Get(0, 3) = px + ox;
        view.Get(1, 3) = py + oy;
    } else {
        Matrix4x4f projection;
        // The projection spans 0 to 1 on both axes, so the transform's position serves directly as
        // a viewport fraction. m_PixelOffset has no part in this mode.
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device.SetProjectionMatrix(projection);
        const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f::zero;
        const float k = font->m_PixelScale;
        const float sx = s.x * k * 0.05f;
        // Negative because the mesh's y axis runs downwards. Subtracting sy * oy below therefore
        // still moves the text up for a positive oy, as in the pixel-correct branch.
        const float sy = -(s.y * k * 0.05f);
        view.SetIdentity();
        view.Get(0, 0) = sx;
        view.Get(1, 1) = sy;
        view.Get(0, 3) = p.x + sx * ox;
        view.Get(1, 3) = p.y - sy * oy;
    }
    device.SetViewMatrix(view);
    const int32_t passes = material->GetPassCount();
    // A pass that yields no bindings is skipped and the remaining ones are still drawn.
    for (int32_t pass = 0; pass < passes; ++pass)
        if (const VertexChannelBindings* bindings = material->SetPass(pass, 0))
            mesh->Render(*bindings);
}

Rectf GUIText::GetScreenRect(const Rectf&) {
    if (m_Text.empty())
        return Rectf{};
    Font* font = nullptr;
    Material* material = nullptr;
    GetFontAndMaterial(font, material);
    float ox = 0.0f;
    float oy = 0.0f;
    // Measuring needs only the font, so the material is not tested here.
    CachedTextMesh* mesh = font != nullptr ? GetTextMesh(*font, ox, oy) : nullptr;
    if (mesh == nullptr)
        return Rectf{};
    const Rectf& window = GetModuleInterface<RenderLoopServices>().GetWindowRect();
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f::zero;
    const float width = mesh->GetBounds().width;
    const float height = mesh->GetBounds().height;
    if (m_PixelCorrect) {
        const float px = RoundPixel(window.width * p.x + m_PixelOffset.x);
        const float py = RoundPixel(window.height * p.y + m_PixelOffset.y);
        // The text hangs below its origin while screen y grows upwards, so the lower edge is one
        // height down: an origin at y 300 with height 20 gives y 280.
        return Rectf{px + ox, py + oy - height, width, height};
    }
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f::zero;
    const float sx = s.x * font->m_PixelScale * 0.05f;
    const float sy = -(s.y * font->m_PixelScale * 0.05f);
    // The same placement as the scaled drawing, multiplied by the window size to turn fractions
    // into pixels.
    Rectf rect{window.width * (p.x + ox * sx), window.height * (p.y - oy * sy), window.width * width * sx,
               window.height * height * sy};
    // sy is negative for a positive scale, which makes the height negative. Moving y to the other
    // edge keeps the same area: y 300 with height -60 becomes y 240 with height 60.
    if (rect.height < 0.0f) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

void GUIText::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "GUIText", this, kMetaNone);
    // The version is set on the root node, while it is open and before its fields are added.
    transfer.SetVersion(kTypeVersion);
    Transfer(transfer);
    transfer.EndField();
}

} // namespace Orvex
