#include "Runtime/Shaders/Shader.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Shader, Shader::kClassID, TextAsset::kClassID)

} // namespace Orvex
