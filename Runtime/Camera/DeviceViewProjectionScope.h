// Runtime/Camera/DeviceViewProjectionScope.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"

namespace Orvex {

class GfxDevice;

// Saves the device's view and projection matrices and puts them back, with the camera clip planes,
// when the scope ends; the world matrix is left as the scope's body set it.
class DeviceViewProjectionScope {
public:
    explicit DeviceViewProjectionScope(GfxDevice& device);
    ~DeviceViewProjectionScope();
    DeviceViewProjectionScope(const DeviceViewProjectionScope&) = delete;
    DeviceViewProjectionScope& operator=(const DeviceViewProjectionScope&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};

} // namespace Orvex
