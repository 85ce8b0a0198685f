// Runtime/GfxDevice/GLES/UniformBufferTFMethod.h
#pragma once
// Bone matrices in a pooled dynamic uniform buffer bound to block slot 0, written through a mapping
// where the device maps its dynamic buffers, else from a staging copy. A new buffer is taken for
// every pose, so the GPU never reads one that is being rewritten.
#include "Runtime/GfxDevice/GLES/TFMethod.h"

#include <vector>

namespace Orvex {

class DataBufferGLES30;

class UniformBufferTFMethod : public TFMethod {
public:
    UniformBufferTFMethod() : TFMethod(kUniformBuffer) {}
    ~UniformBufferTFMethod() override;

    float* GetBoneBuffer(int32_t floatCount) override;
    void CommitBones() override;
    void BindBones(int32_t location) override;
    void UnbindBones() override;
    bool SupportsBoneCount(int32_t boneCount) const override { return FitsBoneCount(boneCount); }
    void ForgetGLObjects() override;
    static bool FitsBoneCount(int32_t boneCount);

private:
    // Shared by every mesh skinned this way: one pose is written at a time.
    static inline std::vector<float> s_Staging;
    DataBufferGLES30* m_Buffer = nullptr;
    int32_t m_Size = 0;
    bool m_Mapped = false;
};

} // namespace Orvex
