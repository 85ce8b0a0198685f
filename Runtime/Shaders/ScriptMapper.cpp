#include "Runtime/Shaders/ScriptMapper.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(ScriptMapper, ScriptMapper::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
