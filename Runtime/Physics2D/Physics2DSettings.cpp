#include "Runtime/Physics2D/Physics2DSettings.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Physics2DSettings, Physics2DSettings::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
