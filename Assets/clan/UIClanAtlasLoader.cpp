// Assets/clan/UIClanAtlasLoader.cpp
#include "Assets/clan/UIClanAtlasLoader.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/UIAtlas.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Resources.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

// Keeps one loader that puts the clan atlas's texture on its material and takes it off again. A
// screen gets the loader from get_instance and runs LoadAtlas, which waits for the texture
// coroutine before it calls the continuation; UnloadAtlas is static and works without a loader.
void UIClanAtlasLoader::Awake() {
    ClaimInstance();
}

UIClanAtlasLoader* UIClanAtlasLoader::get_instance() {
    UIClanAtlasLoader* loader = GetInstance();
    // The second test asks the engine whether the object still lives, which a non-null pointer
    // alone does not prove.
    if (loader != nullptr && OrvexEngine::Object(loader))
        return loader;
    const OrvexEngine::GameObject holder(Orvex::ManagedStringFromUTF8("UIClanAtlasLoader"));
    holder.AddComponent<UIClanAtlasLoader>();
    // Relies on Awake having claimed the instance by the time AddComponent returns.
    return GetInstance();
}

Orvex::ManagedCoroutine UIClanAtlasLoader::LoadAtlas(OnComplete* onComplete, UIAtlas* atlas) {
    co_yield WaitForCoroutine(Script(), LoadAtalsTexture(atlas));
    InvokeIfSet(onComplete);
}

Orvex::ManagedCoroutine UIClanAtlasLoader::LoadAtalsTexture(UIAtlas* atlas) {
    co_yield WaitForCoroutine(Script(), LoadScreenAtlasTexture(atlas, Orvex::ManagedStringFromUTF8(kTextureName)));
}

void UIClanAtlasLoader::UnloadAtlas(UIAtlas* atlas) {
    if (atlas == nullptr || !OrvexEngine::Object(atlas))
        return;
    if (const OrvexEngine::Texture texture = atlas->spriteMaterial.mainTexture())
        OrvexEngine::Resources::UnloadAsset(texture);
    // Cleared after the unload, so the material does not keep pointing at a released texture.
    atlas->spriteMaterial.mainTexture(OrvexEngine::Texture());
}

ORVEX_SCRIPT_CLASS(UIClanAtlasLoader) {
    DefineDelegate<UIClanAtlasLoader::OnComplete>(image, nameSpace, "ClanAtlasOnComplete");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIClanAtlasLoader")
        .StaticMethod<&Self::get_instance>("get_instance")
        .StaticMethod<&Self::UnloadAtlas>("UnloadAtlas")
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture);
}

} // namespace Game
