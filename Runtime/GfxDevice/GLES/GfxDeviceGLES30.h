// Runtime/GfxDevice/GLES/GfxDeviceGLES30.h
#pragma once
// The OpenGL ES 3.0 device, which tells the shell when it is destroyed. It keeps no cache of the GL
// state: every state object, scissor, face and texture binding it is given reaches GL at once. It
// runs no programs yet, so immediate geometry, fixed-function stages and vertex buffers are not
// made on it; the fixed-function values are kept in the built-ins only. Its frames advance the
// process's buffer pool (BufferManagerGLES30).
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

namespace Orvex {

class GfxDeviceGLES30 : public GfxDeviceGLES {
public:
    explicit GfxDeviceGLES30(const GLESDeviceContextHooks& hooks);
    ~GfxDeviceGLES30() override;

    // Nothing is cached; only the record that a target was bound since is forgotten.
    void InvalidateState() override { m_TargetBound = false; }
    // Each frame starts on the back buffer cleared to opaque black, depth 1 and stencil 0, over
    // the whole surface whatever the viewport and scissor.
    void BeginFrame() override;
    // Without a target bound since the last reset, the back buffer's depth need not be stored;
    // then the buffer pool's frame advances.
    void EndFrame() override;
    // The pool's buffers die with the context, unlike those their users hold, which are made again.
    void ReloadResources() override;
    using GfxDeviceGLES::SetRenderTargets;
    void SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                          int32_t mipLevel, int32_t cubeFace) override;
    // The emulator's driver gets a spare texture name made after each deletion.
    void DeleteTexture(TextureID texture) override;

    // A one/zero blend for colour and alpha turns blending off; the colour mask is the state's.
    void SetBlendState(const BlendState* state, float alphaReference) override;
    void SetStencilState(const StencilState* state, int32_t stencilReference) override;
    void SetRasterState(const RasterState* state) override;
    void SetUserBackfaceFlip(bool enable) override;
    void SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void DisableScissor() override;

    void SetWorldMatrix(const Matrix4x4f& matrix) override { StoreWorldMatrix(matrix); }
    void SetViewMatrix(const Matrix4x4f& matrix) override { StoreViewMatrix(matrix); }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override { StoreProjectionMatrix(matrix); }
    const Matrix4x4f& GetWorldMatrix() const override { return GetStoredWorldMatrix(); }
    const Matrix4x4f& GetProjectionMatrix() const override { return GetStoredProjectionMatrix(); }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return GetStoredProjectionMatrix(); }
    void GetWorldViewMatrix(Matrix4x4f& out) const override { GetStoredWorldViewMatrix(out); }
    // A mirrored transform swaps the front face.
    void SetTransformType(int32_t scaleKind, bool mirrored) override;

    // No fixed-function programs run here: lighting flags, material and colour have no effect.
    void SetFixedFunctionLightingFlags(bool, bool, int32_t) override {}
    void SetMaterial(const float[4], const float[4], const float[4], const float[4], float) override {}
    void SetColor(const float[4]) override {}
    // Lights of the caps' count at most.
    void DisableLights(int32_t firstLight) override;
    void SetLight(int32_t index, const VertexLightDesc& light) override { StoreLight(index, light); }
    void SetAmbient(const float color[4]) override { StoreAmbient(color); }

    // Binds the id's GL texture (2D, 3D or cube) on the unit, which stays active; an unknown id or
    // dimension 1 leaves the unit as it was, a unit of 32 or more is refused, logged.
    void SetTexture(int32_t shaderStage, int32_t unit, int32_t samplerUnit, TextureID texture,
                    int32_t dimension, float mipBias) override;
    // Texture matrices and generation are read by fixed-function programs only.
    void SetTextureTransform(int32_t, int32_t, int32_t, bool, const Matrix4x4f&) override {}
    bool IsTexGenEnabled(int32_t) const override { return false; }
    bool IsTextureProjected(int32_t) const override { return false; }
    bool AnyTexGenEnabled() const override { return false; }
    bool AnyTextureProjected() const override { return false; }
    // No stages can be expressed without fixed-function programs: combiners are never made.
    TextureCombiners* CreateTextureCombiners(int32_t, const ShaderLang::TextureBinding*,
                                             const ShaderLang::PropertySheet*, bool, bool) override {
        return nullptr;
    }
    void DeleteTextureCombiners(TextureCombiners*& combiners) override { combiners = nullptr; }
    void SetTextureCombiners(TextureCombiners*, const ShaderLang::PropertySheet*) override {}
    void SetTextureCombinersThreadable(TextureCombiners*, const GfxTextureBinding*,
                                       const ColorRGBAf*) override {}

    // No program is ever current, and none is made for a fog mode.
    void SetShadersThreadable(const void*, GpuProgram* const[kShaderStageCount],
                              const GpuProgramParameters* const[kShaderStageCount],
                              const uint8_t* const[kShaderStageCount]) override {}
    std::unique_ptr<GpuProgram> CreateGpuProgramThreadable(void*, int32_t) override { return nullptr; }
    bool IsShaderActive(int32_t) const override { return false; }
    void BeforeDrawCall(bool) override {}

    // Immediate geometry is not drawn here; coordinate units are still checked.
    void ImmediateBegin(GfxPrimitiveType) override {}
    void ImmediateVertex(float, float, float) override {}
    void ImmediateNormal(float, float, float) override {}
    void ImmediateColor(float, float, float, float) override {}
    void ImmediateTexCoordAll(float, float, float) override {}
    void ImmediateTexCoord(int32_t unit, float, float, float) override { AcceptsImmediateTexCoordUnit(unit); }
    void ImmediateEnd() override {}

    // No buffers are made: batches and meshes that need them are skipped by their callers.
    VBO* CreateVBO() override { return nullptr; }
    void DeleteVBO(VBO*) override {}
    DynamicVBO* GetDynamicVBO() override { return nullptr; }
    // Targets are bound at once, so contents are never discarded on leaving.
    void DiscardContents(RenderSurfaceHandle&) override {}

private:
    bool m_TargetBound = false;
    bool m_Mirrored = false;
    bool m_UserBackfaceFlip = false;
};

} // namespace Orvex
