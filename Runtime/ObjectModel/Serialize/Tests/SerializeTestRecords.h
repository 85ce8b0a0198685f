// Runtime/ObjectModel/Serialize/Tests/SerializeTestRecords.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"

#include <vector>

namespace Orvex {

// A record with every field form the passes know, for round trips and the fuzzer.
struct TestPoint {
    static const char* GetTypeString() { return "TestPoint"; }
    int16_t x = 0;
    uint8_t flag = 0;
    EngineString label;

    // The read and the write pass both run this one function, so the order of the calls is the
    // byte layout; changing it changes both sides together.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(flag, "flag");
        // The fields before this take 2 + 1 bytes, so the label would otherwise start at an odd
        // offset. Both passes have to align at the same point, or the reader would take padding
        // for data.
        transfer.Align();
        transfer.Transfer(label, "label");
    }
};

struct TestRecord {
    static const char* GetTypeString() { return "TestRecord"; }
    int32_t count = 0;
    float scale = 0;
    bool enabled = false;
    EngineString name;
    DynamicArray<float> weights;
    std::vector<TestPoint> points;
    PPtr<Object> target;
    double precise = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(count, "count");
        transfer.Transfer(scale, "scale");
        transfer.Transfer(enabled, "enabled");
        // Follows the one-byte flag for the same reason as in TestPoint.
        transfer.Align();
        transfer.Transfer(name, "name");
        transfer.Transfer(weights, "weights");
        transfer.Transfer(points, "points", kMetaCollectReferences);
        transfer.Transfer(target, "target", kMetaCollectReferences);
        transfer.Transfer(precise, "precise");
    }
};

// Writes the value through the binary write pass into bytes.
template <class T>
bool WriteRecord(T& value, DynamicArray<uint8_t>& bytes, uint32_t flags = 0) {
    // When Begin fails nothing is transferred. Otherwise the result is that of End, so a failure
    // while finishing the output also reaches the caller.
    MemoryCacheWriter sink(bytes);
    BinaryTransferWriter writer(flags);
    if (!writer.GetCachedWriter().Begin(sink))
        return false;
    writer.Transfer(value, "Base");
    return writer.GetCachedWriter().End();
}

// Reads the value through the binary read pass over all of bytes; false when the read failed.
template <class T>
bool ReadRecord(T& value, const DynamicArray<uint8_t>& bytes, uint32_t flags = 0) {
    // Reading goes straight into the value, so after a false result it may hold a mix of old and
    // new fields. The failure state is asked for after End.
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader(flags);
    reader.GetCachedReader().Begin(source, 0, bytes.size());
    reader.Transfer(value, "Base");
    reader.GetCachedReader().End();
    return !reader.HasFailed();
}

} // namespace Orvex
