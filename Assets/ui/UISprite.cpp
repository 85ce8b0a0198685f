// Assets/ui/UISprite.cpp
#include "Assets/ui/UISprite.h"

#include "Assets/ui/UIAtlas.h"

#include <cmath>

namespace Game {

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
    quads.AddQuad(GetRect(),
                  sprite->UVIn(static_cast<float>(texture.width()), static_cast<float>(texture.height())),
                  GetColor32());
    return atlas->spriteMaterial.GetInstanceID();
}

OrvexEngine::Material UISprite::GetDrawMaterial() const {
    return atlas != nullptr ? atlas->spriteMaterial : OrvexEngine::Material();
}

} // namespace Game
