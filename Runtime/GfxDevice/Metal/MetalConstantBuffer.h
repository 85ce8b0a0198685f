// Runtime/GfxDevice/Metal/MetalConstantBuffer.h
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvex {

class MetalBuffer;
class MetalRenderCommandEncoder;

// All uniform data of the device's draws: a ring of four 512 KiB buffers with bump allocation. A
// draw's block holds one part per program kind; after the draw the block is copied forward, so the
// next draw finds the previous constants in place and rewrites only what changed, while the GPU
// keeps reading the old block. A ring buffer is reused only once the frame that last used it has
// completed.
class MetalConstantBuffer {
public:
    static constexpr size_t kBufferSize = 0x80000;
    static constexpr int kRingSize = 4;
    static constexpr int kKindCount = 6;

    // The completed frame number is the frame state's, stored from the queue's worker.
    explicit MetalConstantBuffer(const std::atomic<int32_t>& completedFrame) : m_CompletedFrame(completedFrame) {}
    MetalConstantBuffer(const MetalConstantBuffer&) = delete;
    MetalConstantBuffer& operator=(const MetalConstantBuffer&) = delete;

    void Init(int32_t frame);
    void Rotate();
    void BeginLayout();
    // Kinds 1..6.
    void Reserve(int32_t kind, int32_t size);
    void EndLayout();
    // Kind 1 as vertex buffer 0, any other as fragment buffer 0.
    void Bind(int32_t kind, MetalRenderCommandEncoder& encoder);
    void Advance();
    void Release();

    // Where the kind's part of the current block starts; null before the first Init.
    uint8_t* GetBlock(int32_t kind) const;
    size_t GetBlockStart() const { return m_BlockStart; }
    size_t GetBlockSize() const { return m_BlockSize; }
    int GetRingIndex() const { return m_RingIndex; }
    const MetalBuffer* GetBuffer(int index) const { return m_Buffers[index].get(); }

private:
    static int KindIndex(int32_t kind);

    size_t m_BlockStart = 0;
    std::array<size_t, kKindCount> m_BlockOffsets{};
    size_t m_BlockSize = 0;
    std::array<std::shared_ptr<MetalBuffer>, kRingSize> m_Buffers;
    uint8_t* m_Contents = nullptr;
    int m_RingIndex = kRingSize - 1;
    int32_t m_Frame = 0;
    const std::atomic<int32_t>& m_CompletedFrame;
    std::array<int32_t, kRingSize> m_LastUsed{};
};

} // namespace Orvex
