#include "Runtime/Camera/Flare.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Flare, Flare::kClassID, NamedObject::kClassID)

} // namespace Orvex
