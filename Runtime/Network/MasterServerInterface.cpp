#include "Runtime/Network/MasterServerInterface.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(MasterServerInterface, MasterServerInterface::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
