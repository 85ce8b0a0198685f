// Runtime/Animation/Tests/RecordPasses.h
#pragma once
// The binary write and read passes over one record, for the tests of stored animation records.
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvex {

inline std::vector<uint8_t> AsVector(const DynamicArray<uint8_t>& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The pass is called with the writer.
template <class Pass>
std::vector<uint8_t> WriteWith(Pass pass) {
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryTransferWriter writer;
    EXPECT_TRUE(writer.GetCachedWriter().Begin(sink));
    pass(writer);
    EXPECT_TRUE(writer.GetCachedWriter().End());
    return AsVector(bytes);
}

// False when the reader left its window or refused a count.
template <class Pass>
bool ReadWith(const std::vector<uint8_t>& stored, Pass pass) {
    DynamicArray<uint8_t> bytes;
    bytes.resize_uninitialized(stored.size());
    if (!stored.empty())
        std::memcpy(bytes.data(), stored.data(), stored.size());
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader;
    reader.GetCachedReader().Begin(source, 0, bytes.size());
    pass(reader);
    reader.GetCachedReader().End();
    return !reader.HasFailed();
}

template <class T>
std::vector<uint8_t> WriteRecord(T& data) {
    return WriteWith([&](BinaryTransferWriter& writer) { writer.Transfer(data, "data"); });
}

template <class T>
bool ReadRecord(T& data, const std::vector<uint8_t>& stored) {
    return ReadWith(stored, [&](BinaryTransferReader& reader) { reader.Transfer(data, "data"); });
}

} // namespace Orvex
