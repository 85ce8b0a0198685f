// Runtime/Graphics/RenderTextureCameraServices.h
#pragma once
#include <cstdint>

namespace Orvex {

// What the pool of temporary render textures reads of the cameras above it: the size of the camera
// being rendered. The cameras install their own; this default has no camera.
class RenderTextureCameraServices {
public:
    virtual ~RenderTextureCameraServices() = default;
    // The current camera's pixel rectangle, rounded to whole pixels; false without a camera.
    virtual bool GetCurrentCameraPixelSize(int32_t& /*width*/, int32_t& /*height*/) { return false; }
};

} // namespace Orvex
