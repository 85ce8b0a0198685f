// Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace Orvex {

class GfxDevice;
class VBO;

// GL objects and read-backs for the tests of areas above the back end, which do not call GL
// themselves. Everything works on the calling thread's current context.
using GLESTestPixel = std::array<uint8_t, 4>;
inline constexpr GLESTestPixel kOpaqueBlack = {0, 0, 0, 255};

// The RGBA bytes of one pixel of the bound framebuffer.
GLESTestPixel ReadFramebufferPixel(int x, int y);
// A texel of a level of a 2D texture as the GPU holds it, read through a framebuffer of its own;
// the default framebuffer is bound after.
GLESTestPixel ReadTexturePixel(unsigned texture, int x, int y, int level = 0);

// A display's buffers as the shell makes them: an RGBA8 screen renderbuffer in its framebuffer.
struct GLESTestScreenBuffers {
    unsigned renderbuffer = 0;
    unsigned framebuffer = 0;
};
// Leaves the default framebuffer bound.
GLESTestScreenBuffers CreateScreenBuffers(int width, int height);

enum class GLESTestFilter { kNearest, kLinear };
// An RGBA texture clamped to its edges, left bound; texels (null for none) are rows of RGBA bytes
// from the bottom up. Linear filtering is the shell's render target's; nearest makes scaled reads
// exact.
unsigned CreateTestTexture(int width, int height, const GLESTestPixel* texels, GLESTestFilter filter);

// The driver's own decoding of compressed blocks (ETC2 RGB, RGBA1 and RGBA8 by their texture format
// codes): uploaded as a compressed texture, each texel fetched unfiltered into an RGBA8 target of
// the image's size, read back row 0 first. Needs an ES 3 context; empty for another format.
std::vector<uint8_t> ReadCompressedTexels(int32_t textureFormat, int width, int height,
                                          const std::vector<uint8_t>& blocks);

// A vertex buffer of the device holding vertices of a position and a normal, three floats each, in
// one stream; no indices.
VBO* CreatePositionNormalMesh(GfxDevice& device, const float* vertices, uint32_t vertexCount);

unsigned GetBoundFramebuffer();
// GL's oldest unread error, 0 when there is none.
unsigned GetGLError();

} // namespace Orvex
