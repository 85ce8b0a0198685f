/*
 * Resets the cached GL state so that the next setters issue their calls instead of trusting old
 * values. The block's constructor runs the same reset, which gives the colour arrays their first
 * values. The block's Invalidate passes the reset on to the texture units. Framebuffer names, the
 * primitive kind and the uniform buffer lists keep their values.
 */
#include "Runtime/GfxDevice/GLES/GLES2StateBlock.h"

#include "Runtime/GfxDevice/GLES/GLESProgramCache.h"

#include <algorithm>
#include <iterator>

namespace Orvex {

namespace {

void SetUnknown(float (&values)[4]) {
    std::fill(std::begin(values), std::end(values), -1.0f);
}

} // namespace

void TextureUnitStateGLES::Invalidate() {
    texMatrix.SetIdentity();
    SetUnknown(texColor);
    texture = -1;
    colorCombiner = -1;
    alphaCombiner = -1;
    dimension = 0;
    texGenMode = -1;
    matrixIsIdentity = true;
    matrixIsProjective = false;
    texGenUsesPosition = false;
    texGenUsesNormal = false;
}

void GLES2StateBlock::Invalidate() {
    worldMatrix.SetIdentity();
    // Only the world matrix is reset; the dirty bits mark the projection and the products derived
    // from it as stale.
    matrixDirty = kAllMatricesDirty;
    for (TextureUnitStateGLES& unit : textureUnits)
        unit.Invalidate();
    activeTextureUnitCount = 0;
    texGenPositionMask = 0;
    texGenNormalMask = 0;
    currentGpuProgram = nullptr;
    currentProgramParams = nullptr;
    programConstantData.clear();
    std::fill(std::begin(lightTypes), std::end(lightTypes), 1);
    lightCount = 0;
    alphaRef = -1.0f;
    alphaFunc = -1;
    colorMaterialMode = -1;
    lightingOn = false;
    specularOn = false;
    hasVertexColor = true;
    blendEnabled = blendSrc = blendDst = blendSrcAlpha = blendDstAlpha = blendOp = blendOpAlpha = -1;
    cullMode = -1;
    frontFaceFlip = false;
    userBackfaceFlip = false;
    transformType = -1;
    scissorOn = -1;
    SetUnknown(materialAmbient);
    SetUnknown(materialDiffuse);
    SetUnknown(materialSpecular);
    SetUnknown(materialEmission);
    materialShininess = -1.0f;
    SetUnknown(ambientColor);
    // An offset of -1 is one a caller may really ask for, so the marker lies further out.
    polygonOffsetFactor = -1000.0f;
    polygonOffsetUnits = -1000.0f;
    colorMask = -1;
    SetUnknown(currentColor);
    activeTexture = -1;
    stencilRef = -1;
    currentProgram = kUnknownGLProgram;
}

} // namespace Orvex
