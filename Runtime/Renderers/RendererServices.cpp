#include "Runtime/Renderers/RendererServices.h"

namespace Orvex {

// Out of line, so the class's virtual table is emitted here once.
RendererServices::~RendererServices() = default;

} // namespace Orvex
