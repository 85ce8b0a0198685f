/*
 * Stores compute shaders and builds their device side. The Transfer templates move kernels and
 * constant buffers in one field order for reading, writing and the type tree. OnLoaded then
 * releases the old device objects, checks the data against the fixed tables and creates programs,
 * binding words and constant buffers. FitsTables has to pass before CreateDeviceResources runs,
 * since the filling code does no range checks of its own.
 */
#include "Runtime/Shaders/ComputeShader.h"

#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <limits>

namespace Orvex {

namespace {

constexpr uint32_t kHiddenArrayMetaFlags = 1;

// Keeps the bit pattern of a negative bind point, so -1 becomes 0xFFFFFFFF in a table.
uint32_t BindPointWord(int32_t bindPoint) {
    return static_cast<uint32_t>(bindPoint);
}

} // namespace

template <class TransferFunction>
void ComputeShaderName::Transfer(TransferFunction& transfer) {
    // A negative id has no name to look up, so it is written as empty text.
    EngineString text(id >= 0 ? FastPropertyName::GetName(id) : "");
    transfer.Transfer(text, "name");
    if (transfer.IsReading())
        FastPropertyName::Init(id, text.c_str());
}

template <class TransferFunction>
void ComputeShaderResource::Transfer(TransferFunction& transfer) {
    transfer.Transfer(name, "name");
    transfer.Transfer(bindPoint, "bindPoint");
}

template <class TransferFunction>
void ComputeShaderBuiltinSampler::Transfer(TransferFunction& transfer) {
    transfer.Transfer(sampler, "sampler");
    transfer.Transfer(bindPoint, "bindPoint");
}

template <class TransferFunction>
void ComputeShaderKernel::Transfer(TransferFunction& transfer) {
    transfer.Transfer(name, "name");
    transfer.Transfer(cbs, "cbs");
    transfer.Transfer(textures, "textures");
    transfer.Transfer(builtinSamplers, "builtinSamplers");
    transfer.Transfer(inBuffers, "inBuffers");
    transfer.Transfer(outBuffers, "outBuffers");
    transfer.Transfer(code, "code", kHiddenArrayMetaFlags);
    // The code can have any length in bytes, so the stream is realigned before whatever follows
    // the kernel.
    transfer.Align();
}

template <class TransferFunction>
void ComputeShaderParam::Transfer(TransferFunction& transfer) {
    transfer.Transfer(name, "name");
    transfer.Transfer(type, "type");
    transfer.Transfer(offset, "offset");
    transfer.Transfer(arraySize, "arraySize");
    transfer.Transfer(rowCount, "rowCount");
    transfer.Transfer(colCount, "colCount");
}

template <class TransferFunction>
void ComputeShaderCB::Transfer(TransferFunction& transfer) {
    transfer.Transfer(name, "name");
    transfer.Transfer(byteSize, "byteSize");
    transfer.Transfer(params, "params");
}

ComputeShader::ComputeShader(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

ComputeShader::~ComputeShader() {
    // The vectors hold plain handles, so the device objects must be destroyed explicitly.
    ReleaseDeviceResources();
}

void ComputeShader::OnLoaded(int32_t awakeMode) {
    NamedObject::OnLoaded(awakeMode);
    // Releasing comes before the check, so a reload whose data no longer fits keeps nothing built
    // from the earlier data.
    ReleaseDeviceResources();
    if (FitsTables())
        CreateDeviceResources();
}

bool ComputeShader::FitsTables() const {
    const auto refuse = [this](const char* what) {
        ReportError(0, Format("Compute shader '%s' has %s; it gets no device resources", GetName(), what).c_str(),
                    GetInstanceID());
        return false;
    };
    if (m_ConstantBuffers.size() > kMaxEntries)
        return refuse("more than 16 constant buffers");
    // The 64-bit sum cannot wrap: two buffers of 2,000,000,000 bytes add up to 4,000,000,000 and
    // are refused, where the 32-bit offset in CreateDeviceResources would overflow.
    int64_t total = 0;
    for (const ComputeShaderCB& buffer : m_ConstantBuffers) {
        if (buffer.byteSize < 0)
            return refuse("a constant buffer of negative size");
        total += buffer.byteSize;
    }
    if (total > std::numeric_limits<int32_t>::max())
        return refuse("constant buffers larger than their data block can be");
    for (const ComputeShaderKernel& kernel : m_Kernels) {
        // The longest of the five lists decides, so 16 entries of each kind pass and 17 of one
        // kind do not.
        const size_t most = std::max({kernel.cbs.size(), kernel.textures.size(), kernel.builtinSamplers.size(),
                                      kernel.inBuffers.size(), kernel.outBuffers.size()});
        if (most > kMaxEntries)
            return refuse("a kernel with more than 16 resources of one kind");
    }
    return true;
}

// Fills one kernel's table. The groups for texture and buffer handles and the second words of
// output buffers stay zero here.
void ComputeShader::FillKernelBindings(const ComputeShaderKernel& kernel, KernelBindings& words, size_t index) {
    words.fill(0);
    m_Programs[index] = GetGfxDevice().CreateComputeProgram(kernel.code.data(), kernel.code.size());
    words[kProgramWord] = static_cast<uint32_t>(m_Programs[index]);
    // Zero can be a real bind point, so -1 marks the constant buffers that this kernel does not
    // use.
    std::fill_n(words.begin() + kConstantBufferWords, kMaxEntries, BindPointWord(-1));
    for (const ComputeShaderResource& entry : kernel.cbs) {
        // The word is chosen by the buffer's place in m_ConstantBuffers, not in the kernel's own
        // list: a kernel entry naming the buffer at index 2 fills word 1 + 2 = 3. A name that
        // matches no buffer is skipped.
        const auto found = std::find_if(m_ConstantBuffers.begin(), m_ConstantBuffers.end(),
                                        [&](const ComputeShaderCB& cb) { return cb.name.id == entry.name.id; });
        if (found != m_ConstantBuffers.end())
            words[kConstantBufferWords + static_cast<size_t>(found - m_ConstantBuffers.begin())] =
                BindPointWord(entry.bindPoint);
    }
    for (size_t t = 0; t < kernel.textures.size(); ++t)
        words[kTextureWords + t] = BindPointWord(kernel.textures[t].bindPoint);
    for (size_t s = 0; s < kernel.builtinSamplers.size(); ++s) {
        const ComputeShaderBuiltinSampler& sampler = kernel.builtinSamplers[s];
        // The bind point takes the low 16 bits and the sampler the high ones: bind point 2 with
        // sampler 3 gives 0x00030002. The mask stops a negative bind point from overwriting the
        // sampler.
        words[kSamplerWords + s] =
            (BindPointWord(sampler.bindPoint) & 0xFFFFu) | (static_cast<uint32_t>(sampler.sampler) << 16);
    }
    for (size_t b = 0; b < kernel.inBuffers.size(); ++b)
        words[kInBufferWords + b] = BindPointWord(kernel.inBuffers[b].bindPoint);
    for (size_t b = 0; b < kernel.outBuffers.size(); ++b)
        words[kOutBufferWords + b] = BindPointWord(kernel.outBuffers[b].bindPoint);
}

// Expects ReleaseDeviceResources to have run, because the handles overwritten here could no longer
// be destroyed. Both vectors are sized first, as FillKernelBindings writes to them by index.
void ComputeShader::CreateDeviceResources() {
    m_KernelBindings.resize(m_Kernels.size());
    m_Programs.assign(m_Kernels.size(), 0);
    for (size_t k = 0; k < m_Kernels.size(); ++k)
        FillKernelBindings(m_Kernels[k], m_KernelBindings[k], k);
    m_CBCount = m_ConstantBuffers.size();
    int32_t offset = 0;
    // Buffers lie back to back in the data block: sizes 64, 16 and 32 get offsets 0, 64 and 80,
    // and the block has 112 bytes.
    for (size_t i = 0; i < m_CBCount; ++i) {
        m_CBSizes[i] = static_cast<uint32_t>(m_ConstantBuffers[i].byteSize);
        m_CBOffsets[i] = offset;
        offset += m_ConstantBuffers[i].byteSize;
    }
    m_CBData.assign(static_cast<size_t>(offset), 0);
    GetGfxDevice().CreateComputeConstantBuffers(static_cast<int32_t>(m_CBCount), m_CBSizes, m_CBHandles);
}

void ComputeShader::ReleaseDeviceResources() {
    GfxDevice& device = GetGfxDevice();
    for (ComputeProgramHandle& program : m_Programs)
        device.DestroyComputeProgram(program);
    // The device needs the count the buffers were created with, so m_CBCount is cleared only
    // afterwards. A second release in a row finds no programs and passes a count of 0.
    device.DestroyComputeConstantBuffers(static_cast<int32_t>(m_CBCount), m_CBHandles);
    m_Programs.clear();
    m_KernelBindings.clear();
    std::fill_n(m_CBHandles, kMaxEntries, ComputeConstantBufferHandle{0});
    m_CBCount = 0;
    m_CBData.clear();
}

template <class TransferFunction>
void ComputeShader::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Kernels, "kernels");
    transfer.Transfer(m_ConstantBuffers, "constantBuffers");
}

void ComputeShader::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void ComputeShader::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void ComputeShader::TransferRemap(RemapPPtrTransfer& transfer) {
    // Kernels and constant buffers hold names, numbers and bytes but no object references, so the
    // base part is enough.
    NamedObject::Transfer(transfer);
}

void ComputeShader::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "ComputeShader", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(ComputeShader, ComputeShader::kClassID, NamedObject::kClassID)

} // namespace Orvex
