// Runtime/Animation/OffsetPtr.h
#pragma once
// A reference inside a relocatable structure: the signed distance from the field's own address
// to its target, so that the structure is valid wherever its bytes lie. A 32-bit cache slot
// follows the offset; addresses here are wider than it, so it stays 0.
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

    bool IsNull() const { return m_Offset == 0; }
    T* Get() const {
        if (m_Offset == 0)
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(&m_Offset) + static_cast<intptr_t>(m_Offset));
    }
    // Null clears the pointer.
    void Set(T* target) {
        m_Offset = target == nullptr ? 0
                                     : static_cast<int32_t>(reinterpret_cast<intptr_t>(target) -
                                                            reinterpret_cast<intptr_t>(&m_Offset));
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
    int32_t m_Offset = 0;
    uint32_t m_CacheSlot = 0;
};

} // namespace Orvex
