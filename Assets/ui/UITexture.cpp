// Assets/ui/UITexture.cpp
#include "Assets/ui/UITexture.h"

#include "OrvexEngine/Api/Shader.h"

namespace Game {
namespace {

// Draws one texture as a single quad over the widget's rectangle. Fill empties the quad buffer,
// gets a material from GetDrawMaterial and lays the quad only when both a material and a texture
// exist. A generated material stays in m_DynamicMaterial between calls until OnDestroy.
OrvexEngine::Texture TextureOf(const UITexture& widget) {
    if (widget.mainTexture)
        return widget.mainTexture;
    return widget.material ? widget.material.mainTexture() : OrvexEngine::Texture();
}

} // namespace

void UITexture::MakePixelPerfect() {
    const OrvexEngine::Texture texture = TextureOf(*this);
    if (!texture)
        return;
    width = texture.width();
    height = texture.height();
}

OrvexEngine::Material UITexture::GetDrawMaterial() {
    if (material)
        return material;
    if (!mainTexture)
        return {};
    if (!m_DynamicMaterial) {
        const OrvexEngine::Shader shader = OrvexEngine::Shader::Find(kUIShaderName);
        if (!shader)
            return {};
        m_DynamicMaterial = OrvexEngine::Material::New(shader);
        m_DynamicMaterial.hideFlags(OrvexEngine::HideFlags::HideAndDontSave);
    }
    // Follows a later change of mainTexture without making a second material.
    if (m_DynamicMaterial.mainTexture() != mainTexture)
        m_DynamicMaterial.mainTexture(mainTexture);
    return m_DynamicMaterial;
}

int32_t UITexture::Fill() {
    UIQuadBuffer& quads = Geometry();
    // Emptied before the early return, so a widget that lost its texture keeps no old quad.
    quads.Clear();
    const OrvexEngine::Material drawn = GetDrawMaterial();
    if (!drawn || !TextureOf(*this))
        return 0;
    quads.AddQuad(GetRect(), {0, 0, 1, 1}, GetColor32());
    return drawn.GetInstanceID();
}

void UITexture::OnDestroy() {
    // Only the generated material is destroyed; an assigned one is left alone.
    if (m_DynamicMaterial)
        OrvexEngine::Object::DestroyImmediate(m_DynamicMaterial);
    m_DynamicMaterial = {};
    UIWidget::OnDestroy();
}

} // namespace Game
