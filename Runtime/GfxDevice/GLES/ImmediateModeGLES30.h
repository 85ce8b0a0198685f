// Runtime/GfxDevice/GLES/ImmediateModeGLES30.h
#pragma once
// The OpenGL ES 3.0 device's immediate mode: 412-byte vertices (32 coordinate units). Batches below
// 2 KB are drawn from memory, larger ones from a pooled buffer recycled two frames later; quads use
// a pooled index buffer of 512 quads, made once per state reset.
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES.h"

namespace Orvex {

class DataBufferGLES30;

class ImmediateModeGLES30 : public ImmediateModeGLES {
public:
    static constexpr uint32_t kPooledVertexBytes = 2048;
    static constexpr uint32_t kQuadIndexBufferQuads = 512;

    explicit ImmediateModeGLES30(GfxDeviceGLES& device);
    ~ImmediateModeGLES30() override;

    void ForgetContextObjects() override;

private:
    const uint8_t* PlaceVertices(const uint8_t* vertices, uint32_t bytes) override;
    void BindQuadIndices() override;
    void AfterDraw(bool quads) override;
    void DeleteQuadIndices() override;

    DataBufferGLES30* m_VertexBuffer = nullptr;
    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
};

} // namespace Orvex
