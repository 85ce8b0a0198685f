// Assets/ui/UISprite.cpp
#include "Assets/ui/UISprite.h"

#include "Assets/ui/UIAtlas.h"

#include <algorithm>
#include <cmath>

namespace Game {
namespace {

// A framed sprite in nine quads: its corners keep their texels' size, its edges stretch along
// one way and its middle both, so a frame stays as thick on a wide panel as on a small button.
// The edge shrinks on a widget too small for two of it.
void AddSlicedQuads(UIQuadBuffer& quads, const UIRect& rect, const UISpriteRect& sprite, float textureWidth,
                    float textureHeight, Orvex::Color32Layout color) {
    const float edge = std::min({sprite.border, rect.Width() / 2, rect.Height() / 2});
    const float xs[] = {rect.minX, rect.minX + edge, rect.maxX - edge, rect.maxX};
    const float ys[] = {rect.minY, rect.minY + edge, rect.maxY - edge, rect.maxY};
    const UIRect uv = sprite.UVIn(textureWidth, textureHeight);
    const float du = sprite.border / textureWidth, dv = sprite.border / textureHeight;
    const float us[] = {uv.minX, uv.minX + du, uv.maxX - du, uv.maxX};
    const float vs[] = {uv.minY, uv.minY + dv, uv.maxY - dv, uv.maxY};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            quads.AddQuad({xs[column], ys[row], xs[column + 1], ys[row + 1]},
                          {us[column], vs[row], us[column + 1], vs[row + 1]}, color);
}

} // namespace

void UISprite::MakePixelPerfect() {
    if (atlas == nullptr)
        return;
    if (const std::optional<UISpriteRect> sprite = atlas->GetSprite(spriteName)) {
        width = static_cast<int32_t>(std::lround(sprite->width));
        height = static_cast<int32_t>(std::lround(sprite->height));
    }
}

int32_t UISprite::Fill() {
    UIQuadBuffer& quads = Geometry();
    quads.Clear();
    if (atlas == nullptr)
        return 0;
    const OrvexEngine::Texture texture = atlas->GetTexture();
    const std::optional<UISpriteRect> sprite = texture ? atlas->GetSprite(spriteName) : std::nullopt;
    if (!sprite)
        return 0;
    const auto textureWidth = static_cast<float>(texture.width());
    const auto textureHeight = static_cast<float>(texture.height());
    if (sprite->border > 0)
        AddSlicedQuads(quads, GetRect(), *sprite, textureWidth, textureHeight, GetColor32());
    else
        quads.AddQuad(GetRect(), sprite->UVIn(textureWidth, textureHeight), GetColor32());
    return atlas->spriteMaterial.GetInstanceID();
}

OrvexEngine::Material UISprite::GetDrawMaterial() const {
    return atlas != nullptr ? atlas->spriteMaterial : OrvexEngine::Material();
}

} // namespace Game
