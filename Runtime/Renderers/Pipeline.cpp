/*
 * Registers the Pipeline component class as a child of Component.
 */
#include "Runtime/Renderers/Pipeline.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Pipeline, Pipeline::kClassID, Component::kClassID)

} // namespace Orvex
