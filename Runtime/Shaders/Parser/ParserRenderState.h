// Runtime/Shaders/Parser/ParserRenderState.h
#pragma once
// The render state a shader text sets for its passes. Every scope of the parse holds one copy,
// so a value set in a Shader, Category or SubShader scope reaches every pass below it. Codes are
// the scanner's: compare functions, cull modes, blend factors and operations, stencil operations.
#include "Runtime/Shaders/Parser/ParserChannelBindings.h"
#include "Runtime/Shaders/ShaderValues.h"

#include <cstdint>

namespace ShaderLang {

struct ParserRenderState {
    FloatVal zTest, zWrite, alphaTestFunction, alphaTestReference, shininess, cull;
    FloatVal offsetFactor, offsetUnits;
    bool lighting = false;
    FloatVal alphaToMask;
    FloatVal blendSrc, blendDst, blendSrcAlpha, blendDstAlpha, blendOp, blendOpAlpha;
    FloatVal colorMask;
    VectorVal color, materialDiffuse, materialAmbient, materialSpecular, materialEmission;
    bool separateSpecular = false;
    FloatVal stencilPass, stencilFail, stencilZFail, stencilComp;
    FloatVal stencilPassFront, stencilFailFront, stencilZFailFront, stencilCompFront;
    FloatVal stencilPassBack, stencilFailBack, stencilZFailBack, stencilCompBack;
    FloatVal stencilReadMask, stencilWriteMask, stencilRef;
    FloatVal fogStart, fogEnd, fogDensity;
    VectorVal fogColor;
    int32_t fogMode = -1;
    int32_t gpuProgramId = -1;
    int32_t colorMaterial = 0;
    ParserChannelBindings channelBindings;

    // The state of a pass that sets nothing: depth test lequal and write on, cull back, blend one
    // zero, all colour channels, stencil always with full masks, fog read from the global fog
    // properties.
    void SetDefaults();
    // Exactly the fields each block writes, for copying a closed block back into its scope.
    void CopyMaterialFrom(const ParserRenderState& other);
    void CopyFogFrom(const ParserRenderState& other);
    void CopyStencilFrom(const ParserRenderState& other);
};

} // namespace ShaderLang
