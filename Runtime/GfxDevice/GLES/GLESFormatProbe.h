// Runtime/GfxDevice/GLES/GLESFormatProbe.h
#pragma once
// A framebuffer, 8 x 8 texture and depth renderbuffer made to ask the driver whether it renders
// into a texture format: the capability set-up probes each render-texture format with it.
#include <cstdint>

namespace Orvex {

class GLESFormatProbe {
public:
    GLESFormatProbe();
    GLESFormatProbe(const GLESFormatProbe&) = delete;
    GLESFormatProbe& operator=(const GLESFormatProbe&) = delete;
    ~GLESFormatProbe();

    // Whether a framebuffer with an 8 x 8 colour texture of the format is complete. The default
    // framebuffer is bound again afterwards.
    bool Probe(uint32_t internalFormat, uint32_t format, uint32_t type);

private:
    uint32_t m_Framebuffer = 0;
    uint32_t m_Texture = 0;
    uint32_t m_DepthRenderbuffer = 0;
};

} // namespace Orvex
