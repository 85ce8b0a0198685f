/*
 * Registers the component's class with Behaviour as its base.
 */
#include "Runtime/Camera/LightProbeGroup.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(LightProbeGroup, LightProbeGroup::kClassID, Behaviour::kClassID)

} // namespace Orvex
