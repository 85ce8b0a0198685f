// Runtime/Core/Utilities/IAnimationStateNetworkProvider.h
#pragma once
// How a network view reads and writes the play state of a legacy animation component's states:
// the animation module installs the one implementation at its start-up.
#include <cstdint>

namespace Orvex {

class Object;

struct AnimationStateNetworkRecord {
    uint8_t enabled = 0;
    float weight = 0.0f;
    float time = 0.0f;
};

class IAnimationStateNetworkProvider {
public:
    virtual ~IAnimationStateNetworkProvider() = default;
    // The animation is a legacy animation component; anything else has no states.
    virtual int32_t GetStateCount(Object& animation) = 0;
    // Records 0 to count - 1 from the first states.
    virtual void Serialize(Object& animation, AnimationStateNetworkRecord* records, int32_t count) = 0;
    virtual void Deserialize(Object& animation, const AnimationStateNetworkRecord* records, int32_t count) = 0;
};

} // namespace Orvex
