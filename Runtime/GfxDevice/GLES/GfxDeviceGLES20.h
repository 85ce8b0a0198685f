// Runtime/GfxDevice/GLES/GfxDeviceGLES20.h
#pragma once
// The OpenGL ES 2.0 device: the shell's API 1 or 2.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

namespace Orvex {

class GfxDeviceGLES20 : public GfxDeviceGLES {
public:
    explicit GfxDeviceGLES20(const GLESDeviceContextHooks& hooks) : GfxDeviceGLES(Level::ES20, hooks) {}
};

} // namespace Orvex
