// Runtime/Platform/Tests/DriverBufferDevice.h
#pragma once
#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"

namespace Orvex {

// A recording device of the given kind whose dynamic buffer is the OpenGL ES 2.0 driver's, so
// that what renderers write into it is really drawn.
template <class RecordingDevice>
class DriverBufferDevice : public RecordingDevice {
public:
    DynamicVBO* GetDynamicVBO() override { return &m_Driver; }

private:
    DynamicGLES2VBO m_Driver{*this};
};

} // namespace Orvex
