// Runtime/Renderers/Benchmarks/QuietDevice.h
#pragma once
// A device for the renderers' benchmarks whose buffers live in CPU memory and whose draws do
// nothing, so that figures are the CPU cost of what the renderers submit.
#include "Runtime/GfxDevice/GfxThreadableDeviceNull.h"
#include "Runtime/GfxDevice/Tests/RecordingDynamicVBO.h"
#include "Runtime/GfxDevice/Tests/RecordingVBO.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <string>

namespace Orvex {

class QuietDevice : public GfxThreadableDeviceNull {
public:
    QuietDevice() {
        m_Renderer = 16;
        InitCommonState();
    }
    VBO* CreateVBO() override { return new RecordingVBO(); }
    void DeleteVBO(VBO* buffer) override { delete buffer; }
    DynamicVBO* GetDynamicVBO() override { return &m_DynamicVBO; }

private:
    RecordingDynamicVBO m_DynamicVBO;
};

template <class T>
T& AddComponent(GameObject& gameObject) {
    std::string error;
    return *static_cast<T*>(gameObject.ProduceAndAttachComponent(T::kClassID, error));
}

} // namespace Orvex
