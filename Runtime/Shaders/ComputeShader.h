// Runtime/Shaders/ComputeShader.h
#pragma once
// A compute shader asset: compiled kernels with the resources each binds, and the layout of the
// shader's constant buffers. Once loaded it asks the device for one program per kernel and for its
// constant buffers, and keeps a binding table per kernel and a zeroed constant-buffer block.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Orvex {

// A property name stored as its text and interned again when read.
struct ComputeShaderName {
    int32_t id = -1;
    static const char* GetTypeString() { return "FastPropertyName"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct ComputeShaderResource {
    ComputeShaderName name;
    int32_t bindPoint = 0;
    static const char* GetTypeString() { return "ComputeShaderResource"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct ComputeShaderBuiltinSampler {
    int32_t sampler = 0;
    int32_t bindPoint = 0;
    static const char* GetTypeString() { return "ComputeShaderBuiltinSampler"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct ComputeShaderKernel {
    ComputeShaderName name;
    std::vector<ComputeShaderResource> cbs;
    std::vector<ComputeShaderResource> textures;
    std::vector<ComputeShaderBuiltinSampler> builtinSamplers;
    std::vector<ComputeShaderResource> inBuffers;
    std::vector<ComputeShaderResource> outBuffers;
    std::vector<uint8_t> code;
    static const char* GetTypeString() { return "ComputeShaderKernel"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct ComputeShaderParam {
    ComputeShaderName name;
    int32_t type = 0, offset = 0, arraySize = 0, rowCount = 0, colCount = 0;
    static const char* GetTypeString() { return "ComputeShaderParam"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct ComputeShaderCB {
    ComputeShaderName name;
    int32_t byteSize = 0;
    std::vector<ComputeShaderParam> params;
    static const char* GetTypeString() { return "ComputeShaderCB"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class ComputeShader : public NamedObject {
public:
    static constexpr int32_t kClassID = 72;
    // Constant buffers of a shader, and entries of one kind in a kernel, that the tables hold.
    static constexpr size_t kMaxEntries = 16;
    // Word 0 the program; then 16 each: buffer bind points, texture bind points and handles,
    // samplers, input bind points and handles, output bind points, handles and second words.
    static constexpr size_t kBindingWords = 145;
    enum BindingGroup : size_t {
        kProgramWord = 0,
        kConstantBufferWords = 1,
        kTextureWords = 17,
        kTextureHandleWords = 33,
        kSamplerWords = 49,
        kInBufferWords = 65,
        kInBufferHandleWords = 81,
        kOutBufferWords = 97,
        kOutBufferHandleWords = 113,
        kOutBufferSecondWords = 129,
    };
    using KernelBindings = std::array<uint32_t, kBindingWords>;

    ComputeShader(MemLabelId label, ObjectCreationMode mode);
    ~ComputeShader() override;

    int32_t GetClassID() const override { return kClassID; }
    // Releases the device side and builds it again; a shader whose stored form overruns the tables
    // is reported and gets none.
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void CreateDeviceResources();
    void ReleaseDeviceResources();

    std::vector<ComputeShaderKernel>& GetKernels() { return m_Kernels; }
    std::vector<ComputeShaderCB>& GetConstantBuffers() { return m_ConstantBuffers; }
    const std::vector<KernelBindings>& GetKernelBindings() const { return m_KernelBindings; }
    const std::vector<uint8_t>& GetConstantBufferData() const { return m_CBData; }
    int32_t GetConstantBufferOffset(size_t index) const { return m_CBOffsets[index]; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // False, reported, when a count or size would overrun the tables or the data block.
    bool FitsTables() const;
    void FillKernelBindings(const ComputeShaderKernel& kernel, KernelBindings& words, size_t index);

    std::vector<ComputeShaderKernel> m_Kernels;
    std::vector<ComputeShaderCB> m_ConstantBuffers;
    std::vector<KernelBindings> m_KernelBindings;
    // The device's program of each kernel, in full; word 0 of a table keeps its low 32 bits.
    std::vector<ComputeProgramHandle> m_Programs;
    std::vector<uint8_t> m_CBData;
    int32_t m_CBOffsets[kMaxEntries] = {};
    uint32_t m_CBSizes[kMaxEntries] = {};
    ComputeConstantBufferHandle m_CBHandles[kMaxEntries] = {};
    size_t m_CBCount = 0;
};

ORVEX_DECLARE_CLASS(ComputeShader)

} // namespace Orvex
