// Runtime/ObjectModel/Serialize/BinaryTransferReader.h
#pragma once
#include "Runtime/ObjectModel/Serialize/CachedReader.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"
#include "Runtime/ObjectModel/Serialize/TransferTraits.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Orvex {

// The binary read pass: fills an object from the little-endian bytes of its stored record. Counts
// read from the stream are checked against the bytes left in the window before anything grows; a
// count that cannot fit marks the cursor out of bounds and leaves its array or string empty.
class BinaryTransferReader {
public:
    explicit BinaryTransferReader(uint32_t flags = 0) : m_Flags(flags) {}

    // Begun by the caller on a window before the pass runs, ended after it.
    CachedReader& GetCachedReader() { return m_Cache; }
    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const { return true; }
    bool IsWriting() const { return false; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kTransferFileReferences) != 0; }
    // True once a read left the window or a count did not fit: the record is not to be trusted.
    bool HasFailed() const { return m_Cache.IsOutOfBounds(); }
    void SetVersion(int32_t) {}

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = kMetaNone);

    void Align() { m_Cache.Align(); }
    void ReadDirect(void* destination, size_t length) { m_Cache.ReadBlocks(destination, length); }
    // The blob's length; 0 when it cannot fit in the window.
    void TransferTypeless(int32_t* length, const char* name, uint32_t metaFlags = kMetaNone);
    // Null destination skips the bytes. A length of 0 does not align.
    void TransferTypelessData(int32_t length, void* destination);
    // Reads the stored reference (8 bytes) and gives its instance id; the second word of the
    // in-memory form is ignored. That form is inline: copies run it per field.
    int32_t TransferPPtr() {
        if (NeedsInstanceIDRemapping())
            return ReadFileReference();
        int32_t words[2] = {0, 0};
        m_Cache.ReadValue(words);
        return words[0];
    }

private:
    template <class T>
    void TransferArray(T& array);
    template <class T>
    void TransferString(T& text);
    // The count that was read, or -1 (the cursor marked) when it cannot fit.
    int32_t ReadCount(size_t elementSize);
    int32_t ReadFileReference();

    uint32_t m_Flags;
    CachedReader m_Cache;
};

template <class T>
void BinaryTransferReader::Transfer(T& data, const char*, uint32_t) {
    // A stored byte other than 0 or 1 is no valid bool: any non-zero byte reads as true.
    if constexpr (std::is_same_v<T, bool>) {
        uint8_t byte = 0;
        m_Cache.ReadValue(byte);
        data = byte != 0;
    } else if constexpr (kIsTransferScalar<T>)
        m_Cache.ReadValue(data);
    else if constexpr (IsTransferString<T>::value)
        TransferString(data);
    else if constexpr (IsTransferArray<T>::value)
        TransferArray(data);
    else if constexpr (IsTransferPPtr<T>::value)
        data = T(TransferPPtr());
    else
        data.Transfer(*this);
}

template <class T>
void BinaryTransferReader::TransferArray(T& array) {
    using Element = TransferArrayElement<T>;
    const int32_t count = ReadCount(MinimumStoredSize<Element>());
    if (count < 0 || !ResizeTransferArray(array, static_cast<size_t>(count))) {
        ResizeTransferArray(array, 0);
        return;
    }
    if constexpr (kIsTransferScalar<Element> && !std::is_same_v<Element, bool>) {
        ReadDirect(array.data(), static_cast<size_t>(count) * sizeof(Element));
    } else {
        for (Element& element : array)
            Transfer(element, "data");
    }
}

template <class T>
void BinaryTransferReader::TransferString(T& text) {
    const int32_t length = ReadCount(1);
    text.clear();
    if (length > 0) {
        text.resize(static_cast<size_t>(length));
        ReadDirect(text.data(), static_cast<size_t>(length));
    }
    Align();
}

} // namespace Orvex
