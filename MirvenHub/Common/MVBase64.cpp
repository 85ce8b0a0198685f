// MirvenHub/Common/MVBase64.cpp
#include "MirvenHub/Common/MVBase64.h"

#include "MirvenHub/Common/MirvenString.h"

#include <algorithm>

namespace Mirven {
namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int SymbolValue(const char* alphabet, unsigned char c) {
    if (c == 0)
        return -1;
    const char* found = std::find(alphabet, alphabet + 64, static_cast<char>(c));
    return found != alphabet + 64 ? static_cast<int>(found - alphabet) : -1;
}

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Each group of up to three bytes as two to four symbols; the padding fills a short group to four.
std::string Encode(const MVBase64::Bytes& data, const char* alphabet, bool pad) {
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4 + 1);
    for (size_t at = 0; at < data.size(); at += 3) {
        const size_t left = std::min<size_t>(3, data.size() - at);
        uint32_t group = static_cast<uint32_t>(data[at]) << 16;
        if (left > 1)
            group |= static_cast<uint32_t>(data[at + 1]) << 8;
        if (left > 2)
            group |= data[at + 2];
        for (size_t symbol = 0; symbol <= left; ++symbol)
            text += alphabet[(group >> (18 - 6 * symbol)) & 0x3F];
        if (pad)
            text.append(3 - left, '=');
    }
    return text;
}

// Adds the n-th symbol's six bits: a symbol starts a byte, completes one and starts the next, or
// completes one, by its place in its group of four.
void AddSymbol(MVBase64::Bytes& out, uint8_t& pending, size_t n, int value) {
    switch (n % 4) {
    case 0: pending = static_cast<uint8_t>(value << 2); break;
    case 1: out.push_back(static_cast<uint8_t>(pending | (value >> 4))); pending = static_cast<uint8_t>(value << 4); break;
    case 2: out.push_back(static_cast<uint8_t>(pending | (value >> 2))); pending = static_cast<uint8_t>(value << 6); break;
    default: out.push_back(static_cast<uint8_t>(pending | value)); break;
    }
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
    Bytes out;
    uint8_t pending = 0;
    size_t n = 0;
    for (size_t at = 0; at < text->size(); ++at) {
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
    return out;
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
    Bytes out;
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
    return out;
}

} // namespace Mirven
