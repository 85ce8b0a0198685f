// Assets/ui/TweenPosition.cpp
#include "Assets/ui/TweenPosition.h"

#include "Assets/ui/UITools.h"
#include "Assets/ui/UITweenValues.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

// Writes the blended point to the object's local position. Begin sets up such a move from where
// the object stands now, so one begun midway through another starts without a jump.
void TweenPosition::OnUpdate(float factor, bool) {
    OrvexEngine::ScriptBehaviour(this).transform().localPosition(UITweenValues::Lerp(from, to, factor));
}

TweenPosition* TweenPosition::Begin(OrvexEngine::GameObject object, float duration,
                                    Orvex::Vector3Layout position) {
    TweenPosition* tween = UITools::AddMissingComponent<TweenPosition>(object);
    if (tween == nullptr)
        return nullptr;
    tween->from = object.transform().localPosition();
    tween->to = position;
    tween->duration = duration;
    tween->m_Factor = 0;
    tween->PlayForward();
    // With zero or negative duration the end is sampled at once and the tween disabled, leaving
    // nothing to play.
    if (duration <= 0) {
        tween->Sample(1, true);
        OrvexEngine::ScriptBehaviour(tween).enabled(false);
    }
    return tween;
}

} // namespace Game
