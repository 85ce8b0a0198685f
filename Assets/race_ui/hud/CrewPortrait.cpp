// Assets/race_ui/hud/CrewPortrait.cpp
#include "Assets/race_ui/hud/CrewPortrait.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Shader.h"

#include <string>

namespace Game {
namespace {

constexpr const char* kCrewIconBundle = "CrewIcon";

} // namespace

Orvex::ManagedCoroutine LoadCrewPortrait(OrvexEngine::ScriptBehaviour owner, UITexture* widget, int32_t crewNo) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    const std::string name = CrewDataManager::GetCrewTextureNameString(crewNo);
    // Without the bundle in the server's list the widget keeps the scene's picture: the loader's
    // retry dialog would stop the race for a picture.
    if (bundles == nullptr || name.empty() ||
        bundles->GetLastetVersion(std::string(kCrewIconBundle) + AssetBundleManager::kBundleSuffix) < 1)
        co_return;
    // The handle answers false once the widget is destroyed while the picture loads.
    const OrvexEngine::ScriptBehaviour target = widget != nullptr ? OrvexEngine::ScriptBehaviour(widget)
                                                                  : OrvexEngine::ScriptBehaviour();
    OnTextureLoaded* shown = MakeDelegate<OnTextureLoaded>([target](OrvexEngine::Texture2D portrait) {
        if (!target)
            return;
        UITexture& texture = *static_cast<UITexture*>(target.GetLayout());
        texture.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        texture.material.mainTexture(portrait);
    });
    if (Orvex::ManagedObject* loading = WaitForCoroutine(
            owner, bundles->LoadTexture(OrvexEngine::String(kCrewIconBundle), OrvexEngine::String(name), shown)))
        co_yield loading;
}

} // namespace Game
