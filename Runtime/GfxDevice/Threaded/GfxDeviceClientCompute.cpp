/*
 * Compute calls go straight to the real device or, while m_Streaming is set, become commands in
 * the stream. Programs and constant buffers are handed out as handles to heap cells, whose atomic
 * real field holds the real device's handle. The direct path fills the cell at once; a streamed
 * create sends the cell's address, so later commands can name the object before it exists. A
 * streamed destroy hands the cell over with the command, while a direct one frees it here. Compute
 * buffers are named by IDs chosen by the caller and need no cell. GetComputeBufferData waits for
 * the worker, because its result lands in the caller's memory.
 */
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/Threaded/ComputeHandleCell.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandItems.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <vector>

namespace Orvex {

namespace {

// Turns a client handle into the real device's handle for the direct path. The acquire load pairs
// with a release store by whichever thread filled the cell. No cell gives 0, which
// DispatchComputeProgram treats as no program.
ComputeProgramHandle RealProgram(ComputeProgramHandle program) {
    const ComputeProgramCell* cell = ComputeProgramCell::From(program);
    return cell != nullptr ? cell->real.load(std::memory_order_acquire) : 0;
}

ComputeConstantBufferHandle RealConstantBuffer(ComputeConstantBufferHandle buffer) {
    const ComputeConstantBufferCell* cell = ComputeConstantBufferCell::From(buffer);
    return cell != nullptr ? cell->real.load(std::memory_order_acquire) : 0;
}

// Entry i of the result belongs to entry i of cells, so parallel arrays such as sizes, offsets and
// bind points still line up. An entry without a cell stays in place as 0. The count must not be
// negative, as it is cast to an unsigned size.
std::vector<ComputeConstantBufferHandle> RealConstantBuffers(int32_t count, const ComputeConstantBufferHandle* cells) {
    std::vector<ComputeConstantBufferHandle> real(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index)
        real[static_cast<size_t>(index)] = RealConstantBuffer(cells[index]);
    return real;
}

} // namespace

void GfxDeviceClient::SetComputeBufferData(ComputeBufferID buffer, const void* data, size_t size) {
    if (!m_Streaming) {
        m_RealDevice->SetComputeBufferData(buffer, data, size);
        return;
    }
    // The upload is still written to the stream, but a recording that takes it in counts as failed
    // from here on.
    MarkRecordingFailed();
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdCompute1);
    writer.Item(buffer);
    // The size goes ahead of the data, so that the reader knows how many bytes follow. It travels
    // in 32 bits and must fit in them.
    writer.Item(static_cast<uint32_t>(size));
    writer.StreamedData(data, static_cast<uint32_t>(size));
    writer.End(kGfxCmdCompute1);
}

// The worker writes into the caller's memory, so the call waits; it never goes into a recording.
void GfxDeviceClient::GetComputeBufferData(ComputeBufferID buffer, void* dest, size_t size) {
    // The test is for the live queue and not for m_Streaming, and LiveWriter is used in place of
    // Writer, so a recording in progress is left untouched.
    if (!UsesLiveQueue()) {
        m_RealDevice->GetComputeBufferData(buffer, dest, size);
        return;
    }
    GfxCommandWriter writer = LiveWriter();
    writer.Begin(kGfxCmdCompute2);
    writer.Item(GfxComputeReadItem{buffer, static_cast<uint32_t>(size), dest});
    writer.End(kGfxCmdCompute2);
    // The command holds the raw dest pointer, so dest must stay valid up to this point. Once the
    // wait is over the caller can read it.
    m_Worker->WaitForReply();
}

void GfxDeviceClient::CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID dest, uint32_t offset) {
    // The offset is carried as a signed word with its bits unchanged, so an offset of 2147483648
    // or more looks negative in the item until it is cast back.
    if (!m_Streaming)
        m_RealDevice->CopyComputeBufferCount(source, dest, offset);
    else
        Send(kGfxCmdCompute3, GfxComputeWords3{int32_t(source), int32_t(dest), int32_t(offset)});
}

void GfxDeviceClient::SetRandomWriteTargetTexture(int32_t index, TextureID texture) {
    if (!m_Streaming)
        m_RealDevice->SetRandomWriteTargetTexture(index, texture);
    else
        Send(kGfxCmdCompute4, GfxComputeWords2{index, int32_t(texture)});
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int32_t index, ComputeBufferID buffer) {
    if (!m_Streaming)
        m_RealDevice->SetRandomWriteTargetBuffer(index, buffer);
    else
        Send(kGfxCmdCompute5, GfxComputeWords2{index, int32_t(buffer)});
}

void GfxDeviceClient::ClearRandomWriteTargets() {
    if (!m_Streaming)
        m_RealDevice->ClearRandomWriteTargets();
    else
        Send(kGfxCmdCompute6);
}

ComputeProgramHandle GfxDeviceClient::CreateComputeProgram(const uint8_t* code, size_t codeSize) {
    // The cell is made in both modes, so callers hold the same kind of handle either way and need
    // not know which path was taken.
    auto* cell = new ComputeProgramCell;
    if (!m_Streaming) {
        // A relaxed store is enough, as no other thread has been given the cell yet.
        cell->real.store(m_RealDevice->CreateComputeProgram(code, codeSize), std::memory_order_relaxed);
        return cell->AsHandle();
    }
    MarkRecordingFailed();
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdCreateComputeProgram);
    // The cell's address comes first in the command: it tells the executing side where the real
    // handle belongs. The code bytes follow with their size ahead of them.
    writer.Item(static_cast<const void*>(cell));
    writer.Item(static_cast<uint32_t>(codeSize));
    writer.StreamedData(code, static_cast<uint32_t>(codeSize));
    writer.End(kGfxCmdCreateComputeProgram);
    return cell->AsHandle();
}

// The handle is cleared through the reference before anything else, so the caller's variable does
// not keep the address of a cell that is about to go.
void GfxDeviceClient::DestroyComputeProgram(ComputeProgramHandle& program) {
    ComputeProgramCell* cell = ComputeProgramCell::From(program);
    program = 0;
    if (cell == nullptr)
        return;
    // Commands written earlier may still name this cell, so it is not deleted here when streaming.
    // It goes along with the destroy command, behind those that use it.
    if (m_Streaming) {
        Send(kGfxCmdDestroyComputeProgram, static_cast<const void*>(cell));
        return;
    }
    // The real device takes the handle by reference, as this method does, so it gets a local copy
    // and not the atomic field.
    ComputeProgramHandle real = cell->real.load(std::memory_order_acquire);
    m_RealDevice->DestroyComputeProgram(real);
    delete cell;
}

// The size of each buffer is kept in its cell, because the streamed command carries just the count
// and the cell addresses. For three buffers it holds the number 3 and three addresses.
void GfxDeviceClient::CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                                   ComputeConstantBufferHandle* outBuffers) {
    std::vector<ComputeConstantBufferCell*> cells;
    for (int32_t index = 0; index < count; ++index) {
        cells.push_back(new ComputeConstantBufferCell);
        cells.back()->size = sizes[index];
        outBuffers[index] = cells.back()->AsHandle();
    }
    if (!m_Streaming) {
        // The real device fills a plain array of handles, which is then spread over the cells by
        // index. The caller sees the cell handles, not these.
        std::vector<ComputeConstantBufferHandle> real(cells.size());
        m_RealDevice->CreateComputeConstantBuffers(count, sizes, real.data());
        for (size_t index = 0; index < cells.size(); ++index)
            cells[index]->real.store(real[index], std::memory_order_relaxed);
        return;
    }
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdCreateComputeConstantBuffers);
    writer.Item(count);
    for (const ComputeConstantBufferCell* cell : cells)
        writer.Item(static_cast<const void*>(cell));
    writer.End(kGfxCmdCreateComputeConstantBuffers);
}

// When streaming, the cells are given away with the command, since commands ahead of it may still
// use them. The direct path has no such users and deletes them itself.
void GfxDeviceClient::DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferHandle* buffers) {
    if (m_Streaming) {
        GfxCommandWriter writer = Writer();
        writer.Begin(kGfxCmdDestroyComputeConstantBuffers);
        writer.Item(count);
        for (int32_t index = 0; index < count; ++index)
            writer.Item(static_cast<const void*>(ComputeConstantBufferCell::From(buffers[index])));
        writer.End(kGfxCmdDestroyComputeConstantBuffers);
    } else {
        // The real handles are read out first: the loop below deletes the cells that hold them.
        std::vector<ComputeConstantBufferHandle> real = RealConstantBuffers(count, buffers);
        for (int32_t index = 0; index < count; ++index)
            delete ComputeConstantBufferCell::From(buffers[index]);
        m_RealDevice->DestroyComputeConstantBuffers(count, real.data());
    }
    // Runs in both modes, so no entry of the caller's array keeps the address of a cell that was
    // given away or deleted.
    std::fill_n(buffers, std::max(count, 0), ComputeConstantBufferHandle{0});
}

// Count and stride are narrowed to 32 bits in the command, so both must fit.
void GfxDeviceClient::CreateComputeBuffer(ComputeBufferID buffer, size_t count, size_t stride, uint32_t flags) {
    if (!m_Streaming)
        m_RealDevice->CreateComputeBuffer(buffer, count, stride, flags);
    else
        Send(kGfxCmdCompute11,
             GfxCreateComputeBufferItem{buffer, static_cast<uint32_t>(count), static_cast<uint32_t>(stride), flags});
}

// ID 0 stands for no buffer and is ignored in both modes.
void GfxDeviceClient::DestroyComputeBuffer(ComputeBufferID buffer) {
    if (buffer == 0)
        return;
    if (!m_Streaming)
        m_RealDevice->DestroyComputeBuffer(buffer);
    else
        Send(kGfxCmdCompute12, buffer);
}

void GfxDeviceClient::UpdateComputeConstantBuffers(int32_t count, const ComputeConstantBufferHandle* buffers,
                                                   uint32_t dirtyMask, size_t dataSize, const uint8_t* data,
                                                   const uint32_t* sizes, const uint32_t* offsets,
                                                   const int32_t* bindPoints) {
    // An empty update writes no command, and a negative count does not reach the cast to an
    // unsigned size in RealConstantBuffers.
    if (count <= 0)
        return;
    if (!m_Streaming) {
        const std::vector<ComputeConstantBufferHandle> real = RealConstantBuffers(count, buffers);
        m_RealDevice->UpdateComputeConstantBuffers(count, real.data(), dirtyMask, dataSize, data, sizes, offsets,
                                                   bindPoints);
        return;
    }
    // The command holds the count, the mask, one item per buffer, the data size and then the data.
    // With two buffers and 64 bytes of data, two items follow the mask, then the number 64, then
    // the 64 bytes. The items name cells and not real handles, which may not be stored yet.
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdCompute13);
    writer.Item(count);
    writer.Item(dirtyMask);
    for (int32_t index = 0; index < count; ++index)
        writer.Item(GfxComputeConstantBufferItem{ComputeConstantBufferCell::From(buffers[index]), sizes[index],
                                                 offsets[index], bindPoints[index]});
    writer.Item(static_cast<uint32_t>(dataSize));
    writer.StreamedData(data, static_cast<uint32_t>(dataSize));
    writer.End(kGfxCmdCompute13);
}

void GfxDeviceClient::UpdateComputeResources(int32_t textureCount, const TextureID* textures,
                                             const int32_t* textureBindPoints, int32_t samplerCount,
                                             const uint32_t* samplers, int32_t inBufferCount,
                                             const ComputeBufferID* inBuffers, const int32_t* inBindPoints,
                                             int32_t outBufferCount, const ComputeBufferID* outBuffers,
                                             const TextureID* outTextures, const uint32_t* outBindPoints) {
    if (!m_Streaming) {
        m_RealDevice->UpdateComputeResources(textureCount, textures, textureBindPoints, samplerCount, samplers,
                                             inBufferCount, inBuffers, inBindPoints, outBufferCount, outBuffers,
                                             outTextures, outBindPoints);
        return;
    }
    // Four lists are written one after the other, each behind its own count. The counts are
    // written even when they are 0, since the reader finds the next list by them.
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdCompute14);
    writer.Item(textureCount);
    for (int32_t index = 0; index < textureCount; ++index)
        writer.Item(GfxComputeBindingItem{uint32_t(textures[index]), textureBindPoints[index]});
    writer.Item(samplerCount);
    // The samplers go in as one block of 4 bytes each, so three take 12 bytes. A negative count is
    // taken as 0, which keeps it from turning into a huge unsigned size.
    writer.Array(samplers, static_cast<uint32_t>(std::max(samplerCount, 0)) * 4u);
    writer.Item(inBufferCount);
    for (int32_t index = 0; index < inBufferCount; ++index)
        writer.Item(GfxComputeBindingItem{inBuffers[index], inBindPoints[index]});
    writer.Item(outBufferCount);
    // Each output slot names both a buffer and a texture with one shared bind point.
    for (int32_t index = 0; index < outBufferCount; ++index)
        writer.Item(GfxComputeOutputItem{outBuffers[index], uint32_t(outTextures[index]), outBindPoints[index]});
    writer.End(kGfxCmdCompute14);
}

void GfxDeviceClient::DispatchComputeProgram(ComputeProgramHandle program, int32_t x, int32_t y, int32_t z) {
    // A zero handle does nothing. Otherwise the direct path looks up the real handle now, while
    // the command carries the cell, so a program whose create command is still in the stream can
    // be dispatched.
    if (program == 0)
        return;
    if (!m_Streaming)
        m_RealDevice->DispatchComputeProgram(RealProgram(program), x, y, z);
    else
        Send(kGfxCmdCompute15, GfxDispatchComputeItem{ComputeProgramCell::From(program), x, y, z});
}

// The three numbered operations from here on pass their words through unexamined in either mode.
void GfxDeviceClient::ComputeOperation16(int32_t a, int32_t b, int32_t c) {
    if (!m_Streaming)
        m_RealDevice->ComputeOperation16(a, b, c);
    else
        Send(kGfxCmdCompute16, GfxComputeWords3{a, b, c});
}

void GfxDeviceClient::ComputeOperation17(int32_t a, int32_t b, int32_t c) {
    if (!m_Streaming)
        m_RealDevice->ComputeOperation17(a, b, c);
    else
        Send(kGfxCmdCompute17, GfxComputeWords3{a, b, c});
}

void GfxDeviceClient::ComputeOperation18(int32_t a) {
    if (!m_Streaming)
        m_RealDevice->ComputeOperation18(a);
    else
        Send(kGfxCmdCompute18, a);
}

} // namespace Orvex
