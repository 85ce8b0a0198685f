/*
 * Holds copies of the device's view and projection from construction until the destructor writes
 * them back.
 */
#include "Runtime/Camera/DeviceViewProjectionScope.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace Orvex {

DeviceViewProjectionScope::DeviceViewProjectionScope(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_Projection(device.GetProjectionMatrix()) {}

DeviceViewProjectionScope::~DeviceViewProjectionScope() {
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    // Runs after both setters so that the planes match the restored matrices.
    SetCameraWorldClipPlanes(m_Device);
}

} // namespace Orvex
