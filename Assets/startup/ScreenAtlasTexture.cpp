// Assets/startup/ScreenAtlasTexture.cpp
#include "Assets/startup/ScreenAtlasTexture.h"

#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/UIAtlas.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

Orvex::ManagedCoroutine LoadScreenAtlasTexture(UIAtlas* atlas, Orvex::ManagedString* textureName) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles == nullptr || atlas == nullptr)
        co_return;
    // The callback captures this engine handle rather than the raw atlas pointer, because the
    // atlas can be destroyed while the load runs; the handle then tests false and the layout is
    // not touched.
    const OrvexEngine::ScriptBehaviour owner(atlas);
    // A load that yields no texture leaves the sprite material with the one it has.
    OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>([owner](OrvexEngine::Texture2D texture) {
        if (owner && texture)
            static_cast<UIAtlas*>(owner.GetLayout())->spriteMaterial.mainTexture(texture);
    });
    // The load is run on the bundle manager, not on the atlas, and this coroutine resumes once it
    // has ended.
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(bundles),
                              bundles->LoadAtlasTexture(Orvex::ManagedStringFromUTF8("UIAtlasTexture"), textureName, loaded));
}

} // namespace Game
