/*
 * Keeps three GUI materials and the default font as instance IDs, and draws style textures and
 * text with them. The IDs are resolved on each request: a material that no longer resolves is made
 * anew, while the font stays null until SetDefaultGUIFont is called again.
 * ReleaseGUIDrawingResources returns everything to the starting state, from which the next request
 * for a material builds it again.
 */
#include "Runtime/IMGUI/GUIDrawingResources.h"

#include "Runtime/Camera/DeviceMatricesScope.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/IMGUI/GUITextureMesh.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"

#include <cstdint>

namespace Orvex {

namespace {

constexpr uint32_t kMaterialHideFlags = 13;

// One lazily made material: the built-in shader it is made from and its instance ID, 0 while there
// is none.
struct GUIMaterialSlot {
    const char* shaderName;
    int32_t material = 0;
};

GUIMaterialSlot g_Blit{"Internal-GUITextureBlit.shader"};
GUIMaterialSlot g_Blend{"Internal-GUITextureClip.shader"};
GUIMaterialSlot g_Text{"Internal-GUITextureClipText.shader"};
int32_t g_DefaultFont = 0;

// Every GUI material samples the clip texture, so making one makes it too.
Material* GetMaterial(GUIMaterialSlot& slot) {
    if (Material* material = PPtr<Material>::Resolve(slot.material))
        return material;
    GetGUIClipTexture();
    Shader* shader = GetModuleInterface<BuiltinShaderServices>().LoadBuiltinShader(slot.shaderName);
    // The slot is left as it was, so the next request tries to load the shader again.
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kMaterialHideFlags);
    slot.material = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

int32_t PropertyID(const char* name) {
    // Asked each time: the name table is rebuilt when the shader system starts again.
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

// The font's own texture, else its material's "_MainTex".
Texture* FontTexture(Font& font) {
    if (Texture* texture = font.GetAtlasTexture())
        return texture;
    Material* material = PPtr<Material>::Resolve(font.m_DefaultMaterial.GetInstanceID());
    // Null when the font has neither texture; DrawGUIStyleText passes that null on to SetTexture.
    return material != nullptr ? material->GetTexture(GetMainTexPropertyID()) : nullptr;
}

} // namespace

Material* GetGUIBlitMaterial() {
    return GetMaterial(g_Blit);
}

Material* GetGUIBlendMaterial() {
    return GetMaterial(g_Blend);
}

Material* GetGUITextMaterial() {
    return GetMaterial(g_Text);
}

Font* GetBuiltinGUIFont() {
    Font* font = Font::GetDefaultFont();
    if (font == nullptr)
        ReportError(0, "Couldn't load default font or font material!");
    return font;
}

void SetDefaultGUIFont(Font* font) {
    // This fallback doesn't go through GetBuiltinGUIFont, so a failure here reports no error: it
    // stores 0, and GetDefaultGUIFont then finds no font.
    if (font == nullptr)
        font = Font::GetDefaultFont();
    g_DefaultFont = font != nullptr ? font->GetInstanceID() : 0;
}

Font* GetDefaultGUIFont() {
    return PPtr<Font>::Resolve(g_DefaultFont);
}

void DrawGUIStyleTexture(const Rectf& rect, Texture* texture, float leftBorder, float rightBorder, float topBorder,
                         float bottomBorder, const ColorRGBAf& color) {
    ColorRGBA32 color32;
    ConvertColorRGBAToColorRGBA32(color32, color);
    // The casts drop the fraction toward zero: a border of 3.9 becomes 3.
    DrawGUITexture(rect, texture, kWholeTexture, static_cast<int32_t>(leftBorder), static_cast<int32_t>(rightBorder),
                   static_cast<int32_t>(topBorder), static_cast<int32_t>(bottomBorder), color32,
                   GetGUIBlendMaterial());
}

// One text material serves every font, so colour and texture are set again on each call; otherwise
// the previous font's texture would still be in place. Nothing is drawn while the material can't
// be made.
void DrawGUIStyleText(Font& font, const Rectf& textRect, CachedTextMesh& mesh) {
    Material* material = GetGUITextMaterial();
    if (material == nullptr)
        return;
    // The text's colour is in its vertices.
    material->SetColor(PropertyID("_Color"), ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    material->SetTexture(GetMainTexPropertyID(), FontTexture(font));
    const TextOffset offset = mesh.GetTextOffset(textRect);
    GfxDevice& device = GetGfxDevice();
    DeviceMatricesScope matrices(device);
    Matrix4x4f view;
    view.SetIdentity();
    // The offset goes into the translation column of an otherwise identity view matrix, so the
    // cached mesh is moved without changing its vertices and can be drawn elsewhere as it is.
    view.Get(0, 3) = offset.x;
    view.Get(1, 3) = offset.y;
    device.SetViewMatrix(view);
    const Shader* shader = material->GetShader();
    const int32_t subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    // The mesh is drawn once for each pass that yields vertex bindings; a pass that yields none is
    // skipped. Without a shader, subshader 0 is asked for.
    for (int32_t pass = 0; pass < material->GetPassCount(); ++pass)
        if (const VertexChannelBindings* bindings = material->SetPass(pass, subShader))
            mesh.Render(*bindings);
}

void ReleaseGUIDrawingResources() {
    for (GUIMaterialSlot* slot : {&g_Blit, &g_Blend, &g_Text}) {
        if (Material* material = PPtr<Material>::Resolve(slot->material))
            DestroySingleObject(material);
        // Cleared even when the material no longer resolved, so a stale ID is never looked up
        // again.
        slot->material = 0;
    }
    g_DefaultFont = 0;
    // Goes after the materials, since they sample this texture.
    ReleaseGUIClipTexture();
}

} // namespace Orvex
