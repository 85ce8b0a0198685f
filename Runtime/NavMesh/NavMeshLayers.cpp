#include "Runtime/NavMesh/NavMeshLayers.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(NavMeshLayers, NavMeshLayers::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
