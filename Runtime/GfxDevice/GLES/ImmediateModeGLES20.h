// Runtime/GfxDevice/GLES/ImmediateModeGLES20.h
#pragma once
// The OpenGL ES 2.0 device's immediate mode: 124-byte vertices (eight coordinate units) written
// into the dynamic buffer's temporary storage, quads through one static index buffer of 1,024.
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES.h"

namespace Orvex {

class ImmediateModeGLES20 : public ImmediateModeGLES {
public:
    static constexpr uint32_t kQuadIndexBufferQuads = 1024;

    explicit ImmediateModeGLES20(GfxDeviceGLES& device);
    ~ImmediateModeGLES20() override;

    void ForgetContextObjects() override;

private:
    const uint8_t* PlaceVertices(const uint8_t* vertices, uint32_t bytes) override;
    void BindQuadIndices() override;
    void AfterDraw(bool) override {}
    void DeleteQuadIndices() override;

    std::vector<uint16_t> m_QuadIndices;
    uint32_t m_QuadIndexBuffer = 0;
};

} // namespace Orvex
