// Runtime/GfxDevice/GLES/GLES2StateBlock.h
#pragma once
// Everything the OpenGL ES 2.0 device remembers of the GL state it issued, so that a setter asked
// for what is in force makes no GL call. Invalidate sets each cached value to a marker that matches
// nothing (-1, -1.0 or -1000.0), so the next setter issues its call in full.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GLES/UniformBufferListGLES.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class GpuProgram;
class GpuProgramParameters;
struct BlendState;
struct DepthState;
struct RasterState;
struct StencilState;

struct TextureUnitStateGLES {
    Matrix4x4f texMatrix;
    float texColor[4];
    int32_t texture;
    int32_t colorCombiner;
    int32_t alphaCombiner;
    // 2 is 2D, 4 a cube map.
    int32_t dimension;
    int32_t texGenMode;
    bool matrixIsIdentity;
    bool matrixIsProjective;
    bool texGenUsesPosition;
    bool texGenUsesNormal;

    void Invalidate();
};

struct GLES2StateBlock {
    static constexpr int32_t kTextureUnits = 32;
    static constexpr int32_t kLights = 8;
    // Bits of matrixDirty.
    static constexpr uint32_t kWorldDirty = 1;
    static constexpr uint32_t kViewDirty = 2;
    static constexpr uint32_t kProjectionDirty = 4;
    static constexpr uint32_t kAllMatricesDirty = kWorldDirty | kViewDirty | kProjectionDirty;

    Matrix4x4f worldMatrix;
    Matrix4x4f projectionMatrix;
    Matrix4x4f worldViewMatrix;
    // Projection times world-view, kept with the world-view so that draws of one transform share it.
    Matrix4x4f mvpMatrix;
    uint32_t matrixDirty = kAllMatricesDirty;
    UniformBufferListGLES uniformBuffers;
    TextureUnitStateGLES textureUnits[kTextureUnits];
    int32_t activeTextureUnitCount = 0;
    uint32_t texGenPositionMask = 0;
    uint32_t texGenNormalMask = 0;
    GpuProgram* currentGpuProgram = nullptr;
    const GpuProgramParameters* currentProgramParams = nullptr;
    std::vector<uint8_t> programConstantData;
    int32_t lightTypes[kLights] = {};
    int32_t lightCount = 0;
    // Written by the vertex buffers; 5 is points.
    int32_t primitiveKind = 0;
    float alphaRef = -1.0f;
    int32_t alphaFunc = -1;
    int32_t colorMaterialMode = -1;
    bool lightingOn = false;
    bool specularOn = false;
    bool hasVertexColor = true;
    uint32_t framebuffer = 0;
    uint32_t resolveFramebuffer = 0;
    int32_t blendEnabled = -1;
    int32_t blendSrc = -1;
    int32_t blendDst = -1;
    int32_t blendSrcAlpha = -1;
    int32_t blendDstAlpha = -1;
    int32_t blendOp = -1;
    int32_t blendOpAlpha = -1;
    int32_t cullMode = -1;
    bool frontFaceFlip = false;
    bool userBackfaceFlip = false;
    int32_t transformType = -1;
    int32_t scissorOn = -1;
    float materialAmbient[4];
    float materialDiffuse[4];
    float materialSpecular[4];
    float materialEmission[4];
    float materialShininess = -1.0f;
    float ambientColor[4];
    float polygonOffsetFactor = -1000.0f;
    float polygonOffsetUnits = -1000.0f;
    // Red 8, green 4, blue 2, alpha 1.
    int32_t colorMask = -1;
    float currentColor[4];
    int32_t activeTexture = -1;
    const BlendState* currentBlendState = nullptr;
    const DepthState* currentDepthState = nullptr;
    const StencilState* currentStencilState = nullptr;
    const RasterState* currentRasterState = nullptr;
    int32_t stencilRef = -1;
    // The program cache's program in use.
    int32_t currentProgram = -1;
    // Whether the last BeforeDrawCall had a program in force.
    bool drawHasProgram = true;

    GLES2StateBlock() { Invalidate(); }
    // The markers above; the current blend, stencil and raster objects are kept, and the depth
    // object is the device's to set.
    void Invalidate();
};

} // namespace Orvex
