// Assets/clan/UIClanAtlasLoader.h
#pragma once
// The one loader of the clan atlas's texture: every clan screen's prefab carries the atlas without
// its texture, which the loader puts into the atlas's material from "UIAtlasTexture"/"UIClanAtlas"
// as the screen starts, then hands on to the screen's continuation. It lives across scene loads;
// the first clan screen that asks for it makes it when no scene carries one.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/PersistentSingleton.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct UIAtlas;

struct UIClanAtlasLoader : PersistentSingleton<UIClanAtlasLoader> {
    static constexpr const char* kTextureBundle = "UIAtlasTexture";
    static constexpr const char* kTextureName = "UIClanAtlas";

    // What a screen runs once its atlas holds the texture.
    struct OnComplete : Delegate<void()> {};

    // The first loader stays the only one: a later copy destroys its object.
    void Awake();
    void OnDestroy() { ReleaseInstance(); }

    // The live loader; made on an object of its own, kept across scenes, when there is none.
    static UIClanAtlasLoader* get_instance();

    // Run on the calling screen: the texture loaded on this loader and set, then onComplete, whether
    // the material held it already or not.
    Orvex::ManagedCoroutine LoadAtlas(OnComplete* onComplete, UIAtlas* atlas);
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas);
    // The atlas's texture unloaded and taken off its material.
    static void UnloadAtlas(UIAtlas* atlas);
};

} // namespace Game
