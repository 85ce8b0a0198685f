/*
 * Copies the three device matrices on construction and writes them back on destruction, early
 * returns included.
 */
#include "Runtime/Camera/DeviceMatricesScope.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace Orvex {

DeviceMatricesScope::DeviceMatricesScope(GfxDevice& device)
    : m_Device(device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
      m_Projection(device.GetProjectionMatrix()) {}

DeviceMatricesScope::~DeviceMatricesScope() {
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
    // Comes last because the planes are derived from the matrices just restored.
    SetCameraWorldClipPlanes(m_Device);
}

} // namespace Orvex
