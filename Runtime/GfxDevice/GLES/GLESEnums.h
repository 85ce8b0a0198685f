// Runtime/GfxDevice/GLES/GLESEnums.h
#pragma once
// Engine enumerations as both OpenGL ES devices hand them to GL. A value outside a table is the
// caller's fault; it is logged once per table and answers the table's neutral entry, so a bad
// description never reads past a table.
#include <cstdint>

namespace Orvex {

// GL_ALPHA_TEST of the QCOM extension, which the ES headers do not name.
constexpr uint32_t kGLAlphaTestQCOM = 0x0BC0;

// Compare function 0 is "disabled", which GL expresses as GL_ALWAYS.
uint32_t ToGLCompareFunction(int32_t function);
uint32_t ToGLStencilOperation(int32_t operation);
// Out of range, a source factor answers GL_ONE and a destination factor GL_ZERO.
uint32_t ToGLBlendSourceFactor(int32_t factor);
uint32_t ToGLBlendDestinationFactor(int32_t factor);
uint32_t ToGLBlendOperation(int32_t operation);

// 2 (2D) and 4 (cube) have targets; 0 and 5 answer 0, 1 and 3 (3D) and others -1.
int32_t ToGLTextureTarget(int32_t dimension);
uint32_t ToGLMinFilter(int32_t filterMode, bool hasMipMaps);
// 0 repeat, 1 clamp to the edge.
uint32_t ToGLWrapMode(int32_t wrapMode);
// The attribute location of an engine vertex channel (12 channels); -1 for the fourth channel,
// which has none, and for values outside.
int32_t ToGLAttributeLocation(int32_t channel);

} // namespace Orvex
