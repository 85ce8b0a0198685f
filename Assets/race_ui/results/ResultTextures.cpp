/*
 * Loads a picture from an asset bundle and puts it on a widget when it arrives. LoadTextureOnto
 * checks that there is something to load, starts it with TextureOnto's delegate as the receiver,
 * and waits for it on the owner.
 */
#include "Assets/race_ui/results/ResultTextures.h"

#include "Assets/kit/Delegate.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Shader.h"

namespace Game {

OnTextureLoaded* TextureOnto(UITexture* widget, bool pixelPerfect) {
    // The handle answers false once the widget is destroyed while the picture loads.
    const OrvexEngine::ScriptBehaviour target = widget != nullptr ? OrvexEngine::ScriptBehaviour(widget)
                                                                  : OrvexEngine::ScriptBehaviour();
    // The handle and the flag are captured by value, since the delegate can run after this
    // function has returned.
    return MakeDelegate<OnTextureLoaded>([target, pixelPerfect](OrvexEngine::Texture2D picture) {
        if (!target)
            return;
        UITexture& texture = *static_cast<UITexture*>(target.GetLayout());
        // A new material for each picture keeps the change off any material shared with other
        // widgets.
        texture.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        texture.material.mainTexture(picture);
        if (pixelPerfect)
            texture.MakePixelPerfect();
    });
}

Orvex::ManagedCoroutine LoadTextureOnto(OrvexEngine::ScriptBehaviour owner, UITexture* widget, const char* bundle,
                                        std::string name, bool pixelPerfect) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // No manager, an empty name or a bundle version below 1 ends the routine, and the widget keeps
    // what it shows.
    if (bundles == nullptr || name.empty() ||
        bundles->GetLastetVersion(std::string(bundle) + AssetBundleManager::kBundleSuffix) < 1)
        co_return;
    if (Orvex::ManagedObject* loading =
            WaitForCoroutine(owner, bundles->LoadTexture(OrvexEngine::String(bundle), OrvexEngine::String(name),
                                                         TextureOnto(widget, pixelPerfect))))
        co_yield loading;
}

} // namespace Game
