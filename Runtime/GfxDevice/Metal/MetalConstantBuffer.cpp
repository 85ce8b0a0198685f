/*
 * Hands out uniform blocks from a ring of buffers by moving a start offset forward. Init opens a
 * frame; a layout is then made with BeginLayout, one Reserve per kind and EndLayout, after which
 * parts can be written through GetBlock and bound. Advance follows a draw and carries the block
 * on. Block start, part offsets and ring index together locate a part, so pointers from GetBlock
 * go stale once any of them changes.
 */
#include "Runtime/GfxDevice/Metal/MetalConstantBuffer.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/Metal/MetalBuffers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Orvex {

// Kinds outside 1 to 6 go to the nearest end: 0 gives index 0 and 9 gives index 5.
int MetalConstantBuffer::KindIndex(int32_t kind) {
    return std::clamp(kind, 1, kKindCount) - 1;
}

void MetalConstantBuffer::Init(int32_t frame) {
    m_Frame = frame;
    Rotate();
    m_BlockOffsets.fill(0);
    m_BlockSize = 0;
}

void MetalConstantBuffer::Rotate() {
    m_RingIndex = (m_RingIndex + 1) % kRingSize;
    std::shared_ptr<MetalBuffer>& buffer = m_Buffers[m_RingIndex];
    // With frame 5 completed, a buffer last used in frame 7 is replaced, while one last used in
    // frame 5 is reused.
    if (buffer == nullptr || m_LastUsed[m_RingIndex] > m_CompletedFrame.load(std::memory_order_acquire)) {
        // Command buffers still reading the old one keep it alive.
        buffer = NewMetalBuffer(nullptr, kBufferSize);
        if (buffer != nullptr) {
            char label[32];
            std::snprintf(label, sizeof(label), "ConstBuffer_%i", m_Frame);
            buffer->SetLabel(label);
        }
    }
    m_LastUsed[m_RingIndex] = m_Frame;
    m_Contents = buffer != nullptr ? buffer->GetContents() : nullptr;
    m_BlockStart = 0;
}

void MetalConstantBuffer::BeginLayout() {
    // The old block is stepped over before its size is cleared, because draws already recorded may
    // still read it.
    m_BlockStart += m_BlockSize;
    m_BlockOffsets.fill(0);
    m_BlockSize = 0;
}

void MetalConstantBuffer::Reserve(int32_t kind, int32_t size) {
    m_BlockOffsets[KindIndex(kind)] = m_BlockSize;
    m_BlockSize += static_cast<size_t>(std::max(size, 0));
}

void MetalConstantBuffer::EndLayout() {
    // Parts of 200 and 40 bytes make 240, rounded up to 256, so the next block starts on a 64-byte
    // boundary.
    m_BlockSize = (m_BlockSize + 63) & ~static_cast<size_t>(63);
    // Rotating resets the block start but keeps the part offsets, which are relative to it.
    if (m_BlockStart + m_BlockSize > kBufferSize)
        Rotate();
}

void MetalConstantBuffer::Bind(int32_t kind, MetalRenderCommandEncoder& encoder) {
    const std::shared_ptr<MetalBuffer>& buffer = m_Buffers[m_RingIndex];
    if (kind == 1)
        encoder.SetVertexBuffer(buffer, m_BlockStart + m_BlockOffsets[KindIndex(1)], 0);
    else
        encoder.SetFragmentBuffer(buffer, m_BlockStart + m_BlockOffsets[KindIndex(2)], 0);
}

void MetalConstantBuffer::Advance() {
    if (m_BlockSize == 0 || m_Contents == nullptr)
        return;
    // The previous block's buffer keeps its ring slot: rotating moves to another one.
    const uint8_t* previous = m_Contents + m_BlockStart;
    size_t start = m_BlockStart + m_BlockSize;
    // A block may end exactly at the buffer's end; one byte more moves it to the start of the next
    // ring buffer.
    if (start + m_BlockSize > kBufferSize) {
        Rotate();
        start = 0;
        if (m_Contents == nullptr)
            return;
    }
    std::memcpy(m_Contents + start, previous, m_BlockSize);
    m_BlockStart = start;
}

void MetalConstantBuffer::Release() {
    for (std::shared_ptr<MetalBuffer>& buffer : m_Buffers)
        buffer.reset();
    m_BlockStart = 0;
    m_BlockOffsets.fill(0);
    m_BlockSize = 0;
    m_Contents = nullptr;
    // Rotate steps before it picks a buffer, so the last index makes the next Init begin at slot
    // 0.
    m_RingIndex = kRingSize - 1;
    m_Frame = 0;
    m_LastUsed.fill(0);
}

uint8_t* MetalConstantBuffer::GetBlock(int32_t kind) const {
    return m_Contents != nullptr ? m_Contents + m_BlockStart + m_BlockOffsets[KindIndex(kind)] : nullptr;
}

} // namespace Orvex
