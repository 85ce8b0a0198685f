// Runtime/Managed/ScriptBehaviourPropertyBinding.cpp
#include "Runtime/Managed/ScriptBehaviourPropertyBinding.h"

namespace Orvex {

ScriptBehaviourPropertyBinding::~ScriptBehaviourPropertyBinding() = default;

} // namespace Orvex
