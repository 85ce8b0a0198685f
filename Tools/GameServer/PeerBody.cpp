// Tools/GameServer/PeerBody.cpp
#include "Tools/GameServer/PeerBody.h"

#include "Assets/net/Wave/ElfHash.h"

namespace Orvex {

// Decodes and encodes the tables, texts and records that message bodies are made of. The readers
// share one BodyReader, whose position moves on with each successful read, so they must be called
// in wire order; after a false return the position and the output may be partly advanced and the
// body should be given up. The writers append to a BodyWriter and return it for chaining. The
// property helpers work on decoded tables, where entry order is kept because KeysOf comparisons
// depend on it.
bool BodyReader::Take(size_t count, std::string& out) {
    // Comparing with what is left, rather than adding count to the position, cannot overflow for a
    // huge count.
    if (m_Bytes.size() - m_At < count)
        return false;
    out.assign(m_Bytes.begin() + static_cast<long>(m_At), m_Bytes.begin() + static_cast<long>(m_At + count));
    m_At += count;
    return true;
}

BodyWriter& BodyWriter::PutBytes(const std::vector<uint8_t>& bytes) {
    // The size goes first as a uint32, the form ReadGhost expects for its counted bytes.
    Put(static_cast<uint32_t>(bytes.size()));
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

std::string UTF16ToUTF8(const std::string& units) {
    std::u16string text;
    // The bound i + 1 leaves out an odd last byte.
    for (size_t i = 0; i + 1 < units.size(); i += 2)
        text += static_cast<char16_t>(static_cast<uint8_t>(units[i]) | static_cast<uint8_t>(units[i + 1]) << 8);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        // A high surrogate followed by a low one is joined, and ++i consumes the second unit: D83D
        // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner falls to
        // the next branch.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (code >= 0xD800 && code < 0xE000)
            code = 0xFFFD;
        // The lead byte marks the length and each later byte carries six bits: U+00E9 takes two
        // bytes, C3 A9.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

bool ReadText(BodyReader& reader, bool utf16, std::string& text) {
    int32_t count = 0;
    // A negative count is refused before the casts below could make it a huge size.
    if (!reader.Read(count) || count < 0)
        return false;
    // The count is in bytes for this encoding, but in two-byte units for UTF-16.
    if (!utf16)
        return reader.Take(static_cast<size_t>(count), text);
    std::string units;
    if (!reader.Take(static_cast<size_t>(count) * 2, units))
        return false;
    text = UTF16ToUTF8(units);
    return true;
}

bool ReadProperties(BodyReader& reader, PeerProperties& properties) {
    uint32_t count = 0;
    if (!reader.Read(count))
        return false;
    // Nothing is reserved from the count, so an overstated one merely fails when the bytes run
    // out. Entries already read stay in the table.
    for (uint32_t i = 0; i < count; ++i) {
        std::pair<int16_t, int32_t> property;
        if (!reader.Read(property.first) || !reader.Read(property.second))
            return false;
        properties.push_back(property);
    }
    return true;
}

bool ReadPropertyTables(BodyReader& reader, std::map<int16_t, PeerProperties>& tables) {
    uint32_t count = 0;
    if (!reader.Read(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        int16_t key = 0;
        // A repeated key appends to the table it already has, since ReadProperties does not clear
        // its output.
        if (!reader.Read(key) || !ReadProperties(reader, tables[key]))
            return false;
    }
    return true;
}

bool ReadInt16List(BodyReader& reader, std::vector<int16_t>& values) {
    uint32_t count = 0;
    if (!reader.Read(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        int16_t value = 0;
        if (!reader.Read(value))
            return false;
        values.push_back(value);
    }
    return true;
}

std::optional<int32_t> PropertyOf(const PeerProperties& properties, int16_t key) {
    // With duplicate keys the first entry wins, and SetPropertyOf replaces that same one.
    for (const auto& [name, value] : properties) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

bool HasProperty(const PeerProperties& properties, int16_t key) {
    return PropertyOf(properties, key).has_value();
}

BodyWriter& PutProperties(BodyWriter& writer, const PeerProperties& properties) {
    writer.Put(static_cast<uint32_t>(properties.size()));
    for (const auto& [key, value] : properties)
        writer.Put(key).Put(value);
    return writer;
}

int32_t ValueOf(const PeerProperties& properties, int16_t key) { return PropertyOf(properties, key).value_or(0); }

void SetPropertyOf(PeerProperties& properties, int16_t key, int32_t value) {
    for (auto& [held, old] : properties) {
        if (held == key) {
            old = value;
            return;
        }
    }
    properties.emplace_back(key, value);
}

bool ReadHeaderAndMoney(const std::vector<uint8_t>& body, PeerProperties& header, PeerProperties& money) {
    BodyReader reader(body);
    // The && order is the wire order, and AtEnd comes last to refuse trailing bytes.
    return ReadProperties(reader, header) && ReadProperties(reader, money) && reader.AtEnd();
}

PeerProperties MoneyRecordOf(const std::vector<int32_t>& balances) {
    PeerProperties money;
    // Stops at the shorter list, so missing balances leave their keys out of the record.
    for (size_t i = 0; i < kMoneyKeys.size() && i < balances.size(); ++i)
        money.emplace_back(kMoneyKeys[i], balances[i]);
    return money;
}

std::string MoneyRecordFault(const PeerProperties& money, const std::vector<int32_t>& balances) {
    if (KeysOf(money) != kMoneyKeys)
        return "money record out of order";
    // The key check has fixed the record's length, so indexing money is in range; a short balances
    // list counts as a difference.
    for (size_t i = 0; i < kMoneyKeys.size(); ++i) {
        if (i >= balances.size() || money[i].second != balances[i])
            return "money record differs from the balances held";
    }
    return {};
}

bool ReadGhost(BodyReader& reader, PeerProperties& properties, std::vector<uint8_t>& bytes) {
    uint32_t texts = 0;
    if (!ReadProperties(reader, properties) || !reader.Read(texts))
        return false;
    for (uint32_t i = 0; i < texts; ++i) {
        int16_t key = 0;
        std::string text;
        // The texts are decoded only to move the reader past them to the counted bytes.
        if (!reader.Read(key) || !ReadText(reader, true, text))
            return false;
    }
    uint32_t count = 0;
    std::string taken;
    if (!reader.Read(count) || !reader.Take(count, taken))
        return false;
    bytes.assign(taken.begin(), taken.end());
    return true;
}

BodyWriter& PutEmptyTables(BodyWriter& writer, int tables) {
    // An empty table is just its zero count, so three tables take twelve bytes.
    for (int table = 0; table < tables; ++table)
        writer.Put(uint32_t{0});
    return writer;
}

// The name passed in leaves out the package prefix; the hash covers both, so any change in
// spelling gives another id.
uint32_t MessageIdOf(const std::string& className) { return Tovrel::Wave::ElfHash("brask.protocol." + className); }

BodyWriter& PutTexts16(BodyWriter& writer, const std::vector<std::pair<int16_t, std::u16string>>& texts) {
    writer.Put<uint32_t>(static_cast<uint32_t>(texts.size()));
    for (const auto& [key, text] : texts) {
        // The count is in UTF-16 units, neither bytes nor code points, so a surrogate pair counts
        // as 2.
        writer.Put<int16_t>(key).Put<int32_t>(static_cast<int32_t>(text.size()));
        for (char16_t unit : text)
            writer.Put<uint16_t>(static_cast<uint16_t>(unit));
    }
    return writer;
}

} // namespace Orvex
