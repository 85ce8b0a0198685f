// Reads arbitrary bytes as a stored record with strings, arrays and nested records; every outcome
// must be a clean read or a reported failure, never a fault or an allocation the bytes cannot back.
#include "Runtime/ObjectModel/Serialize/Tests/SerializeTestRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Orvex;
    DynamicArray<uint8_t> bytes;
    if (!bytes.resize_uninitialized(size))
        return 0;
    if (size != 0)
        std::memcpy(bytes.data(), data, size);
    // The first byte chooses the window, so that reads end before the source does as well.
    const size_t windowSize = size == 0 ? 0 : size - data[0] % (size + 1) / 2;
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader;
    reader.GetCachedReader().Begin(source, 0, windowSize);
    TestRecord record;
    reader.Transfer(record, "Base");
    int32_t length = 0;
    reader.TransferTypeless(&length, "blob");
    reader.TransferTypelessData(length, nullptr);
    reader.GetCachedReader().End();
    return 0;
}
