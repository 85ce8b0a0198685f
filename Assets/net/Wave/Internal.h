// Assets/net/Wave/Internal.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrel::Network {
class Stream;
}

namespace Tovrel::Wave {

class IObjectBase;

// The field serializer of protocol bodies: fixed-width little-endian fields with no tags and no
// lengths in front of records. Writes answer false when the stream refuses the bytes; reads first
// reset their output, then answer false when the input ends before the field or its count exceeds
// what is left, so a hostile count reserves nothing. Texts are UTF-16 code units in memory.
class Internal {
public:
    // Counts from these on fail: UTF-8 bytes, UTF-16 code units, bytes of a byte list.
    static constexpr uint64_t kUTF8CountLimit = uint64_t(1) << 31;
    static constexpr uint64_t kUTF16CountLimit = uint64_t(1) << 30;
    static constexpr uint64_t kByteCountLimit = uint64_t(1) << 32;

    static bool Serialize(Network::Stream& output, bool value);
    static bool Serialize(Network::Stream& output, int8_t value);
    static bool Serialize(Network::Stream& output, uint8_t value);
    static bool Serialize(Network::Stream& output, int16_t value);
    static bool Serialize(Network::Stream& output, uint16_t value);
    static bool Serialize(Network::Stream& output, int32_t value);
    static bool Serialize(Network::Stream& output, uint32_t value);
    static bool Serialize(Network::Stream& output, int64_t value);
    static bool Serialize(Network::Stream& output, uint64_t value);
    static bool Serialize(Network::Stream& output, float value);
    static bool Serialize(Network::Stream& output, double value);
    static bool Serialize(Network::Stream& output, const std::vector<uint8_t>& value);
    static bool Serialize(Network::Stream& output, const IObjectBase& value);
    static bool SerializeUTF8String(Network::Stream& output, std::u16string_view value);
    static bool SerializeUnicodeString(Network::Stream& output, std::u16string_view value);

    static bool Deserialize(Network::Stream& input, bool& value);
    static bool Deserialize(Network::Stream& input, int8_t& value);
    static bool Deserialize(Network::Stream& input, uint8_t& value);
    static bool Deserialize(Network::Stream& input, int16_t& value);
    static bool Deserialize(Network::Stream& input, uint16_t& value);
    static bool Deserialize(Network::Stream& input, int32_t& value);
    static bool Deserialize(Network::Stream& input, uint32_t& value);
    static bool Deserialize(Network::Stream& input, int64_t& value);
    static bool Deserialize(Network::Stream& input, uint64_t& value);
    static bool Deserialize(Network::Stream& input, float& value);
    static bool Deserialize(Network::Stream& input, double& value);
    // A count beyond the bytes left fails with the output empty.
    static bool Deserialize(Network::Stream& input, std::vector<uint8_t>& value);
    // Decodes into the record in place.
    static bool Deserialize(Network::Stream& input, IObjectBase& value);
    // Ill-formed UTF-8 decodes to U+FFFD per offending byte; counts from 2^31 fail.
    static bool DeserializeUTF8String(Network::Stream& input, std::u16string& value);
    // Counts of code units from 2^30 fail.
    static bool DeserializeUnicodeString(Network::Stream& input, std::u16string& value);

    // UTF-8 into code units, an ill-formed or cut-off sequence decoding to U+FFFD per offending byte.
    static std::u16string DecodeUTF8(const uint8_t* bytes, size_t count);
    // The same into `units`, room for `count` of them, answering how many it wrote.
    static size_t DecodeUTF8(const uint8_t* bytes, size_t count, char16_t* units);

    // The bytes of several fixed-width fields at once, as they lie on the wire.
    static bool SerializeRaw(Network::Stream& output, const void* bytes, size_t count);
    static bool DeserializeRaw(Network::Stream& input, void* bytes, size_t count);

    // The count in front of a list or map, refused when count x the smallest encoding of one
    // element (at least one byte) exceeds the bytes left, or when the count is more than the
    // element budget open on this thread has left.
    static bool DeserializeCount(Network::Stream& input, int32_t smallestElement, uint32_t& count);

    template <typename T>
    static constexpr int32_t Size(T) { return static_cast<int32_t>(sizeof(T)); }
    static int32_t Size(const IObjectBase& message);
    static int32_t SizeUTF8String(std::u16string_view value);
    static int32_t SizeUnicodeString(std::u16string_view value);
};

} // namespace Tovrel::Wave
