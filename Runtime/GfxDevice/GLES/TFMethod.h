// Runtime/GfxDevice/GLES/TFMethod.h
#pragma once
// How a skinning program of transform-feedback skinning reads its bone matrices, three vec4 rows a
// bone: a uniform array, a uniform block or a float texture, chosen by the bone count and the limits.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class TFMethod {
public:
    enum Kind : int32_t { kUniform = 0, kUniformBuffer = 1, kTexture = 2 };
    // Three rows of four.
    static constexpr int32_t kFloatsPerBone = 12;

    explicit TFMethod(Kind kind) : m_Kind(kind) {}
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;
    virtual ~TFMethod() = default;

    Kind GetKind() const { return m_Kind; }
    // Room for at least floatCount floats, written by the caller before CommitBones.
    virtual float* GetBoneBuffer(int32_t floatCount) = 0;
    virtual void CommitBones() = 0;
    // The program's uniform location, or its block index for the uniform block.
    virtual void BindBones(int32_t location) = 0;
    virtual void UnbindBones() = 0;
    virtual bool SupportsBoneCount(int32_t boneCount) const = 0;
    // The context went with the method's GL objects: they are dropped without a GL call.
    virtual void ForgetGLObjects() {}

protected:
    // A staging copy shared by a method's instances, grown to the floats (new ones 0).
    static float* GrowStaging(std::vector<float>& staging, int32_t floatCount) {
        if (staging.size() < static_cast<size_t>(floatCount))
            staging.resize(static_cast<size_t>(floatCount), 0.0f);
        return staging.data();
    }

private:
    Kind m_Kind;
};

} // namespace Orvex
