// OrvexEngine/SpriteRendererClass.h
// OrvexEngine.SpriteRenderer in the engine assembly: a renderer of one sprite, whose sprite
// scripts set (there is no getter).
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

class ManagedImage;

struct SpriteRendererLayout : EngineObjectLayout {
    // Null clears the sprite.
    void SetSprite(EngineObjectLayout* sprite);
};

// After the renderer and sprite classes.
void DefineSpriteRendererClass(ManagedImage& image);

} // namespace Orvex
