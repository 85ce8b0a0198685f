// MirvenHub/Common/MVBase64.cpp
#include "MirvenHub/Common/MVBase64.h"

#include "MirvenHub/Common/MirvenString.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Mirven {
namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Each byte's value in an alphabet, -1 outside it; built once, so decoding costs one load a symbol.
struct SymbolTable {
    int8_t values[256];
    explicit SymbolTable(const char* alphabet) {
        std::fill(std::begin(values), std::end(values), static_cast<int8_t>(-1));
        for (int value = 0; value < 64; ++value)
            values[static_cast<unsigned char>(alphabet[value])] = static_cast<int8_t>(value);
    }
};

const int8_t* Table(const char* alphabet) {
    static const SymbolTable standard(kStandard);
    static const SymbolTable urlSafe(kUrlSafe);
    return (alphabet == kStandard ? standard : urlSafe).values;
}

int SymbolValue(const char* alphabet, unsigned char c) {
    return Table(alphabet)[c];
}

// Eight bytes at a time: any high bit in the word is a byte outside ASCII.
bool IsAscii(const std::string& text) {
    uint64_t high = 0;
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof(word));
        high |= word;
    }
    for (; at < text.size(); ++at)
        high |= static_cast<unsigned char>(text[at]);
    return (high & 0x8080808080808080ull) == 0;
}

// Each group of up to three bytes as two to four symbols; the padding fills a short group to four.
std::string Encode(const MVBase64::Bytes& data, const char* alphabet, bool pad) {
    std::string text((data.size() + 2) / 3 * 4, '\0');
    char* out = text.data();
    const uint8_t* in = data.data();
    size_t left = data.size();
    for (; left >= 3; left -= 3, in += 3) {
        const uint32_t group = static_cast<uint32_t>(in[0]) << 16 | static_cast<uint32_t>(in[1]) << 8 | in[2];
        *out++ = alphabet[group >> 18];
        *out++ = alphabet[(group >> 12) & 0x3F];
        *out++ = alphabet[(group >> 6) & 0x3F];
        *out++ = alphabet[group & 0x3F];
    }
    if (left > 0) {
        const uint32_t group = static_cast<uint32_t>(in[0]) << 16 | (left > 1 ? static_cast<uint32_t>(in[1]) << 8 : 0u);
        *out++ = alphabet[group >> 18];
        *out++ = alphabet[(group >> 12) & 0x3F];
        if (left > 1)
            *out++ = alphabet[(group >> 6) & 0x3F];
        if (pad)
            out = std::fill_n(out, 3 - left, '=');
    }
    text.resize(static_cast<size_t>(out - text.data()));
    return text;
}

// Adds the n-th symbol's six bits: a symbol starts a byte, completes one and starts the next, or
// completes one, by its place in its group of four. The output is sized for the whole text first
// (three bytes a group of four, and one group's worth over), so writes need no capacity checks.
void AddSymbol(uint8_t*& out, uint8_t& pending, size_t n, int value) {
    switch (n % 4) {
    case 0: pending = static_cast<uint8_t>(value << 2); break;
    case 1: *out++ = static_cast<uint8_t>(pending | (value >> 4)); pending = static_cast<uint8_t>(value << 4); break;
    case 2: *out++ = static_cast<uint8_t>(pending | (value >> 2)); pending = static_cast<uint8_t>(value << 6); break;
    default: *out++ = static_cast<uint8_t>(pending | value); break;
    }
}

size_t DecodedBound(const std::string& text) {
    return text.size() / 4 * 3 + 3;
}

bool IsStandardWhitespace(char c) {
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool IsUrlSafeSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '=';
}

} // namespace

std::optional<std::string> MVBase64::encodeWithData(const Bytes& data, int type) {
    if (data.empty())
        return std::nullopt;
    std::string text = Encode(data, kStandard, (type & kNoPadding) == 0);
    if ((type & kNoLineFeed) == 0)
        text += '\n';
    return text;
}

std::optional<std::string> MVBase64::encodeWithString(const std::string& text, int type) {
    return encodeWithData(Bytes(text.begin(), text.end()), type);
}

std::optional<MVBase64::Bytes> MVBase64::decodeWithString(const std::optional<std::string>& text) {
    if (!text || !IsAscii(*text))
        return std::nullopt;
    Bytes decoded(DecodedBound(*text));
    uint8_t* out = decoded.data();
    uint8_t pending = 0;
    size_t n = 0;
    const int8_t* values = Table(kStandard);
    const auto* symbols = reinterpret_cast<const unsigned char*>(text->data());
    for (size_t at = 0; at < text->size(); ++at) {
        // Whole groups of four symbols, the common case, take no per-symbol branches.
        while (n % 4 == 0 && at + 4 <= text->size()) {
            if ((values[symbols[at]] | values[symbols[at + 1]] | values[symbols[at + 2]] | values[symbols[at + 3]]) < 0)
                break;
            const int group = values[symbols[at]] << 18 | values[symbols[at + 1]] << 12 |
                              values[symbols[at + 2]] << 6 | values[symbols[at + 3]];
            out[0] = static_cast<uint8_t>(group >> 16);
            out[1] = static_cast<uint8_t>(group >> 8);
            out[2] = static_cast<uint8_t>(group);
            out += 3;
            at += 4;
        }
        if (at >= text->size())
            break;
        const char c = (*text)[at];
        if (c == '=') {
            const bool nextIsPadding = at + 1 < text->size() && (*text)[at + 1] == '=';
            if (!nextIsPadding && n % 4 == 1)
                return std::nullopt;
            continue;
        }
        if (IsStandardWhitespace(c))
            continue;
        const int value = SymbolValue(kStandard, static_cast<unsigned char>(c));
        if (value < 0)
            return std::nullopt;
        AddSymbol(out, pending, n++, value);
    }
    decoded.resize(static_cast<size_t>(out - decoded.data()));
    return decoded;
}

std::optional<std::string> MVBase64::base64DecodeString(const std::optional<std::string>& text) {
    const std::optional<Bytes> bytes = decodeWithString(text);
    if (!bytes)
        return std::nullopt;
    std::string decoded(bytes->begin(), bytes->end());
    return MirvenString::isValidUTF8(decoded) ? std::optional<std::string>(std::move(decoded)) : std::nullopt;
}

std::string MVBase64::encodeSafeURLwithData(const Bytes& data) {
    return Encode(data, kUrlSafe, true);
}

std::string MVBase64::base64String(const std::string& text) {
    return IsAscii(text) ? encodeSafeURLwithData(Bytes(text.begin(), text.end())) : std::string();
}

std::optional<MVBase64::Bytes> MVBase64::decodeWithSafeURLEncodedString(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return Bytes();
    if (!IsAscii(*text))
        return std::nullopt;
    Bytes decoded(DecodedBound(*text));
    uint8_t* out = decoded.data();
    uint8_t pending = 0;
    size_t n = 0;
    for (char c : *text) {
        if (IsUrlSafeSkipped(c))
            continue;
        const int value = SymbolValue(kUrlSafe, static_cast<unsigned char>(c));
        if (value < 0)
            return std::nullopt;
        AddSymbol(out, pending, n++, value);
    }
    // A group of one symbol carries no whole byte.
    if (n % 4 == 1)
        return std::nullopt;
    decoded.resize(static_cast<size_t>(out - decoded.data()));
    return decoded;
}

} // namespace Mirven
