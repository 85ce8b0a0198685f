// Runtime/ObjectModel/Serialize/BinaryTransferWriter.h
#pragma once
#include "Runtime/ObjectModel/Serialize/CachedWriter.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"
#include "Runtime/ObjectModel/Serialize/TransferTraits.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// The binary write pass: turns an object into the little-endian bytes of its stored record, with no
// padding between fields except where the transfer function aligns.
class BinaryTransferWriter {
public:
    // The two user words are set by the in-memory writers; no pass reads them.
    explicit BinaryTransferWriter(uint32_t flags = 0, int32_t userWord0 = 0, int32_t userWord1 = 0)
        : m_Flags(flags), m_UserWords{userWord0, userWord1} {}

    // Begun by the caller on a sink before the pass runs, ended after it.
    CachedWriter& GetCachedWriter() { return m_Cache; }
    uint32_t GetFlags() const { return m_Flags; }
    int32_t GetUserWord(int32_t index) const { return m_UserWords[index]; }
    bool IsReading() const { return false; }
    bool IsWriting() const { return true; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kTransferFileReferences) != 0; }
    void SetVersion(int32_t) {}

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = kMetaNone);

    void Align() { m_Cache.Align(); }
    void WriteDirect(const void* source, size_t length) { m_Cache.WriteBlocks(source, length); }
    void TransferTypeless(int32_t* length, const char* name, uint32_t metaFlags = kMetaNone);
    // Aligns after the bytes whatever the length.
    void TransferTypelessData(int32_t length, const void* source);
    // Stores the reference as two 32-bit words: the instance ID and 0 for in-memory copies, the
    // (file ID, path ID) pair with file references. The in-memory form is inline: copies run it per field.
    void TransferPPtr(int32_t instanceID) {
        if (NeedsInstanceIDRemapping()) {
            WriteFileReference(instanceID);
            return;
        }
        const int32_t words[2] = {instanceID, 0};
        m_Cache.WriteValue(words);
    }

private:
    template <class T>
    void TransferArray(T& array);
    // Stored counts are 32-bit; a container that is larger is written empty, with an error.
    int32_t WriteCount(size_t count);
    void WriteFileReference(int32_t instanceID);

    uint32_t m_Flags;
    int32_t m_UserWords[2];
    CachedWriter m_Cache;
};

template <class T>
void BinaryTransferWriter::Transfer(T& data, const char*, uint32_t) {
    if constexpr (kIsTransferScalar<T>) {
        m_Cache.WriteValue(data);
    } else if constexpr (IsTransferString<T>::value) {
        WriteDirect(data.data(), static_cast<size_t>(WriteCount(data.size())));
        Align();
    } else if constexpr (IsTransferArray<T>::value) {
        TransferArray(data);
    } else if constexpr (IsTransferPPtr<T>::value) {
        TransferPPtr(data.GetInstanceID());
    } else {
        data.Transfer(*this);
    }
}

template <class T>
void BinaryTransferWriter::TransferArray(T& array) {
    using Element = TransferArrayElement<T>;
    const size_t count = static_cast<size_t>(WriteCount(array.size()));
    if constexpr (kIsTransferScalar<Element>) {
        WriteDirect(array.data(), count * sizeof(Element));
    } else {
        for (size_t i = 0; i < count; ++i)
            Transfer(array[i], "data");
    }
}

} // namespace Orvex
