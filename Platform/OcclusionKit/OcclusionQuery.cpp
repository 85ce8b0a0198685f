#include "Platform/OcclusionKit/OcclusionQuery.h"

namespace Orvex {

// Out of line, so the class's virtual table is emitted here once.
OcclusionQuery::~OcclusionQuery() = default;

} // namespace Orvex
