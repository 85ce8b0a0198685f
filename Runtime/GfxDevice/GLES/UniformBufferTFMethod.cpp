/*
 * Passes bone matrices to the skinning program through a pooled uniform buffer. GetBoneBuffer
 * acquires the buffer, CommitBones completes it, and UnbindBones releases it after the draw, so
 * each acquired buffer serves one pass.
 */
#include "Runtime/GfxDevice/GLES/UniformBufferTFMethod.h"

#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <GLES3/gl3.h>

#include <vector>

namespace Orvex {

namespace {

// Three rows of four floats, 4 bytes each.
constexpr int32_t kBytesPerBone = 48;

} // namespace

UniformBufferTFMethod::~UniformBufferTFMethod() {
    ReleasePooledBuffer(m_Buffer);
}

float* UniformBufferTFMethod::GetBoneBuffer(int32_t floatCount) {
    m_Size = floatCount * static_cast<int32_t>(sizeof(float));
    ReleasePooledBuffer(m_Buffer);
    m_Buffer = BufferManagerGLES30::Get().AcquireBuffer(static_cast<size_t>(m_Size), kDataBufferDynamicUniform);
    m_Mapped = false;
    if (GetGLESCaps().mapDynamicBuffers && m_Buffer != nullptr) {
        // Invalidation leaves the old contents undefined, so the caller must write the full range,
        // as WriteBoneMatrices does.
        void* mapped = m_Buffer->Map(0, m_Size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
        m_Mapped = mapped != nullptr;
        if (m_Mapped)
            return static_cast<float*>(mapped);
    }
    // A refused mapping falls back on the staging copy rather than handing out null.
    return GrowStaging(s_Staging, floatCount);
}

void UniformBufferTFMethod::CommitBones() {
    // Without a buffer the caller wrote to the staging copy, and those matrices are dropped.
    if (m_Buffer == nullptr)
        return;
    if (m_Mapped)
        m_Buffer->Unmap();
    else
        m_Buffer->Upload(0, m_Size, s_Staging.data());
    m_Mapped = false;
    m_Buffer->RecordUpdate();
}

// The block is read from binding point 0, so the location argument is not needed.
void UniformBufferTFMethod::BindBones(int32_t) {
    if (m_Buffer != nullptr)
        GL().bindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer->GetBuffer());
}

void UniformBufferTFMethod::UnbindBones() {
    if (m_Buffer == nullptr)
        return;
    m_Buffer->RecordRender();
    ReleasePooledBuffer(m_Buffer);
}

void UniformBufferTFMethod::ForgetGLObjects() {
    ForgetPooledBuffer(m_Buffer);
    m_Mapped = false;
}

bool UniformBufferTFMethod::FitsBoneCount(int32_t boneCount) {
    const GLESCaps& caps = GetGLESCaps();
    // A limit of 16384 bytes holds 341 bones, so a rounded count of 336 fits and 344 does not.
    return caps.useUniformBufferSkinning && caps.maxUniformBlockSize / kBytesPerBone >= boneCount;
}

} // namespace Orvex
