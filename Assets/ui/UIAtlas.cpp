// Assets/ui/UIAtlas.cpp
#include "Assets/ui/UIAtlas.h"

#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <cstring>

namespace Game {
namespace {

// Looks sprites up by name in an atlas and makes new ones in code. GetSprite compares names by
// their text through SameText, not by reference, and returns a copy of the rectangle, so later
// changes to the sprite do not reach it.
bool SameText(const Orvex::ManagedString* a, const Orvex::ManagedString* b) {
    if (a == nullptr || b == nullptr)
        return a == b;
    auto* left = const_cast<Orvex::ManagedString*>(a);
    auto* right = const_cast<Orvex::ManagedString*>(b);
    // Equal lengths are checked first, so memcmp never reads past the shorter string; characters
    // take two bytes, so three of them compare six.
    return a->m_Length == b->m_Length &&
           std::memcmp(Orvex::ManagedStringGetChars(left), Orvex::ManagedStringGetChars(right),
                       static_cast<size_t>(a->m_Length) * sizeof(uint16_t)) == 0;
}

} // namespace

UIAtlasSprite* UIAtlasSprite::New(const char* spriteName, float x, float y, float width, float height,
                                  float border) {
    auto* sprite = static_cast<UIAtlasSprite*>(Orvex::ManagedHeap::NewObject(ManagedClassFor<UIAtlasSprite*>()));
    sprite->name = OrvexEngine::String(spriteName);
    sprite->x = x;
    sprite->y = y;
    sprite->width = width;
    sprite->height = height;
    sprite->border = border;
    return sprite;
}

OrvexEngine::Texture UIAtlas::GetTexture() const {
    return spriteMaterial ? spriteMaterial.mainTexture() : OrvexEngine::Texture();
}

std::optional<UISpriteRect> UIAtlas::GetSprite(const Orvex::ManagedString* spriteName) const {
    // A null name ends here, since SameText would match it to a sprite whose own name is null.
    if (sprites == nullptr || spriteName == nullptr)
        return std::nullopt;
    // Searched in array order: of two sprites with one name, the first wins.
    for (UIAtlasSprite* sprite : *sprites)
        if (sprite != nullptr && SameText(sprite->name, spriteName))
            return UISpriteRect{sprite->x, sprite->y, sprite->width, sprite->height, sprite->border};
    return std::nullopt;
}

} // namespace Game
