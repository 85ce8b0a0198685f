// Assets/crew/CrewWidgets.cpp
#include "Assets/crew/CrewWidgets.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game::CrewWidgets {

void SetText(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

void SetSprite(UISprite* sprite, const std::string& name) {
    if (sprite != nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
}

std::string SpriteOf(const UISprite* sprite) {
    return sprite != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : std::string();
}

std::string TextOf(const UILabel* label) {
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string();
}

Orvex::ManagedCoroutine LoadPortrait(OrvexEngine::ScriptBehaviour owner, UITexture* portrait, int32_t crewNo) {
    const OrvexEngine::ScriptBehaviour target(portrait);
    OnTextureLoaded* shown = MakeDelegate<OnTextureLoaded>([target](OrvexEngine::Texture2D texture) {
        if (!target)
            return;
        UITexture& widget = *static_cast<UITexture*>(target.GetLayout());
        widget.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        widget.material.mainTexture(texture);
    });
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles == nullptr || !owner)
        co_return;
    const std::string name = CrewDataManager::GetCrewTextureNameString(crewNo);
    if (Orvex::ManagedObject* loading = WaitForCoroutine(
            owner, bundles->LoadTexture(Orvex::ManagedStringFromUTF8("CrewIcon"), Orvex::ManagedStringFromUTF8(name.c_str()), shown)))
        co_yield loading;
}

} // namespace Game::CrewWidgets
