// Runtime/Managed/ScriptBehaviourPropertyBinding.h
#pragma once
// The animation binding of script components: through it the animation system reaches the
// animated fields of scripts.
#include "Runtime/Animation/IAnimationBinding.h"

#include <cstdint>

namespace Orvex {

class ScriptBehaviourPropertyBinding : public IAnimationBinding {
public:
    // The binding index that script components are registered under.
    static constexpr int32_t kBindingIndex = 24;

    ScriptBehaviourPropertyBinding() = default;
    ~ScriptBehaviourPropertyBinding() override;
};

} // namespace Orvex
