#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESEnums.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kTextureUnits = 32;

// 2 is 2D, 3 a volume and 4 a cube map; 0 for every other dimension.
GLenum BindTargetOf(int32_t dimension) {
    switch (dimension) {
    case 2:
        return GL_TEXTURE_2D;
    case 3:
        return GL_TEXTURE_3D;
    case 4:
        return GL_TEXTURE_CUBE_MAP;
    default:
        return 0;
    }
}

} // namespace

GfxDeviceGLES30::GfxDeviceGLES30(const GLESDeviceContextHooks& hooks) : GfxDeviceGLES(Level::ES30, hooks) {
    PrintfConsole("Creating OpenGL ES 3.0 graphics device\n");
    InvalidateState();
}

GfxDeviceGLES30::~GfxDeviceGLES30() {
    if (GetHooks().deviceDestroyed != nullptr)
        GetHooks().deviceDestroyed(kGLESDeviceKind30);
}

void GfxDeviceGLES30::BeginFrame() {
    GfxDeviceGLES::BeginFrame();
    const RenderSurfaceHandle color = GetBackBufferColorSurface();
    const RenderSurfaceHandle depth = GetBackBufferDepthSurface();
    if (!m_TargetBound || GetActiveRenderColorSurface(0) != color || GetActiveRenderDepthSurface() != depth) {
        int32_t viewport[4];
        GetViewport(viewport);
        SetRenderTargets(1, &color, depth, 0, -1);
        SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    const bool scissor = IsScissorEnabled();
    if (scissor)
        GL().disable(GL_SCISSOR_TEST);
    constexpr GLsizei kWholeSurface = 4096;
    GL().viewport(0, 0, kWholeSurface, kWholeSurface);
    GfxDeviceGLES::Clear(kClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    int32_t viewport[4];
    GetViewport(viewport);
    GL().viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor)
        GL().enable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES30::EndFrame() {
    if (!m_TargetBound) {
        // The default framebuffer names its depth by buffer, a framebuffer object by attachment.
        GLint framebuffer = 0;
        GL().getIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        const GLenum attachment = framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        GL().invalidateFramebuffer(GL_FRAMEBUFFER, 1, &attachment);
    }
    BufferManagerGLES30::Get().AdvanceFrame();
    GfxDeviceGLES::EndFrame();
}

void GfxDeviceGLES30::ReloadResources() {
    BufferManagerGLES30::Get().InvalidateAll();
    GfxDeviceGLES::ReloadResources();
    ClearFramebufferCache();
}

void GfxDeviceGLES30::SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors,
                                       RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace) {
    GfxDeviceGLES::SetRenderTargets(colorCount, colors, depth, mipLevel, cubeFace);
    m_TargetBound = true;
}

void GfxDeviceGLES30::DeleteTexture(TextureID texture) {
    const bool known = GetNativeTexture(texture) != 0;
    GfxDeviceGLES::DeleteTexture(texture);
    if (known && GetGLESCaps().isMaliEmulator) {
        GLuint spare = 0;
        GL().genTextures(1, &spare);
    }
}

void GfxDeviceGLES30::SetBlendState(const BlendState* state, float alphaReference) {
    StoreBlendState(state);
    if (state == nullptr)
        return;
    const int32_t mask = state->writeMask;
    GL().colorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
    const GLenum factors[4] = {
        ToGLBlendSourceFactor(state->srcColor), ToGLBlendDestinationFactor(state->dstColor),
        ToGLBlendSourceFactor(state->srcAlpha), ToGLBlendDestinationFactor(state->dstAlpha)};
    if (factors[0] == GL_ONE && factors[1] == GL_ZERO && factors[2] == GL_ONE && factors[3] == GL_ZERO) {
        GL().disable(GL_BLEND);
    } else {
        GL().blendFuncSeparate(factors[0], factors[1], factors[2], factors[3]);
        GL().blendEquationSeparate(ToGLBlendOperation(state->colorOp), ToGLBlendOperation(state->alphaOp));
        GL().enable(GL_BLEND);
    }
    if (!GetGLESCaps().hasAlphaTestQCOM)
        return;
    if (state->alphaTest == kFuncDisabled) {
        GL().disable(kGLAlphaTestQCOM);
    } else {
        GL().ext.alphaFunc(ToGLCompareFunction(state->alphaTest), alphaReference);
        GL().enable(kGLAlphaTestQCOM);
    }
}

void GfxDeviceGLES30::SetStencilState(const StencilState* state, int32_t stencilReference) {
    StoreStencilState(state);
    if (state != nullptr)
        ApplyStencilToGL(*state, stencilReference);
}

void GfxDeviceGLES30::SetRasterState(const RasterState* state) {
    StoreRasterState(state);
    if (state == nullptr)
        return;
    ApplyCullModeToGL(state->cullMode);
    ApplyDepthBiasToGL(state->slopeScaledDepthBias, state->depthBias);
}

void GfxDeviceGLES30::SetUserBackfaceFlip(bool enable) {
    m_UserBackfaceFlip = enable;
    ApplyFrontFaceToGL(m_Mirrored, m_UserBackfaceFlip);
}

void GfxDeviceGLES30::SetTransformType(int32_t, bool mirrored) {
    m_Mirrored = mirrored;
    ApplyFrontFaceToGL(m_Mirrored, m_UserBackfaceFlip);
}

void GfxDeviceGLES30::SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    StoreScissorRect(x, y, width, height);
    GL().enable(GL_SCISSOR_TEST);
    GL().scissor(x, y, width, height);
}

void GfxDeviceGLES30::DisableScissor() {
    StoreScissorDisabled();
    GL().disable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES30::DisableLights(int32_t firstLight) {
    StoreLightsDisabled(std::clamp(firstLight, 0, GetGfxDeviceCaps().maxLights));
}

void GfxDeviceGLES30::SetTexture(int32_t, int32_t unit, int32_t, TextureID texture, int32_t dimension,
                                 float) {
    if (unit < 0 || unit >= kTextureUnits) {
        ReportErrorFormat(0, "Texture unit %d is out of range", unit);
        return;
    }
    const GLuint name = GetNativeTexture(texture);
    const GLenum target = BindTargetOf(dimension);
    if (name == 0 || target == 0)
        return;
    GL().activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    GL().bindTexture(target, name);
}

} // namespace Orvex
