// Runtime/ObjectModel/Serialize/BlockMemoryCacheWriter.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/ObjectModel/Serialize/CacheWriterBase.h"

namespace Orvex {

// Keeps written bytes in separately allocated 256-byte blocks, so that one writer serves object
// after object without copying what it already holds; the blocks are read back through
// MemoryCacherReadBlocks.
class BlockMemoryCacheWriter : public CacheWriterBase {
public:
    static constexpr size_t kBlockSize = 256;

    explicit BlockMemoryCacheWriter(MemLabelId label);
    ~BlockMemoryCacheWriter() override;

    // Keeps exactly length / 256 + 1 blocks.
    bool FinishWriting(size_t finalLength) override;
    bool LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) override;
    void UnlockBlock(size_t blockIndex) override;
    size_t GetBlockSize() const override { return kBlockSize; }
    const char* GetName() const override { return "MemoryStream"; }
    size_t GetLength() const override { return m_Length; }

    uint8_t** GetBlocks() { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    int32_t GetLockCount() const { return m_LockCount; }

private:
    bool ResizeBlocks(size_t count);

    MemLabelId m_Label;
    DynamicArray<uint8_t*> m_Blocks;
    size_t m_Length = 0;
    int32_t m_LockCount = 0;
};

} // namespace Orvex
