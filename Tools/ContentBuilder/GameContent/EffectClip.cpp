// Tools/ContentBuilder/GameContent/EffectClip.cpp
#include "Tools/ContentBuilder/GameContent/EffectClip.h"

#include "Assets/shop/ShopScripts.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/Animation/AnimatorControllers.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <string>

namespace Orvex {

// Makes a legacy clip with one event at its end, then puts an animation and the handler script on
// the same object. Clip and animation join the prefab only after all three exist, and the
// animation then refers to the clip by its instance ID.
Animation* AddEffectClip(DemoContent& prefab, GameObject& object, const char* clipName, float seconds) {
    AnimationEvent end;
    end.time = seconds;
    end.functionName = "OnStopAnimation";
    AnimationClip* clip = MakeTimelineClip(clipName, seconds, {end});
    std::string error;
    auto* animation = static_cast<Animation*>(object.ProduceAndAttachComponent(Animation::kClassID, error));
    // The handler is added last in this chain, so a missing clip or animation stops before the
    // script is attached.
    if (clip == nullptr || animation == nullptr ||
        prefab.AddScript(object, Game::kShopAssemblyName, "", "GachaAnimationHandler") == nullptr) {
        PrintfConsole("The effect clip %s cannot be made: %s\n", clipName, error.c_str());
        return nullptr;
    }
    // Set before the clip is loaded and handed to the animation component.
    clip->m_AnimationType = AnimationClip::kLegacy;
    // Its length, which its event makes, worked out as a loaded clip's is.
    clip->OnLoaded(0);
    prefab.AddObject(*clip);
    prefab.AddObject(*animation);
    animation->m_Animation = PPtr<AnimationClip>(clip->GetInstanceID());
    animation->m_Animations = {animation->m_Animation};
    animation->m_PlayAutomatically = true;
    return animation;
}

} // namespace Orvex
