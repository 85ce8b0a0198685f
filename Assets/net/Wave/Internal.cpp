// Assets/net/Wave/Internal.cpp
#include "Assets/net/Wave/Internal.h"

#include "Assets/net/Network/Stream.h"
#include "Assets/net/Wave/ElementBudget.h"
#include "Assets/net/Wave/IObjectBase.h"
#include "Runtime/Core/Utilities/UTF8Conversion.h"

#include <bit>
#include <cxxabi.h>

namespace Tovrel::Wave {
namespace {

static_assert(std::endian::native == std::endian::little, "fields are copied as they lie in memory");

// A stream that refuses an operation reports it by raising; the serializer answers its fallback
// instead. A thread's cancellation still unwinds.
template <typename Result, typename Operation>
Result Guarded(Result fallback, Operation operation) {
    try {
        return operation();
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return fallback;
    }
}

bool WriteBytes(Network::Stream& output, const void* bytes, size_t count) {
    if (count == 0)
        return true;
    return Guarded(false, [&] {
        output.Write(static_cast<const uint8_t*>(bytes), static_cast<int32_t>(count), 0, static_cast<int32_t>(count));
        return true;
    });
}

bool ReadBytes(Network::Stream& input, void* bytes, size_t count) {
    if (count == 0)
        return true;
    return Guarded(false, [&] {
        const auto wanted = static_cast<int32_t>(count);
        return input.Read(static_cast<uint8_t*>(bytes), wanted, 0, wanted) == wanted;
    });
}

int64_t BytesLeft(Network::Stream& input) {
    return Guarded(int64_t(0), [&] {
        const int64_t left = input.Length() - input.GetPosition();
        return left > 0 ? left : int64_t(0);
    });
}

template <typename T>
bool WriteValue(Network::Stream& output, T value) {
    return WriteBytes(output, &value, sizeof(T));
}

// A value cut short keeps its reset 0: the bytes are gathered first and copied only when whole.
template <typename T>
bool ReadValue(Network::Stream& input, T& value) {
    value = T();
    T read;
    if (!ReadBytes(input, &read, sizeof(T)))
        return false;
    value = read;
    return true;
}

// The count in front of a text or byte list; it fails when the bytes it announces are not there.
bool ReadByteCount(Network::Stream& input, uint64_t limit, uint32_t unitSize, uint32_t& count) {
    if (!ReadValue(input, count))
        return false;
    return count < limit && uint64_t(count) * unitSize <= uint64_t(BytesLeft(input));
}

std::vector<uint8_t> EncodeUTF8(std::u16string_view text) {
    std::vector<uint8_t> bytes(text.size() * 3);
    const auto* source = reinterpret_cast<const uint16_t*>(text.data());
    uint8_t* target = bytes.data();
    // Lenient: an unpaired surrogate keeps its own three-byte form, as the peers' encoder writes it.
    Orvex::EncodeUTF16ToUTF8(&source, source + text.size(), &target, target + bytes.size(), true);
    bytes.resize(static_cast<size_t>(target - bytes.data()));
    return bytes;
}

} // namespace

bool Internal::Serialize(Network::Stream& output, bool value) { return WriteValue<uint8_t>(output, value ? 1 : 0); }
bool Internal::Serialize(Network::Stream& output, int8_t value) { return WriteValue(output, value); }
bool Internal::Serialize(Network::Stream& output, uint8_t value) { return WriteValue(output, value); }
bool Internal::Serialize(Network::Stream& output, int16_t value) { return WriteValue(output, value); }
bool Internal::Serialize(Network::Stream& output, uint16_t value) { return WriteValue(output, value); }
bool Internal::Serialize(Network::Stream& output, int32_t value) { return WriteValue(output, value); }
bool Internal::Serialize(Network::Stream& output, uint32_t value) { return WriteValue(output, value); }
bool Internal::Serialize(Network::Stream& output, int64_t value) { return WriteValue(output, value); }
bool Internal::Serialize(Network::Stream& output, uint64_t value) { return WriteValue(output, value); }
bool Internal::Serialize(Network::Stream& output, float value) { return WriteValue(output, value); }
bool Internal::Serialize(Network::Stream& output, double value) { return WriteValue(output, value); }

bool Internal::Serialize(Network::Stream& output, const std::vector<uint8_t>& value) {
    return WriteValue(output, static_cast<uint32_t>(value.size())) && WriteBytes(output, value.data(), value.size());
}

bool Internal::Serialize(Network::Stream& output, const IObjectBase& value) { return value.Serialize(output); }

bool Internal::SerializeUTF8String(Network::Stream& output, std::u16string_view value) {
    const std::vector<uint8_t> bytes = EncodeUTF8(value);
    return WriteValue(output, static_cast<uint32_t>(bytes.size())) && WriteBytes(output, bytes.data(), bytes.size());
}

bool Internal::SerializeUnicodeString(Network::Stream& output, std::u16string_view value) {
    return WriteValue(output, static_cast<uint32_t>(value.size())) &&
           WriteBytes(output, value.data(), value.size() * sizeof(char16_t));
}

bool Internal::Deserialize(Network::Stream& input, bool& value) {
    uint8_t byte = 0;
    const bool read = ReadValue(input, byte);
    value = byte != 0;
    return read;
}
bool Internal::Deserialize(Network::Stream& input, int8_t& value) { return ReadValue(input, value); }
bool Internal::Deserialize(Network::Stream& input, uint8_t& value) { return ReadValue(input, value); }
bool Internal::Deserialize(Network::Stream& input, int16_t& value) { return ReadValue(input, value); }
bool Internal::Deserialize(Network::Stream& input, uint16_t& value) { return ReadValue(input, value); }
bool Internal::Deserialize(Network::Stream& input, int32_t& value) { return ReadValue(input, value); }
bool Internal::Deserialize(Network::Stream& input, uint32_t& value) { return ReadValue(input, value); }
bool Internal::Deserialize(Network::Stream& input, int64_t& value) { return ReadValue(input, value); }
bool Internal::Deserialize(Network::Stream& input, uint64_t& value) { return ReadValue(input, value); }
bool Internal::Deserialize(Network::Stream& input, float& value) { return ReadValue(input, value); }
bool Internal::Deserialize(Network::Stream& input, double& value) { return ReadValue(input, value); }

bool Internal::Deserialize(Network::Stream& input, std::vector<uint8_t>& value) {
    value.clear();
    uint32_t count = 0;
    if (!ReadByteCount(input, kByteCountLimit, 1, count))
        return false;
    std::vector<uint8_t> bytes(count);
    if (!ReadBytes(input, bytes.data(), count))
        return false;
    value = std::move(bytes);
    return true;
}

bool Internal::Deserialize(Network::Stream& input, IObjectBase& value) { return value.Deserialize(input); }

bool Internal::DeserializeUTF8String(Network::Stream& input, std::u16string& value) {
    value.clear();
    uint32_t count = 0;
    if (!ReadByteCount(input, kUTF8CountLimit, 1, count))
        return false;
    std::vector<uint8_t> bytes(count);
    if (!ReadBytes(input, bytes.data(), count))
        return false;
    value = DecodeUTF8(bytes.data(), bytes.size());
    return true;
}

std::u16string Internal::DecodeUTF8(const uint8_t* bytes, size_t count) {
    std::u16string text(count, u'\0');
    text.resize(DecodeUTF8(bytes, count, text.data()));
    return text;
}

size_t Internal::DecodeUTF8(const uint8_t* bytes, size_t count, char16_t* units) {
    const uint8_t* source = bytes;
    const uint8_t* sourceEnd = source + count;
    auto* const first = reinterpret_cast<uint16_t*>(units);
    uint16_t* target = first;
    uint16_t* targetEnd = first + count;
    while (Orvex::DecodeUTF8ToUTF16(&source, sourceEnd, &target, targetEnd, true) != Orvex::kUnicodeConversionDone) {
        // An ill-formed or cut-off sequence costs one replacement per offending byte, which one
        // unit a byte always has room for.
        *target++ = 0xFFFD;
        ++source;
    }
    return static_cast<size_t>(target - first);
}

bool Internal::DeserializeUnicodeString(Network::Stream& input, std::u16string& value) {
    value.clear();
    uint32_t count = 0;
    if (!ReadByteCount(input, kUTF16CountLimit, sizeof(char16_t), count))
        return false;
    std::u16string text(count, u'\0');
    if (!ReadBytes(input, text.data(), count * sizeof(char16_t)))
        return false;
    value = std::move(text);
    return true;
}

bool Internal::DeserializeCount(Network::Stream& input, int32_t smallestElement, uint32_t& count) {
    if (!ReadValue(input, count))
        return false;
    const uint64_t smallest = smallestElement > 0 ? uint64_t(smallestElement) : 1;
    return uint64_t(count) * smallest <= uint64_t(BytesLeft(input)) && ElementBudget::Charge(count);
}

bool Internal::SerializeRaw(Network::Stream& output, const void* bytes, size_t count) {
    return WriteBytes(output, bytes, count);
}

bool Internal::DeserializeRaw(Network::Stream& input, void* bytes, size_t count) {
    return ReadBytes(input, bytes, count);
}

int32_t Internal::Size(const IObjectBase& message) { return message.Size(); }

int32_t Internal::SizeUTF8String(std::u16string_view value) {
    return 4 + static_cast<int32_t>(EncodeUTF8(value).size());
}

int32_t Internal::SizeUnicodeString(std::u16string_view value) {
    return 4 + 2 * static_cast<int32_t>(value.size());
}

} // namespace Tovrel::Wave
