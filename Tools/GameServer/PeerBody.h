// Tools/GameServer/PeerBody.h
#pragma once
// The peer's own reading and writing of message bodies: little-endian fields and the two text
// encodings, built from the byte layout rather than from the client's classes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The result code and the property keys that both listeners read or write.
inline constexpr int16_t kSuccess = 1;
inline constexpr int16_t kAccessToken = 1;
inline constexpr int16_t kCompressing = 5;
inline constexpr int16_t kAsSessionId = 116;
inline constexpr int16_t kStartup = 120;
// A player request's money record: trophy, coin, gasoline_tank, clan_badge, gacha_point, clover.
inline const std::vector<int16_t> kMoneyKeys = {314, 315, 725, 321, 320, 730};
// The coins' place among the balances held in that order.
inline constexpr size_t kCoinBalance = 1;

// The keys of a header's or a text table's entries, in their order.
template <typename Entries>
std::vector<int16_t> KeysOf(const Entries& entries) {
    std::vector<int16_t> keys;
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    return keys;
}

// Little-endian fields off a request body; every read checks what is left.
class BodyReader {
public:
    explicit BodyReader(const std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    template <typename Value>
    bool Read(Value& value) {
        if (m_Bytes.size() - m_At < sizeof(Value))
            return false;
        uint64_t bits = 0;
        for (size_t i = 0; i < sizeof(Value); ++i)
            bits |= static_cast<uint64_t>(m_Bytes[m_At + i]) << (8 * i);
        value = static_cast<Value>(bits);
        m_At += sizeof(Value);
        return true;
    }
    bool Take(size_t count, std::string& out);
    bool AtEnd() const { return m_At == m_Bytes.size(); }

private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_At = 0;
};

class BodyWriter {
public:
    template <typename Value>
    BodyWriter& Put(Value value) {
        const auto bits = static_cast<uint64_t>(value);
        for (size_t i = 0; i < sizeof(Value); ++i)
            m_Bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        return *this;
    }
    BodyWriter& PutBytes(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> Take() { return std::move(m_Bytes); }

private:
    std::vector<uint8_t> m_Bytes;
};

// A property table: a uint32 count, then an int16 key and an int32 value per entry.
using PeerProperties = std::vector<std::pair<int16_t, int32_t>>;
bool ReadProperties(BodyReader& reader, PeerProperties& properties);
// A table of property tables: a uint32 count, then an int16 key and its property table per entry.
bool ReadPropertyTables(BodyReader& reader, std::map<int16_t, PeerProperties>& tables);
// A list of int16: a uint32 count, then each value.
bool ReadInt16List(BodyReader& reader, std::vector<int16_t>& values);
BodyWriter& PutProperties(BodyWriter& writer, const PeerProperties& properties);

// A player request's body: its header, then its money record, and nothing after.
bool ReadHeaderAndMoney(const std::vector<uint8_t>& body, PeerProperties& header, PeerProperties& money);
// The balances, in kMoneyKeys' order, as a money record.
PeerProperties MoneyRecordOf(const std::vector<int32_t>& balances);
// Why a request's money record is refused against the balances held; empty when it matches them.
std::string MoneyRecordFault(const PeerProperties& money, const std::vector<int32_t>& balances);

// A property's value; nullopt when the table lacks the key.
std::optional<int32_t> PropertyOf(const PeerProperties& properties, int16_t key);
bool HasProperty(const PeerProperties& properties, int16_t key);
// A property's value, 0 when the table lacks the key.
int32_t ValueOf(const PeerProperties& properties, int16_t key);
// The key's value replaced in its place, or the entry added last when the table lacks it.
void SetPropertyOf(PeerProperties& properties, int16_t key, int32_t value);

// A ghost record: its properties, its texts (read and dropped), then its counted bytes.
bool ReadGhost(BodyReader& reader, PeerProperties& properties, std::vector<uint8_t>& bytes);
// Records of that many tables, all empty: the ghost's and the limited offer's three, say.
BodyWriter& PutEmptyTables(BodyWriter& writer, int tables);
// A message's id follows from its full name by the records' hash, so a peer names its messages as
// the client does without its classes.
uint32_t MessageIdOf(const std::string& className);

// The entry of a peer's table of request shapes with that request id, null when none has it; and
// the one of that kind, the first when none has it.
template <typename Shape, size_t N>
const Shape* ShapeWithId(const Shape (&shapes)[N], uint32_t id) {
    for (const Shape& shape : shapes) {
        if (shape.id == id)
            return &shape;
    }
    return nullptr;
}
template <typename Shape, size_t N, typename Kind>
const Shape& ShapeOfKind(const Shape (&shapes)[N], Kind kind) {
    for (const Shape& shape : shapes) {
        if (shape.kind == kind)
            return shape;
    }
    return shapes[0];
}

// A text table of UTF-16 texts: a count, then per entry a key, a unit count and the units.
BodyWriter& PutTexts16(BodyWriter& writer, const std::vector<std::pair<int16_t, std::u16string>>& texts);

// Little-endian UTF-16 units as UTF-8; a lone surrogate becomes U+FFFD.
std::string UTF16ToUTF8(const std::string& units);
// A counted text, as UTF-8 whatever its encoding on the wire.
bool ReadText(BodyReader& reader, bool utf16, std::string& text);

} // namespace Orvex
