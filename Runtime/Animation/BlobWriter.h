// Runtime/Animation/BlobWriter.h
#pragma once
// Copies a structure linked by offset pointers, and everything it reaches, into one contiguous
// byte buffer laid out as the structures are in memory: each pointee gets a region of its own at
// the end of the buffer, aligned for its type, and each field starts aligned within its region.
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace Orvex {

class BlobWriter;

template <class T>
constexpr size_t BlobAlignmentOf() {
    if constexpr (std::is_arithmetic_v<T>)
        return sizeof(T);
    else
        return T::kBlobAlignment;
}

template <class T>
size_t BlobSizeOf(const BlobWriter& writer) {
    if constexpr (std::is_arithmetic_v<T>)
        return sizeof(T);
    else
        return T::BlobSize(writer);
}

class BlobWriter {
public:
    // The platform whose pointers carry the cache slot after the offset.
    static constexpr int32_t kTargetWithCacheSlot = -2;
    static constexpr uint32_t kSwapBytesFlag = 0x200;

    BlobWriter(DynamicArray<uint8_t>& buffer, uint32_t flags, int32_t targetCode);
    BlobWriter(const BlobWriter&) = delete;
    BlobWriter& operator=(const BlobWriter&) = delete;

    // Reserves a zeroed region for `source` at the end of the blob.
    bool Push(size_t size, const void* source, size_t alignment);
    void Pop();
    // Writes the offset of a pointer field at the cursor: to the aligned end of the blob, where the
    // caller writes the target next, or 0 for a null pointer.
    void WriteOffsetPtr(bool nonNull, size_t targetAlignment);
    bool HasWidePointers() const { return m_TargetCode == kTargetWithCacheSlot; }
    // Bytes one offset pointer takes in this writer's layout.
    size_t GetOffsetPtrSize() const { return 4 + (m_WideOffsets ? 4 : 0) + (HasWidePointers() ? 4 : 0); }

    // One field by the per-field protocol: a region of its own when one is due, then aligned
    // within the region, then its value or its own fields.
    template <class T>
    void Transfer(T& data, const char* name);
    // The element run of an array of 32-bit integers.
    void TransferUInt32ArrayData(const uint32_t* data, uint32_t count);

    size_t GetCursorPosition() const;

private:
    struct BlobContext {
        size_t start;
        size_t cursor;
        const void* source;
        size_t size;
    };

    void AlignCursor(size_t alignment);
    void WriteScalar(const void* value, size_t size);
    void WriteOffsetValue(size_t position, uint32_t low, uint32_t high);

    DynamicArray<uint8_t>& m_Buffer;
    int32_t m_TargetCode;
    bool m_OpensRegion = true;
    bool m_WideOffsets;
    bool m_SwapBytes;
    std::vector<BlobContext> m_Contexts;
};

template <class T>
void BlobWriter::Transfer(T& data, const char*) {
    const bool opened = m_OpensRegion;
    if (opened && !Push(BlobSizeOf<T>(*this), &data, BlobAlignmentOf<T>()))
        return;
    AlignCursor(BlobAlignmentOf<T>());
    if constexpr (std::is_arithmetic_v<T>)
        WriteScalar(&data, sizeof(T));
    else
        data.TransferBlob(*this);
    if (opened)
        Pop();
}

} // namespace Orvex
