// Runtime/ObjectModel/Serialize/MemoryCacheReader.h
#pragma once
#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

namespace Orvex {

template <typename T>
class DynamicArray;

// Reads a byte array in 256-byte blocks for in-memory serialization; the array is not owned.
class MemoryCacheReader : public CacheReaderBase {
public:
    static constexpr size_t kBlockSize = 256;

    explicit MemoryCacheReader(const DynamicArray<uint8_t>& bytes) : m_Bytes(bytes) {}

    void ReadRange(void* destination, size_t position, size_t length) override;
    void LockBlock(size_t blockIndex, uint8_t** begin, uint8_t** end) override;
    void UnlockBlock(size_t blockIndex) override;
    size_t GetBlockSize() const override { return kBlockSize; }
    const char* GetName() const override { return "MemoryStream"; }
    size_t GetLength() const override;
    const uint8_t* GetAddressOfMemory() override;

    int32_t GetPinCount() const { return m_PinCount; }

private:
    const DynamicArray<uint8_t>& m_Bytes;
    int32_t m_PinCount = 0;
};

} // namespace Orvex
