// Tools/ContentBuilder/EngineDemo/SwingLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/SwingLevel.h"

#include "Game/DemoScripts.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

namespace Orvex {

namespace {

// Used for the object's place and in the clip's keys alike. A position curve sets the whole
// vector, so keys with another x would move the object sideways once the clip plays.
constexpr float kSwingX = 6.0f;
constexpr float kSwingEventTime = 0.1f;

// Up by one unit and back within a second.
AnimationClip* MakeClip(const char* eventText) {
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    clip->SetName(kSwingClipName);
    clip->m_WrapMode = AnimationState::kLoop;
    Vector3Curve curve;
    // The keys are (6, 0, 0), (6, 1, 0) and (6, 0, 0). First and last are equal, so the loop
    // restarts without a jump.
    for (const float time : {0.0f, 0.5f, 1.0f})
        curve.curve.AddKey(AnimationCurveVector3::Keyframe(time, Vector3f(kSwingX, time == 0.5f ? 1.0f : 0.0f, 0.0f)));
    clip->m_PositionCurves.push_back(curve);
    AnimationEvent event;
    // Inside the clip's one second, so the event comes once in each loop.
    event.time = kSwingEventTime;
    event.functionName = "OnClipEvent";
    event.data = eventText;
    clip->m_Events.push_back(event);
    return clip;
}

} // namespace

SwingLevel::~SwingLevel() {
    // The game object goes first, as its components refer to the clip and the script asset.
    if (m_GameObject != nullptr)
        DestroyObjectHighLevel(m_GameObject, true);
    if (m_Clip != nullptr)
        DestroySingleObject(m_Clip);
    if (m_Script != nullptr)
        DestroySingleObject(m_Script);
}

bool SwingLevel::Build(const char* eventText) {
    m_Script = m_Objects.AddScriptAsset(kGameAssemblyName, kGameNamespace, kClipEventReporterName);
    if (m_Script == nullptr)
        return false;
    m_Clip = MakeClip(eventText);
    m_Objects.Append(*m_Clip);
    m_GameObject = m_Objects.AddGameObject("Swinger", Vector3f(kSwingX, 0.0f, 0.0f));
    if (m_GameObject == nullptr)
        return false;
    auto* animation = m_Objects.Add<Animation>(*m_GameObject);
    if (animation == nullptr || !m_Objects.AddReporter(*m_GameObject, *m_Script))
        return false;
    // The clip is set as the default one and also entered in the list of clips. Both are done
    // before activation, so the animation has its clip when it becomes active.
    animation->m_Animation = PPtr<AnimationClip>(m_Clip->GetInstanceID());
    animation->m_Animations.push_back(animation->m_Animation);
    m_GameObject->SetActive(true);
    return true;
}

} // namespace Orvex
