/*
 * Uploads bone poses into a ring of float textures for the skinning shader. A pose passes through
 * GetBoneBuffer, CommitBones, BindBones and UnbindBones in that order, and the last step moves on
 * to the next texture.
 */
#include "Runtime/GfxDevice/GLES/TextureTFMethod.h"

#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <GLES3/gl3.h>

#include <vector>

namespace Orvex {

namespace {

constexpr GLsizei kTexelsPerBone = 3;

} // namespace

TextureTFMethod::TextureTFMethod(GfxDeviceGLES& device) : TFMethod(kTexture), m_Device(device) {
    GL().genTextures(kTextureCount, m_Textures);
}

TextureTFMethod::~TextureTFMethod() {
    GL().deleteTextures(kTextureCount, m_Textures);
}

float* TextureTFMethod::GetBoneBuffer(int32_t floatCount) {
    m_BoneCount = floatCount / kFloatsPerBone;
    return GrowStaging(s_Staging, floatCount);
}

void TextureTFMethod::CommitBones() {
    GL().bindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
    // Each texture grows on its own: one allocated for 8 bones takes a pose of 5 in its first five
    // rows, while 9 bones allocate it anew. Nearest filtering is needed because GLES 3.0 cannot
    // filter RGBA32F linearly.
    if (m_AllocatedHeight[m_Current] < m_BoneCount) {
        GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        GL().texImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kTexelsPerBone, m_BoneCount, 0, GL_RGBA, GL_FLOAT,
                        s_Staging.data());
        m_AllocatedHeight[m_Current] = m_BoneCount;
    } else {
        GL().texSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTexelsPerBone, m_BoneCount, GL_RGBA, GL_FLOAT,
                           s_Staging.data());
    }
}

void TextureTFMethod::BindBones(int32_t) {
    m_Device.SetActiveTextureUnit(0);
    GL().bindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
}

void TextureTFMethod::UnbindBones() {
    GL().bindTexture(GL_TEXTURE_2D, 0);
    // Runs 0, 1, 2 and back to 0, so CommitBones and BindBones of one pose must both come before
    // this.
    m_Current = (m_Current + 1) % kTextureCount;
}

// The old names are dropped without a delete. Zero heights make the next commit of each texture
// allocate storage.
void TextureTFMethod::ForgetGLObjects() {
    GL().genTextures(kTextureCount, m_Textures);
    for (int32_t& height : m_AllocatedHeight)
        height = 0;
}

bool TextureTFMethod::SupportsBoneCount(int32_t boneCount) const {
    // Each bone is one row, so the texture's height limit is the bone limit.
    return boneCount <= GetGfxDeviceCaps().maxTextureSize;
}

} // namespace Orvex
