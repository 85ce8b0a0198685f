// Assets/ui/UIAtlas.h
#pragma once
// An atlas: one material whose main texture holds many sprites, each a named rectangle of texels.
// The texture is set at run time on the material by whoever loads it (a bundle, a downloaded
// picture); panels draw the atlas's sprites with the material.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UISpriteRect.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <optional>

namespace Game {

// One sprite of an atlas, as the atlas's data stores it.
struct UIAtlasSprite : Orvex::ManagedObject {
    Orvex::ManagedString* name;
    float x;
    float y;
    float width;
    float height;
    // Texels along each side that keep their size when the sprite is stretched (a frame's edge);
    // 0 stretches the whole sprite.
    float border;

    // A sprite of that name and rectangle, for an atlas made in code.
    static UIAtlasSprite* New(const char* spriteName, float x, float y, float width, float height, float border = 0);
};

struct UIAtlas : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Material spriteMaterial;
    ArrayOf<UIAtlasSprite*>* sprites;

    // The material's main texture, or a null one.
    OrvexEngine::Texture GetTexture() const;

    // Empty when the atlas has no sprite of that name.
    std::optional<UISpriteRect> GetSprite(const Orvex::ManagedString* spriteName) const;
};

} // namespace Game
