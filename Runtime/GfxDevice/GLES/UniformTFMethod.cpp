/*
 * Holds the bone floats in a vector that GetBoneBuffer hands out and BindBones uploads.
 */
#include "Runtime/GfxDevice/GLES/UniformTFMethod.h"

#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

namespace Orvex {

float* UniformTFMethod::GetBoneBuffer(int32_t floatCount) {
    m_Bones.resize(static_cast<size_t>(floatCount), 0.0f);
    return m_Bones.data();
}

void UniformTFMethod::BindBones(int32_t location) {
    GL().uniform4fv(location, static_cast<GLsizei>(m_Bones.size() / 4), m_Bones.data());
}

bool UniformTFMethod::FitsBoneCount(int32_t boneCount) {
    // With 1024 components: 256 vec4, less 10 is 246, over 3 is 82, so 81 bones fit.
    return boneCount < (GetGLESCaps().maxVertexUniformComponents / 4 - 10) / 3;
}

} // namespace Orvex
