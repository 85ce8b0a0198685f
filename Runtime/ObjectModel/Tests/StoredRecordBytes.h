// Runtime/ObjectModel/Tests/StoredRecordBytes.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace Orvex {

// The little-endian bytes of a stored record, written field by field as a test's expected form.
class StoredRecordBytes {
public:
    StoredRecordBytes& Int32(int32_t value) { return Append(&value, sizeof(value)); }
    StoredRecordBytes& UInt32(uint32_t value) { return Append(&value, sizeof(value)); }
    StoredRecordBytes& Float(float value) { return Append(&value, sizeof(value)); }
    StoredRecordBytes& Byte(uint8_t value) { return Append(&value, 1); }
    StoredRecordBytes& Align() {
        while (m_Bytes.size() % 4 != 0)
            Byte(0);
        return *this;
    }
    // Length, bytes and padding to a multiple of 4.
    StoredRecordBytes& String(const std::string& text) {
        Int32(static_cast<int32_t>(text.size()));
        Append(text.data(), text.size());
        return Align();
    }

    const DynamicArray<uint8_t>& Get() const { return m_Bytes; }

private:
    StoredRecordBytes& Append(const void* data, size_t length) {
        const size_t start = m_Bytes.size();
        m_Bytes.resize_uninitialized(start + length);
        if (length != 0)
            std::memcpy(m_Bytes.data() + start, data, length);
        return *this;
    }

    DynamicArray<uint8_t> m_Bytes;
};

// The bytes as hex words, so that a failed comparison shows both records.
inline std::string HexOf(const DynamicArray<uint8_t>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
        text += (i % 4 == 3) ? ' ' : '.';
    }
    return text;
}

// The object's own read entry over all of bytes, as loading calls it; false when the read failed.
inline bool ReadObjectRecord(Object& object, const DynamicArray<uint8_t>& bytes) {
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader;
    reader.GetCachedReader().Begin(source, 0, bytes.size());
    object.TransferRead(reader);
    reader.GetCachedReader().End();
    return !reader.HasFailed();
}

inline bool WriteObjectRecord(Object& object, DynamicArray<uint8_t>& bytes) {
    MemoryCacheWriter sink(bytes);
    BinaryTransferWriter writer;
    if (!writer.GetCachedWriter().Begin(sink))
        return false;
    object.TransferWrite(writer);
    return writer.GetCachedWriter().End();
}

} // namespace Orvex
