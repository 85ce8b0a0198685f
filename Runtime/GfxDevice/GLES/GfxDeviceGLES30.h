// Runtime/GfxDevice/GLES/GfxDeviceGLES30.h
#pragma once
// The OpenGL ES 3.0 device, which tells the shell when it is destroyed.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

namespace Orvex {

class GfxDeviceGLES30 : public GfxDeviceGLES {
public:
    explicit GfxDeviceGLES30(const GLESDeviceContextHooks& hooks) : GfxDeviceGLES(Level::ES30, hooks) {}
    ~GfxDeviceGLES30() override {
        if (GetHooks().deviceDestroyed != nullptr)
            GetHooks().deviceDestroyed(kGLESDeviceKind30);
    }
};

} // namespace Orvex
