#include "Platform/OcclusionKit/OcclusionTome.h"

namespace Orvex {

// Out of line, so the class's virtual table is emitted here once.
OcclusionTome::~OcclusionTome() = default;

} // namespace Orvex
