/*
 * Registers the halo layer's class with Behaviour as its base.
 */
#include "Runtime/Camera/HaloLayer.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(HaloLayer, HaloLayer::kClassID, Behaviour::kClassID)

} // namespace Orvex
