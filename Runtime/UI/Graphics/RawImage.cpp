// Runtime/UI/Graphics/RawImage.cpp
#include "Runtime/UI/Graphics/RawImage.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/InspectorAttributes.h"
#include "OrvexEngine/Api/Mathf.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/ValueList.h"

namespace OrvexEngine::UI {
namespace {

using Vertices = EventSystems::ValueList<UIVertex>;

struct TexelSize {
    int32_t w, h;
};

// Converts the uv rectangle into whole texels: a texture 256 wide under a uv width of 0.5 counts
// as 128. Sizing and drawing both go through here, so they agree on the count.
TexelSize ShownTexels(Texture shown, Orvex::RectLayout uv) {
    return {Mathf::RoundToInt(static_cast<float>(shown.width()) * uv.width),
            Mathf::RoundToInt(static_cast<float>(shown.height()) * uv.height)};
}

// How far across the rectangle the quad reaches: an odd size stops a texel short of the even size
// above it; an empty one reaches the far edge rather than dividing by zero.
float Reach(int32_t texels) {
    // Adding the lowest bit rounds an odd count up: 5 becomes 6 and the quad reaches 5/6 of the
    // way, while 4 stays 4 and reaches 1.
    const int32_t even = texels + (texels & 1);
    return even == 0 ? 1.0F : static_cast<float>(texels) / static_cast<float>(even);
}

} // namespace

void RawImage::Construct() {
    m_UVRect = {0.0F, 0.0F, 1.0F, 1.0F};
    MaskableGraphic::Construct();
}

void RawImage::texture(Texture value) {
    // Setting the same texture again returns early, so nothing is rebuilt.
    if (m_Texture == value)
        return;
    m_Texture = value;
    // The vertices depend on the texture too, since its size decides how far the quad reaches; a
    // new texture therefore marks both vertices and material.
    Graphic* graphic = this;
    Game::CallVirtual<&Graphic::SetVerticesDirty>(graphic);
    Game::CallVirtual<&Graphic::SetMaterialDirty>(graphic);
}

void RawImage::uvRect(Orvex::RectLayout value) {
    if (m_UVRect.x == value.x && m_UVRect.y == value.y && m_UVRect.width == value.width &&
        m_UVRect.height == value.height)
        return;
    m_UVRect = value;
    // Only the corners and their coordinates change here; the texture stays, so the material is
    // not marked.
    Game::CallVirtual<&Graphic::SetVerticesDirty>(static_cast<Graphic*>(this));
}

Texture RawImage::mainTexture() {
    return m_Texture ? m_Texture : Graphic::mainTexture();
}

void RawImage::SetNativeSize() {
    const Texture shown = mainTexture();
    if (!shown)
        return;
    const TexelSize size = ShownTexels(shown, m_UVRect);
    const RectTransform rect = rectTransform();
    // With both anchors at one point the size delta is the size itself; with spread anchors it
    // would be added to the distance between them.
    rect.anchorMax(rect.anchorMin());
    rect.sizeDelta({static_cast<float>(size.w), static_cast<float>(size.h)});
}

void RawImage::OnFillVBO(VertexList* vbo) {
    const Texture shown = mainTexture();
    // Returns before the list is cleared, so its contents stay as they were.
    if (!shown)
        return;
    const TexelSize size = ShownTexels(shown, m_UVRect);
    const RectTransform rect = rectTransform();
    const Orvex::Vector2Layout pivot = rect.pivot();
    const Orvex::RectLayout r = rect.rect();
    // Positions are measured from the pivot: a width of 100 with pivot 0.5 starts at -50, and 5
    // texels end it at (5/6 - 0.5) * 100, about 33.3.
    const float x0 = -pivot.x * r.width;
    const float y0 = -pivot.y * r.height;
    const float x1 = (Reach(size.w) - pivot.x) * r.width;
    const float y1 = (Reach(size.h) - pivot.y) * r.height;
    const float u0 = m_UVRect.x;
    const float v0 = m_UVRect.y;
    // The full uv range is kept even where the quad stops short of the far edge.
    const float u1 = m_UVRect.x + m_UVRect.width;
    const float v1 = m_UVRect.y + m_UVRect.height;
    Vertices::Clear(vbo);
    // One vertex is reused for the four corners; only position and uv0 change between them.
    UIVertex vert = ColoredVertex();
    const auto add = [&](float x, float y, float u, float v) {
        vert.position = {x, y, 0.0F};
        vert.uv0 = {u, v};
        Vertices::Add(vbo, vert);
    };
    add(x0, y0, u0, v0);
    add(x0, y1, u0, v1);
    add(x1, y1, u1, v1);
    add(x1, y0, u1, v0);
}

void DefineRawImage(Orvex::ManagedImage& image) {
    using T = RawImage;
    // The texture and uvRect accessors are overloaded, so a cast picks the getter or setter to
    // register. Data saved under the older field name still loads into m_Texture.
    Game::DefineClass<T, MaskableGraphic>(image, kUINamespace, "RawImage")
        .Attribute(AddComponentMenu(String("UI/Raw Image")))
        .SerializedField<&T::m_Texture>("m_Texture")
        .FormerlySerializedAs("m_Tex")
        .SerializedField<&T::m_UVRect>("m_UVRect")
        .Constructor<&T::Construct>()
        .Method<static_cast<Texture (T::*)()>(&T::texture)>("get_texture")
        .Method<static_cast<void (T::*)(Texture)>(&T::texture)>("set_texture")
        .Method<static_cast<Orvex::RectLayout (T::*)()>(&T::uvRect)>("get_uvRect")
        .Method<static_cast<void (T::*)(Orvex::RectLayout)>(&T::uvRect)>("set_uvRect")
        .Override<&T::mainTexture>("get_mainTexture")
        .Override<&T::OnFillVBO>("OnFillVBO")
        .Override<&T::SetNativeSize>("SetNativeSize");
}

} // namespace OrvexEngine::UI
