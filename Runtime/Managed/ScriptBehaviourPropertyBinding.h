// Runtime/Managed/ScriptBehaviourPropertyBinding.h
#pragma once
// The animation binding of script components: it binds the one attribute "m_Enabled" and maps the
// curve's float to the component's enabled state.
#include "Runtime/Animation/IAnimationBinding.h"

#include <cstdint>

namespace Orvex {

class ScriptBehaviourPropertyBinding : public IAnimationBinding {
public:
    // The binding index that script components are registered under.
    static constexpr int32_t kBindingIndex = 24;
    static constexpr int32_t kBindingType = 100001;

    ScriptBehaviourPropertyBinding() = default;
    ~ScriptBehaviourPropertyBinding() override;

    float GetFloatValue(const BoundCurve& bind) const override;
    void SetFloatValue(const BoundCurve& bind, float value) const override;
    void SetPPtrValue(const BoundCurve& bind, int32_t instanceID) const override;
    int32_t GetPPtrValue(const BoundCurve& bind) const override;
    bool GenerateBinding(const std::string& attribute, bool pptrCurve, GenericBinding& outBinding) const override;
    int32_t BindValue(Object& target, const GenericBinding& binding, BoundCurve& outBound) const override;
};

} // namespace Orvex
