#include "Runtime/Dynamics/PhysicsManager.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(PhysicsManager, PhysicsManager::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
