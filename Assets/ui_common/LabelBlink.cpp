// Assets/ui_common/LabelBlink.cpp
#include "Assets/ui_common/LabelBlink.h"

#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIEasing.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <cmath>

namespace Game {
namespace {

// Full alpha up to 0.3 of the eased cycle, none after it. A curve keeps one key a time, so the
// drop sits on the next float after 0.3.
OrvexEngine::AnimationCurve BlinkCurve() {
    auto* keys = Orvex::ManagedHeap::NewArray(OrvexEngine::ManagedClassOf<OrvexEngine::Keyframe>(), 4);
    auto* key = static_cast<OrvexEngine::Keyframe*>(
        Orvex::ManagedArrayElementAddress(keys, 0, sizeof(OrvexEngine::Keyframe)));
    key[0] = OrvexEngine::Keyframe(0.0f, 1.0f, 0.0f, 0.0f);
    key[1] = OrvexEngine::Keyframe(0.3f, 1.0f, 0.0f, 0.0f);
    // Without this key right after 0.3, the curve would slope down towards the last key instead of
    // dropping at once.
    key[2] = OrvexEngine::Keyframe(std::nextafter(0.3f, 1.0f), 0.0f, 0.0f, 0.0f);
    key[3] = OrvexEngine::Keyframe(1.0f, 0.0f, 0.0f, 0.0f);
    return OrvexEngine::AnimationCurve::New(keys);
}

} // namespace

// Reuses the label's alpha tween when it has one, so repeated calls do not stack tweens on the
// object.
void LabelBlink::Start(UILabel& label) {
    label.color = OrvexEngine::Color::red();
    const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(&label).gameObject();
    TweenAlpha* tween = object.GetComponent<TweenAlpha>();
    if (tween == nullptr)
        tween = object.AddComponent<TweenAlpha>();
    OrvexEngine::ScriptBehaviour(tween).enabled(true);
    tween->duration = 1.0f;
    tween->from = 0.0f;
    tween->to = 1.0f;
    // A looping tween never reaches its finish step, so the blink goes on until Stop disables it.
    tween->style = static_cast<int32_t>(UITweenStyle::Loop);
    tween->method = static_cast<int32_t>(UIEasingMethod::BounceOut);
    // The curve is applied after the easing, so its 0.3 is an eased value, not 0.3 seconds of the
    // cycle.
    tween->animationCurve = BlinkCurve();
    tween->PlayForward();
}

void LabelBlink::Stop(UILabel& label) {
    label.color = OrvexEngine::Color::white();
    if (TweenAlpha* tween = OrvexEngine::ScriptBehaviour(&label).gameObject().GetComponent<TweenAlpha>()) {
        // Rewinds the factor, so a later Start begins a new cycle rather than resuming midway.
        tween->ResetToBeginning();
        OrvexEngine::ScriptBehaviour(tween).enabled(false);
    }
    // Set last, because the reset above samples the tween once more; the label ends opaque
    // whatever that sample left.
    label.set_alpha(1.0f);
}

} // namespace Game
