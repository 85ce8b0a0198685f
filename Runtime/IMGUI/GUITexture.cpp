/*
 * Places a texture on screen from its object's transform and a pixel inset, and draws it as a
 * nine-slice grid through the device's dynamic vertex buffer. All elements share one built-in
 * shader and material, created on demand and remembered by instance ID. Each element owns a
 * property sheet that carries its texture into the shader, while colour and borders go into the
 * vertices at draw time. The sheet depends on the cached texture size and mip skip, so those are
 * refreshed first and the sheet is rebuilt when they change.
 */
#include "Runtime/IMGUI/GUITexture.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/DeviceMatricesScope.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUITextureMesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(GUITexture, GUITexture::kClassID, GUIElement::kClassID, nullptr, nullptr,
                      &GUITexture::CleanupClass)

namespace {

// How the stored form marks the texture and the colour.
constexpr uint32_t kTextureFieldMetaFlags = 2048;
// The built-in material is the process's own: hidden and never saved.
constexpr uint32_t kBuiltinMaterialHideFlags = 13;

int32_t g_BuiltinShader = 0;
int32_t g_BuiltinMaterial = 0;

// The material is the test for both resources: while it resolves, nothing is loaded. If loading or
// creation fails, the stored IDs stay as they were and the next call tries again.
Material* EnsureBuiltinResources() {
    if (Material* material = PPtr<Material>::Resolve(g_BuiltinMaterial))
        return material;
    Shader* shader =
        GetModuleInterface<BuiltinShaderServices>().LoadBuiltinShader("Internal-GUITexture.shader");
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kBuiltinMaterialHideFlags);
    if (material == nullptr)
        return nullptr;
    g_BuiltinMaterial = material->GetInstanceID();
    // The ID is taken from the material, not from the loaded shader, so the two globals describe a
    // matching pair even if the material uses another shader.
    Shader* used = material->GetShader();
    g_BuiltinShader = used != nullptr ? used->GetInstanceID() : 0;
    return material;
}

} // namespace

// The cached width and height start at zero, so the first texture with a real size counts as
// changed.
GUITexture::GUITexture(MemLabelId label, ObjectCreationMode mode)
    : GUIElement(label, mode), m_CachedMipSkip(Texture::GetGlobalMipLimit()) {}

GUITexture::~GUITexture() {
    ReleasePropertySheet();
}

Shader* GUITexture::GetBuiltinShader() {
    // The ensure call must come first, since it is what fills in g_BuiltinShader.
    return EnsureBuiltinResources() != nullptr ? PPtr<Shader>::Resolve(g_BuiltinShader) : nullptr;
}

Material* GUITexture::GetBuiltinMaterial() {
    return EnsureBuiltinResources();
}

void GUITexture::CleanupClass() {
    g_BuiltinShader = 0;
    g_BuiltinMaterial = 0;
}

void GUITexture::OnLoaded(int32_t awakeMode) {
    GUIElement::OnLoaded(awakeMode);
    // The reference has its stored value by now. The cached size has not been refreshed, so the
    // first draw compares it with the texture and rebuilds the sheet if it differs.
    UpdatePropertySheet();
}

void GUITexture::Reset() {
    GUIElement::Reset();
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_PixelInset = Rectf{};
}

// The call order is the stored layout for reading, writing and the type tree. The property sheet
// and the cached sizes are left out because they are derived from the texture.
template <class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", kTextureFieldMetaFlags);
    transfer.Transfer(m_Color, "m_Color", kTextureFieldMetaFlags);
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

void GUITexture::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void GUITexture::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void GUITexture::TransferRemap(RemapPPtrTransfer& transfer) {
    Behaviour::TransferRemap(transfer);
    transfer.Transfer(m_Texture, "m_Texture", kTextureFieldMetaFlags);
}

void GUITexture::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "GUITexture", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

Texture* GUITexture::GetTexture() const {
    return PPtr<Texture>::Resolve(m_Texture.GetInstanceID());
}

void GUITexture::SetTexture(Texture* texture) {
    m_Texture = PPtr<Texture>(texture != nullptr ? texture->GetInstanceID() : 0);
    // The size is cached before the sheet is rebuilt, because UpdatePropertySheet reads the cached
    // values rather than asking the texture.
    if (texture != nullptr)
        CacheTextureSize(texture);
    else
        m_CachedMipSkip = Texture::GetGlobalMipLimit();
    UpdatePropertySheet();
}

void GUITexture::SetColor(const ColorRGBAf& color) {
    m_Color = color;
    UpdatePropertySheet();
}

// No sheet update is needed: the borders are read afresh each time the grid is made.
void GUITexture::SetBorders(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    m_LeftBorder = left;
    m_RightBorder = right;
    m_TopBorder = top;
    m_BottomBorder = bottom;
}

// Gives up this element's reference and clears the pointer, so a second call does nothing.
void GUITexture::ReleasePropertySheet() {
    if (m_PropertySheet != nullptr)
        m_PropertySheet->Release();
    m_PropertySheet = nullptr;
}

bool GUITexture::CacheTextureSize(const Texture* texture) {
    const int32_t width = texture->GetDataWidth();
    const int32_t height = texture->GetDataHeight();
    // A texture without mipmaps is unaffected by the global limit, so it records 0 and a change of
    // that limit does not force a rebuild.
    const int32_t mipSkip = texture->HasMipMaps() ? Texture::GetGlobalMipLimit() : 0;
    if (width == m_CachedWidth && height == m_CachedHeight && mipSkip == m_CachedMipSkip)
        return false;
    m_CachedWidth = width;
    m_CachedHeight = height;
    m_CachedMipSkip = mipSkip;
    return true;
}

void GUITexture::UpdatePropertySheet() {
    Shader* shader = GetBuiltinShader();
    Texture* texture = GetTexture();
    if (texture == nullptr)
        return;
    // The old sheet is released before its pointer is overwritten, otherwise its reference would
    // leak. Without a shader the pointer ends up null.
    ReleasePropertySheet();
    m_PropertySheet = shader != nullptr ? shader->MakeProperties() : nullptr;
    if (m_PropertySheet == nullptr)
        return;
    const int32_t mainTex = GetMainTexPropertyID();
    m_PropertySheet->SetTexture(mainTex, texture);
    CorrectPaddedTexture(*m_PropertySheet, mainTex, *texture, m_CachedWidth, m_CachedHeight, 1.0f, 1.0f);
}

// Scale is the size as a fraction of the camera, centred on the position; the inset then shifts
// the rectangle and adds to its size. With an 800 by 600 camera, position (0.5, 0.5), scale (0.25,
// 0.5) and inset (10, 20, 30, 40), the result is x 310, y 170, width 230, height 340. At zero
// scale only the inset's size remains.
Rectf GUITexture::GetScreenRect(const Rectf& cameraRect) {
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f::zero;
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f::zero;
    const float w = cameraRect.width;
    const float h = cameraRect.height;
    const Rectf& inset = m_PixelInset;
    Rectf rect;
    rect.x = inset.x + w * (p.x - s.x / 2.0f);
    // Right edge minus left edge, so rect.x has to be final before this line; the height depends
    // on rect.y in the same way.
    rect.width = w * (p.x + s.x / 2.0f) + inset.x + inset.width - rect.x;
    rect.y = inset.y + h * (p.y - s.y / 2.0f);
    rect.height = h * (p.y + s.y / 2.0f) + inset.y + inset.height - rect.y;
    return rect;
}

void GUITexture::RenderGUIElement(const Rectf& cameraRect) {
    const Texture* texture = GetTexture();
    if (texture == nullptr)
        return;
    // Checked on every draw, since the texture's size or the global mip limit can change without a
    // call to this element.
    if (CacheTextureSize(texture))
        UpdatePropertySheet();
    GfxDevice& device = GetGfxDevice();
    DeviceMatricesScope matrices(device);
    // One unit is one pixel of the camera's area, with the origin at its corner, which matches the
    // space GetScreenRect returns.
    LoadPixelMatrix(device, Rectf{0.0f, 0.0f, cameraRect.width, cameraRect.height}, true);
    DrawNineSlice(GetScreenRect(cameraRect), *texture);
}

void GUITexture::DrawNineSlice(const Rectf& rect, const Texture& texture) {
    Shader* shader = GetBuiltinShader();
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    if (shader == nullptr || vbo == nullptr)
        return;
    // Both edges are rounded, not one edge and a width, so rectangles that meet at the same
    // coordinate still meet after rounding.
    const float x0 = RoundToPixel(rect.x);
    const float x3 = RoundToPixel(rect.x + rect.width);
    const float y0 = RoundToPixel(rect.y);
    const float y3 = RoundToPixel(rect.y + rect.height);
    constexpr float kScreenUpwards = 1.0f;
    const GUITextureGrid grid =
        MakeNineSliceGrid(x0, x3, y0, y3, kScreenUpwards, kWholeTexture,
                          {m_LeftBorder, m_RightBorder, m_TopBorder, m_BottomBorder}, texture);
    ColorRGBA32 color;
    ConvertColorRGBAToColorRGBA32(color, m_Color);
    // The vertices are written once and the same chunk is drawn again for each pass. If the write
    // fails there is no chunk to draw.
    if (!WriteGUITextureChunk(*vbo, grid, color))
        return;
    const int32_t passCount = shader->GetPassCount();
    for (int32_t pass = 0; pass < passCount; ++pass) {
        if (const VertexChannelBindings* bindings = shader->ApplyPass(0, pass, 0, m_PropertySheet))
            vbo->DrawChunk(*bindings);
    }
}

} // namespace Orvex
