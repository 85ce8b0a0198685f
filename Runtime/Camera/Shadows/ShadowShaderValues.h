// Runtime/Camera/Shadows/ShadowShaderValues.h
#pragma once
// The device built-ins and global shader properties through which shadow values reach shaders.
#include <cstdint>

namespace Orvex {

struct Matrix4x4f;

// The device's built-in vector or matrix of that name; nothing for a name that is none.
void SetShadowBuiltinVector(const char* name, float x, float y, float z, float w);
void SetShadowBuiltinMatrix(const char* name, const Matrix4x4f& matrix);
// Takes clip space to texture space: x, y and z halved and moved up by a half.
Matrix4x4f GetShadowTextureSpaceBias();
// Colour, depth and stencil of the active target to white, 1 and 0.
void ClearShadowMapTarget();
// A global shader vector; nothing while the shader language is not running.
void SetShadowGlobalVector(int32_t propertyID, float x, float y, float z, float w);

} // namespace Orvex
