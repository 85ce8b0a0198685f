// Tools/ContentBuilder/Screens/Tests/WrittenTweenCurves.h
#pragma once
// The check every built content takes: each tween among its objects keeps the straight curve,
// which runs its factor from 0 to 1 unchanged.
#include "Assets/ui/UITweener.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/Screens/WrittenTween.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace Game {

// Fails for a tween with no curve or one that bends its factor; answers how many tweens it saw.
inline size_t ExpectStraightTweenCurves(const std::vector<Orvex::Object*>& objects) {
    size_t tweens = 0;
    for (Orvex::Object* object : objects) {
        auto* script = dynamic_cast<Orvex::ScriptBehaviour*>(object);
        const UITweener* tween = script != nullptr ? WrittenTween::TweenOf(*script) : nullptr;
        if (tween == nullptr)
            continue;
        ++tweens;
        const char* where = script->GetGameObject()->GetName();
        if (!tween->animationCurve) {
            ADD_FAILURE() << where << " has no curve";
            continue;
        }
        for (const float factor : {0.0f, 0.25f, 1.0f})
            EXPECT_EQ(tween->animationCurve.Evaluate(factor), factor) << where;
    }
    return tweens;
}

} // namespace Game
