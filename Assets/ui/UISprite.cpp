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
    if (atlas == nullptr || !atlas->texture)
        return 0;
    const std::optional<UISpriteRect> sprite = atlas->GetSprite(spriteName);
    if (!sprite)
        return 0;
    const OrvexEngine::Texture2D& texture = atlas->texture;
    quads.AddQuad(GetRect(),
                  sprite->UVIn(static_cast<float>(texture.width()), static_cast<float>(texture.height())),
                  GetColor32());
    return texture.GetInstanceID();
}

} // namespace Game
