// Runtime/GfxDevice/GLES/TextureTFMethod.h
#pragma once
// Bone matrices as a 3-texel-wide RGBA32F texture, one row a bone, sampled on unit 0; three textures
// in turn, one step a skin, so a texture is not rewritten while the GPU may still read it.
#include "Runtime/GfxDevice/GLES/TFMethod.h"

#include <vector>

namespace Orvex {

class GfxDeviceGLES;

class TextureTFMethod : public TFMethod {
public:
    explicit TextureTFMethod(GfxDeviceGLES& device);
    ~TextureTFMethod() override;

    float* GetBoneBuffer(int32_t floatCount) override;
    void CommitBones() override;
    void BindBones(int32_t location) override;
    void UnbindBones() override;
    bool SupportsBoneCount(int32_t boneCount) const override;
    // New textures are made in their place, allocated at the next commit.
    void ForgetGLObjects() override;

private:
    // Shared by every mesh skinned this way: one pose is written at a time.
    static inline std::vector<float> s_Staging;
    static constexpr int32_t kTextureCount = 3;

    GfxDeviceGLES& m_Device;
    uint32_t m_Textures[kTextureCount] = {};
    int32_t m_Current = 0;
    int32_t m_BoneCount = 0;
    int32_t m_AllocatedHeight[kTextureCount] = {};
};

} // namespace Orvex
