// Assets/startup/ScreenAtlasTexture.h
#pragma once
// How a screen's atlas gets its texture: loaded by name from the atlas textures' bundle and
// set on the atlas's sprite material, as a coroutine the screen waits for.
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Orvex {
struct ManagedString;
}

namespace Game {

struct UIAtlas;

// Ends at once without the bundle manager or an atlas; an atlas gone meanwhile takes nothing.
Orvex::ManagedCoroutine LoadScreenAtlasTexture(UIAtlas* atlas, Orvex::ManagedString* textureName);

} // namespace Game
