// Runtime/Animation/AnimationStateNetworkProvider.h
#pragma once
// The network views' access to the enabled flag, weight and time of legacy animation states.
#include "Runtime/Core/Utilities/IAnimationStateNetworkProvider.h"

namespace Orvex {

class Animation;

class AnimationStateNetworkProvider final : public IAnimationStateNetworkProvider {
public:
    int32_t GetStateCount(Object& animation) override;
    void Serialize(Object& animation, AnimationStateNetworkRecord* records, int32_t count) override;
    // A record whose weight or time is not finite came from a faulty peer and is ignored.
    void Deserialize(Object& animation, const AnimationStateNetworkRecord* records, int32_t count) override;

private:
    // Null for anything but an animation component.
    static Animation* AsAnimation(Object& object);
};

// Creates and installs the provider; the cleanup uninstalls and frees it.
void InitializeAnimationStateNetworkProvider();
void CleanupAnimationStateNetworkProvider();

} // namespace Orvex
