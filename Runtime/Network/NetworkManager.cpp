#include "Runtime/Network/NetworkManager.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(NetworkManager, NetworkManager::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
