// Runtime/GfxDevice/GLES/TransformFeedbackSkinningInfo.h
#pragma once
// One mesh skinned on the OpenGL ES 3.0 device by transform feedback: its bind-pose vertices with
// their bone records in a buffer of its own, how its bones reach the program (TFMethod), and the
// vertex array and feedback object of its skinning pass, which writes the deformed position, normal
// and tangent straight into the mesh's vertex buffer. A mesh whose program cannot be built is left
// to the CPU.
#include "Runtime/GfxDevice/GPUSkinningInfo.h"

#include <memory>

namespace Orvex {

class GfxDeviceGLES30;
class TFMethod;
struct SkinningProgram;

class TransformFeedbackSkinningInfo : public GPUSkinningInfo {
public:
    explicit TransformFeedbackSkinningInfo(GfxDeviceGLES30& device);
    ~TransformFeedbackSkinningInfo() override;

    // Records of the vertex's first stride bytes (rounded down to words) and its bone record; the
    // buffer only grows, and is rewritten when it grew or when forced.
    void UpdateSourceData(const void* vertices, const void* influences, bool force) override;
    // The bone count rounds up to a multiple of 8, which with the layout chooses the program; no
    // bones, no skinning.
    void UpdateBonePoses(int32_t boneCount, const Matrix4x4f* poses) override;
    int32_t SkinOnGPU(bool last) override;
    bool CanSkinOnGPU() const override { return !m_Unskinnable; }

    // The queued pass into the destination buffer, with rasterization already off.
    void RunSkinningJob();

    static int32_t GetSkinningSourceWordsPerVertex(int32_t stride, int32_t bonesPerVertex);
    int32_t GetMaxBoneCount() const { return m_MaxBoneCount; }
    const TFMethod* GetMethod() const { return m_Method.get(); }
    const SkinningProgram* GetProgram() const { return m_Program; }
    uint32_t GetVertexArray() const { return m_VertexArray; }

private:
    // After the programs' context was lost, the info's own GL objects went with it: they are
    // dropped without a GL call and made again at their next need.
    void DropObjectsOfLostContext();
    // Whether the buffer was made anew.
    bool EnsureSkinningSourceBuffer();
    void ChooseMethod();
    void WriteBoneMatrices(int32_t boneCount, const Matrix4x4f* poses);
    void GetSkinningProgram();
    void BuildVertexArray();

    GfxDeviceGLES30& m_Device;
    uint32_t m_SourceBuffer = 0;
    int64_t m_SourceBufferSize = 0;
    std::unique_ptr<TFMethod> m_Method;
    int32_t m_MaxBoneCount = 0;
    uint32_t m_VertexArray = 0;
    uint32_t m_TransformFeedback = 0;
    const SkinningProgram* m_Program = nullptr;
    bool m_Unskinnable = false;
    uint32_t m_Generation;
};

} // namespace Orvex
