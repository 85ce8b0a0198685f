#include "Runtime/Audio/AudioManager.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioManager, AudioManager::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
