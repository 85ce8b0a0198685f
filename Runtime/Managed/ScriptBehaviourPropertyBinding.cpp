// Runtime/Managed/ScriptBehaviourPropertyBinding.cpp
#include "Runtime/Managed/ScriptBehaviourPropertyBinding.h"

#include "Runtime/ObjectModel/Behaviour.h"

namespace Orvex {
namespace {

// Curves sample near zero, not at it, when they mean "off".
constexpr float kEnabledThreshold = 0.001f;

// The cast is unchecked, so targetObject must point to a live Behaviour whenever a getter or
// setter runs.
Behaviour& Target(const BoundCurve& bind) {
    return *static_cast<Behaviour*>(bind.targetObject);
}

} // namespace

ScriptBehaviourPropertyBinding::~ScriptBehaviourPropertyBinding() = default;

float ScriptBehaviourPropertyBinding::GetFloatValue(const BoundCurve& bind) const {
    return Target(bind).GetEnabled() ? 1.0f : 0.0f;
}

void ScriptBehaviourPropertyBinding::SetFloatValue(const BoundCurve& bind, float value) const {
    // Either sign counts as on: 1 and -0.5 enable the component, while 0.0005 and exactly 0.001
    // disable it because both comparisons are strict.
    Target(bind).SetEnabled(value > kEnabledThreshold || value < -kEnabledThreshold);
}

void ScriptBehaviourPropertyBinding::SetPPtrValue(const BoundCurve&, int32_t) const {}

int32_t ScriptBehaviourPropertyBinding::GetPPtrValue(const BoundCurve&) const {
    return 0;
}

bool ScriptBehaviourPropertyBinding::GenerateBinding(const std::string& attribute, bool pptrCurve,
                                                     GenericBinding&) const {
    // An object reference curve is turned down even for the right attribute name, since the state
    // travels as a float. The output binding is left untouched.
    return attribute == "m_Enabled" && !pptrCurve;
}

int32_t ScriptBehaviourPropertyBinding::BindValue(Object&, const GenericBinding&, BoundCurve&) const {
    return kBindingType;
}

} // namespace Orvex
