// Runtime/Animation/OffsetPtr.h
#pragma once
// A reference inside a relocatable structure: the signed distance from the field's own address
// to its target, so that the structure is valid wherever its bytes lie. The distance takes both
// 32-bit words of the field (the offset and the cache slot after it): the blocks of one chained
// allocator are separate heap blocks and can lie further apart than 32 bits reach.
#include "Runtime/Animation/BlobWriter.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

template <class T>
class OffsetPtr {
public:
    OffsetPtr() = default;
    // Offsets are relative to where the pointer lives: a copy would point elsewhere.
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    static constexpr size_t kBlobAlignment = 4;
    static size_t BlobSize(const BlobWriter& writer) { return writer.GetOffsetPtrSize(); }

    bool IsNull() const { return m_OffsetLow == 0 && m_OffsetHigh == 0; }
    T* Get() const {
        const int64_t offset = Offset();
        if (offset == 0)
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(&m_OffsetLow) + static_cast<uintptr_t>(offset));
    }
    // Null clears the pointer.
    void Set(T* target) {
        const int64_t offset = target == nullptr ? 0
                                                 : static_cast<int64_t>(reinterpret_cast<uintptr_t>(target) -
                                                                        reinterpret_cast<uintptr_t>(&m_OffsetLow));
        m_OffsetLow = static_cast<uint32_t>(static_cast<uint64_t>(offset));
        m_OffsetHigh = static_cast<uint32_t>(static_cast<uint64_t>(offset) >> 32);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // The offset, then the target in a region of its own.
    void TransferBlob(BlobWriter& writer) {
        writer.WriteOffsetPtr(!IsNull(), BlobAlignmentOf<T>());
        if (T* target = Get())
            writer.Transfer(*target, "data");
    }

private:
    int64_t Offset() const {
        return static_cast<int64_t>((static_cast<uint64_t>(m_OffsetHigh) << 32) | m_OffsetLow);
    }

    uint32_t m_OffsetLow = 0;
    uint32_t m_OffsetHigh = 0;
};

} // namespace Orvex
