// Runtime/GfxDevice/GLES/UniformTFMethod.h
#pragma once
// Bone matrices as a plain vec4 uniform array of the skinning program, sent at each bind.
#include "Runtime/GfxDevice/GLES/TFMethod.h"

#include <vector>

namespace Orvex {

class UniformTFMethod : public TFMethod {
public:
    UniformTFMethod() : TFMethod(kUniform) {}

    float* GetBoneBuffer(int32_t floatCount) override;
    void CommitBones() override {}
    void BindBones(int32_t location) override;
    void UnbindBones() override {}
    bool SupportsBoneCount(int32_t boneCount) const override { return FitsBoneCount(boneCount); }
    // Ten vec4 of the vertex uniforms are left to other uniforms; a bone takes three.
    static bool FitsBoneCount(int32_t boneCount);

private:
    std::vector<float> m_Bones;
};

} // namespace Orvex
