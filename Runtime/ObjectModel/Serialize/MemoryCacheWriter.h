// Runtime/ObjectModel/Serialize/MemoryCacheWriter.h
#pragma once
#include "Runtime/ObjectModel/Serialize/CacheWriterBase.h"

namespace Orvex {

template <typename T>
class DynamicArray;

// Writes a growable byte array in 256-byte blocks for in-memory serialization; the array is not
// owned and grows geometrically to cover every block pinned.
class MemoryCacheWriter : public CacheWriterBase {
public:
    static constexpr size_t kBlockSize = 256;

    explicit MemoryCacheWriter(DynamicArray<uint8_t>& bytes) : m_Bytes(bytes) {}

    bool FinishWriting(size_t finalLength) override;
    bool LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) override;
    void UnlockBlock(size_t blockIndex) override;
    size_t GetBlockSize() const override { return kBlockSize; }
    const char* GetName() const override { return "MemoryStream"; }
    size_t GetLength() const override;

    int32_t GetPinCount() const { return m_PinCount; }

private:
    bool GrowTo(size_t length);

    DynamicArray<uint8_t>& m_Bytes;
    int32_t m_PinCount = 0;
};

} // namespace Orvex
