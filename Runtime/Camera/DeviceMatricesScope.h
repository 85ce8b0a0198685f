// Runtime/Camera/DeviceMatricesScope.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"

namespace Orvex {

class GfxDevice;

// Saves the device's world, view and projection matrices and puts them back, with the camera clip
// planes that follow from them, when the scope ends.
class DeviceMatricesScope {
public:
    explicit DeviceMatricesScope(GfxDevice& device);
    ~DeviceMatricesScope();
    DeviceMatricesScope(const DeviceMatricesScope&) = delete;
    DeviceMatricesScope& operator=(const DeviceMatricesScope&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};

} // namespace Orvex
