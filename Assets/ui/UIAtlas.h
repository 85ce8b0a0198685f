// Assets/ui/UIAtlas.h
#pragma once
// An atlas: one texture holding many sprites, each a named rectangle of texels. The texture is set
// at run time by whoever loads it (a bundle, a downloaded picture).
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UISpriteRect.h"
#include "OrvexEngine/Api/Texture2D.h"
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
};

struct UIAtlas : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Texture2D texture;
    ArrayOf<UIAtlasSprite*>* sprites;

    // Empty when the atlas has no sprite of that name.
    std::optional<UISpriteRect> GetSprite(const Orvex::ManagedString* spriteName) const;
};

} // namespace Game
