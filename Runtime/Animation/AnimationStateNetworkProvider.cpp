// Runtime/Animation/AnimationStateNetworkProvider.cpp
#include "Runtime/Animation/AnimationStateNetworkProvider.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// Copies the enabled flag, weight and time of an animation component's states into flat records
// and back. Records carry no name and are matched to states by index, so both sides need the same
// states in the same order. One provider instance is installed behind the module interface and
// lives until the cleanup.
AnimationStateNetworkProvider* g_Provider = nullptr;

// At most the states there are.
size_t RecordCount(Animation& animation, int32_t count) {
    // The sign is tested before the cast: -1 as size_t would be huge and select every state. A
    // count of 10 with 4 states gives 4.
    return count <= 0 ? 0 : std::min(static_cast<size_t>(count), animation.GetStateCount());
}

} // namespace

Animation* AnimationStateNetworkProvider::AsAnimation(Object& object) {
    return object.GetClassID() == Animation::kClassID ? static_cast<Animation*>(&object) : nullptr;
}

int32_t AnimationStateNetworkProvider::GetStateCount(Object& object) {
    Animation* animation = AsAnimation(object);
    return animation != nullptr ? static_cast<int32_t>(animation->GetStateCount()) : 0;
}

void AnimationStateNetworkProvider::Serialize(Object& object, AnimationStateNetworkRecord* records, int32_t count) {
    Animation* animation = AsAnimation(object);
    if (animation == nullptr || records == nullptr)
        return;
    for (size_t i = 0; i < RecordCount(*animation, count); ++i) {
        const AnimationState& state = *animation->GetStateAtIndex(i);
        records[i].enabled = state.IsEnabled() ? 1 : 0;
        records[i].weight = state.GetWeight();
        // The state keeps its time as a double, so a long-running time loses precision here.
        records[i].time = static_cast<float>(state.GetTime());
    }
}

void AnimationStateNetworkProvider::Deserialize(Object& object, const AnimationStateNetworkRecord* records,
                                                int32_t count) {
    Animation* animation = AsAnimation(object);
    if (animation == nullptr || records == nullptr)
        return;
    for (size_t i = 0; i < RecordCount(*animation, count); ++i) {
        const AnimationStateNetworkRecord& record = records[i];
        // Skipping keeps the index moving, so later records still reach their own states.
        if (!std::isfinite(record.weight) || !std::isfinite(record.time))
            continue;
        AnimationState& state = *animation->GetStateAtIndex(i);
        state.SetEnabled(record.enabled != 0);
        state.SetWeightKeepingFade(record.weight);
        state.SetTime(record.time);
    }
}

void InitializeAnimationStateNetworkProvider() {
    if (g_Provider != nullptr)
        return;
    g_Provider = new AnimationStateNetworkProvider();
    SetIAnimationStateNetworkProvider(g_Provider);
}

void CleanupAnimationStateNetworkProvider() {
    // Uninstalled before the delete, so the interface never holds a freed provider.
    SetIAnimationStateNetworkProvider(nullptr);
    delete g_Provider;
    g_Provider = nullptr;
}

} // namespace Orvex
