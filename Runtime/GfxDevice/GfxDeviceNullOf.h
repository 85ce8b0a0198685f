// Runtime/GfxDevice/GfxDeviceNullOf.h
#pragma once
#include "Runtime/GfxDevice/GfxThreadableDevice.h"

namespace Orvex {

// Every device operation without graphics: states, matrices, lights, fog and targets are kept as
// the base records them, nothing is drawn, read or made. One set of bodies for the plain and the
// threadable kind of device (GfxDeviceNull, GfxThreadableDeviceNull).
template <class Device>
class GfxDeviceNullOf : public Device {
public:
    void InvalidateState() override {}
    void BeginFrame() override { this->m_InsideFrame = true; }
    void EndFrame() override { this->m_InsideFrame = false; }
    bool IsValidState() override { return true; }
    void PresentFrame() override {}
    bool ShouldPresentAtFrameEnd() const override { return true; }
    void FinishRendering() override {}
    void ReloadResources() override {}

    void Clear(uint32_t, const ColorRGBAf&, float, int32_t) override {}
    const DepthState* CreateDepthState(const DepthState& description) override {
        return this->InternState(description);
    }
    const BlendState* CreateBlendState(const BlendState& description) override {
        return this->InternState(description);
    }
    const StencilState* CreateStencilState(const StencilState& description) override {
        return this->InternState(description);
    }
    const RasterState* CreateRasterState(const RasterState& description) override {
        return this->InternState(description);
    }
    void SetDepthState(const DepthState* state) override { this->StoreDepthState(state); }
    void SetBlendState(const BlendState* state, float) override { this->StoreBlendState(state); }
    void SetStencilState(const StencilState* state, int32_t) override { this->StoreStencilState(state); }
    void SetRasterState(const RasterState* state) override { this->StoreRasterState(state); }
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() const override { return false; }
    void SetUserBackfaceFlip(bool) override {}
    void SetWireframe(bool enable) override { this->StoreWireframe(enable); }
    bool GetWireframe() const override { return this->GetStoredWireframe(); }
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override {
        this->StoreViewport(x, y, width, height);
    }
    void GetViewport(int32_t outRect[4]) const override { this->GetStoredViewport(outRect); }
    void SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) override {
        this->StoreScissorRect(x, y, width, height);
    }
    void DisableScissor() override { this->StoreScissorDisabled(); }
    bool IsScissorEnabled() const override { return this->GetStoredScissorEnabled(); }
    void GetScissorRect(int32_t outRect[4]) const override { this->GetStoredScissorRect(outRect); }

    void DeleteShaderPassProgram(void* passProgram) override { GfxDevice::DestroyPassProgram(passProgram); }
    bool IsShaderActive(int32_t) const override { return false; }

    void SetWorldMatrix(const Matrix4x4f& matrix) override { this->StoreWorldMatrix(matrix); }
    void SetViewMatrix(const Matrix4x4f& matrix) override { this->StoreViewMatrix(matrix); }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override { this->StoreProjectionMatrix(matrix); }
    const Matrix4x4f& GetWorldMatrix() const override { return this->GetStoredWorldMatrix(); }
    const Matrix4x4f& GetViewMatrix() const override { return this->GetStoredViewMatrix(); }
    const Matrix4x4f& GetProjectionMatrix() const override { return this->GetStoredProjectionMatrix(); }
    void GetWorldViewMatrix(Matrix4x4f& out) const override { this->GetStoredWorldViewMatrix(out); }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return this->GetStoredProjectionMatrix(); }
    void SetTransformType(int32_t, bool) override {}
    void SetFixedFunctionLightingFlags(bool, bool, int32_t) override {}
    void SetMaterial(const float[4], const float[4], const float[4], const float[4], float) override {}
    void SetColor(const float[4]) override {}
    void BeforeDrawCall(bool) override {}
    bool IsTexGenEnabled(int32_t) const override { return false; }
    bool IsTextureProjected(int32_t) const override { return false; }
    bool AnyTexGenEnabled() const override { return false; }
    bool AnyTextureProjected() const override { return false; }
    bool CaptureScreenshot(int32_t, int32_t, int32_t, int32_t, uint8_t*) override { return false; }
    bool ReadbackImage(GfxImageTarget&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {
        return false;
    }
    void GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle, int32_t, int32_t, int32_t,
                               int32_t) override {}

    void SetLight(int32_t index, const VertexLightDesc& light) override { this->StoreLight(index, light); }
    void DisableLights(int32_t firstLight) override { this->StoreLightsDisabled(firstLight); }
    void SetAmbient(const float color[4]) override { this->StoreAmbient(color); }
    void EnableFog(const FogParams& fog) override { this->StoreFog(fog); }
    void DisableFog() override { this->StoreFogDisabled(); }

    void ImmediateBegin(GfxPrimitiveType) override {}
    void ImmediateVertex(float, float, float) override {}
    void ImmediateNormal(float, float, float) override {}
    void ImmediateColor(float, float, float, float) override {}
    void ImmediateTexCoordAll(float, float, float) override {}
    void ImmediateTexCoord(int32_t unit, float, float, float) override {
        GfxDevice::AcceptsImmediateTexCoordUnit(unit);
    }
    void ImmediateEnd() override {}

    TextureCombiners* CreateTextureCombiners(int32_t, const ShaderLang::TextureBinding*,
                                             const ShaderLang::PropertySheet*, bool, bool) override {
        return nullptr;
    }
    void DeleteTextureCombiners(TextureCombiners*& combiners) override { combiners = nullptr; }
    void SetTextureCombiners(TextureCombiners*, const ShaderLang::PropertySheet*) override {}
    void SetTexture(int32_t, int32_t, int32_t, TextureID, int32_t, float) override {}
    void SetTextureTransform(int32_t, int32_t, int32_t, bool, const Matrix4x4f&) override {}
    void SetTextureParams(TextureID, int32_t, int32_t, int32_t, int32_t, bool, int32_t) override {}
    void SetTextureName(TextureID, const char*) override {}
    void UploadTexture2D(TextureID, int32_t, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                         uint32_t, int32_t, int32_t, int32_t) override {}
    void UploadTextureSubData2D(TextureID, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                int32_t, int32_t, int32_t) override {}
    void UploadTextureCube(TextureID, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t,
                           int32_t) override {}
    void UploadTexture3D(TextureID, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                         uint32_t) override {}
    void DeleteTexture(TextureID) override {}

    RenderSurfaceHandle CreateRenderColorSurface(TextureID, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                 int32_t, uint32_t) override {
        return nullptr;
    }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                 uint32_t) override {
        return nullptr;
    }
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override {
        this->ForgetSurface(surface);
        surface = nullptr;
    }
    using Device::SetRenderTargets;
    void SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                          int32_t, int32_t) override {
        this->StoreRenderTargets(colorCount, colors, depth);
    }
    void ResolveColorSurface(RenderSurfaceHandle, RenderSurfaceHandle) override {}
    void DiscardContents(RenderSurfaceHandle&) override {}
    RenderSurfaceHandle GetActiveRenderColorSurface(int32_t index = 0) const override {
        return this->GetStoredActiveColorSurface(index);
    }
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override {
        return this->GetStoredActiveDepthSurface();
    }

    VBO* CreateVBO() override { return nullptr; }
    void DeleteVBO(VBO*) override {}
    DynamicVBO* GetDynamicVBO() override { return nullptr; }
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const BoneInfluence*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int32_t, const Matrix4x4f*) override {}
};

} // namespace Orvex
