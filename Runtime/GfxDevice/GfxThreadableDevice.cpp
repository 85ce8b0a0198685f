#include "Runtime/GfxDevice/GfxThreadableDevice.h"

#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

void GfxThreadableDevice::SetShadersMainThread(void* const[kShaderStageCount],
                                               const ShaderLang::PropertySheet*) {
    ReportError(0, "Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

} // namespace Orvex
