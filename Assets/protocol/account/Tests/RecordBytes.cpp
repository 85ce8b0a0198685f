// Assets/protocol/account/Tests/RecordBytes.cpp
#include "Assets/protocol/account/Tests/RecordBytes.h"

#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Tests/NetTestSupport.h"

#include <gtest/gtest.h>

namespace brask::protocol {

std::string RecordBytes::Encode(const Tovrel::Wave::IObjectBase& record) {
    Tovrel::Network::MemStream stream;
    EXPECT_TRUE(record.Serialize(stream));
    EXPECT_EQ(stream.Length(), record.Size());
    return Tovrel::Testing::ToHex(stream.ToArray());
}

bool RecordBytes::Decode(Tovrel::Wave::IObjectBase& record, const std::string& hex) {
    std::vector<uint8_t> bytes = Tovrel::Testing::FromHex(hex);
    const auto length = static_cast<int32_t>(bytes.size());
    // The length is taken before this push, so the stream is given a buffer of length + 1 bytes of
    // which only length may be read. The push can move the buffer, so data() must be called after
    // it.
    bytes.push_back(0xEE);
    Tovrel::Network::MemStream stream(bytes.data(), length + 1, 0, length, false);
    return record.Deserialize(stream);
}

void RecordBytes::ExpectFixtures(const std::vector<Fixture>& fixtures) {
    for (const Fixture& f : fixtures) {
        const auto record = f.make();
        EXPECT_EQ(Encode(*record), f.bytes) << f.what;
        EXPECT_EQ(record->Size(), f.size) << f.what;
        // Each byte is two digits and a space, except the last, which has no space: "01 00" has 5
        // characters and (5 + 1) / 3 = 2. This catches a miscounted fixture separately from a
        // wrong encoder.
        EXPECT_EQ(static_cast<int32_t>((f.bytes.size() + 1) / 3), f.size) << f.what << ": the fixture's own length";
        // NewInstance gives an empty record of the same class, so nothing left from the built
        // record can hide a field that the decode misses.
        const auto decoded = record->NewInstance();
        EXPECT_TRUE(Decode(*decoded, f.bytes)) << f.what;
        EXPECT_EQ(Encode(*decoded), f.bytes) << f.what << ": the round trip";
    }
}

} // namespace brask::protocol
