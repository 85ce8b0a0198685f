// MirvenHub/Common/MirvenData.cpp
#include "MirvenHub/Common/MirvenData.h"

#include "MirvenHub/Common/MVBase64.h"

#include <algorithm>
#include <cstring>

namespace Mirven {
namespace {

int StandardValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    return c == '/' ? 63 : -1;
}

// The bytes of a group of two to four values; a group of one gives none.
void AppendGroup(MirvenData::Bytes& out, const int (&values)[4], size_t count) {
    if (count >= 2)
        out.push_back(static_cast<uint8_t>(values[0] << 2 | values[1] >> 4));
    if (count >= 3)
        out.push_back(static_cast<uint8_t>((values[1] & 0xF) << 4 | values[2] >> 2));
    if (count >= 4)
        out.push_back(static_cast<uint8_t>((values[2] & 0x3) << 6 | values[3]));
}

} // namespace

MirvenData::Bytes MirvenData::dataWithBase64EncodedString(const std::optional<std::string>& text) {
    Bytes out;
    if (!text || std::any_of(text->begin(), text->end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return out;
    int values[4] = {};
    size_t count = 0;
    for (char c : *text) {
        if (c == '=') {
            AppendGroup(out, values, count);
            return out;
        }
        const int value = StandardValue(static_cast<unsigned char>(c));
        if (value < 0)
            continue;
        values[count++] = value;
        if (count == 4) {
            AppendGroup(out, values, count);
            count = 0;
        }
    }
    return out;
}

std::string MirvenData::base64Encoding(const Bytes& data) {
    return base64EncodingWithLineLength(data, 0);
}

std::string MirvenData::base64EncodingWithLineLength(const Bytes& data, unsigned lineLength) {
    const std::string groups = MVBase64::encodeWithData(data, MVBase64::kNoLineFeed).value_or(std::string());
    if (lineLength == 0)
        return groups;
    std::string text;
    text.reserve(groups.size() + groups.size() / 4 + 1);
    // The line count is a 16-bit counter, so a length beyond its range wraps as it always has.
    uint16_t lineCount = 0;
    for (size_t at = 0; at < groups.size(); at += 4) {
        text.append(groups, at, 4);
        lineCount = static_cast<uint16_t>(lineCount + 4);
        if (lineCount >= lineLength) {
            text += '\n';
            lineCount = 0;
        }
    }
    return text;
}

bool MirvenData::hasPrefix(const Bytes& data, const Bytes& prefix) {
    return hasPrefixBytes(data, prefix.data(), prefix.size());
}

bool MirvenData::hasPrefixBytes(const Bytes& data, const void* bytes, size_t length) {
    return bytes != nullptr && length != 0 && length <= data.size() && std::memcmp(data.data(), bytes, length) == 0;
}

bool MirvenData::hasSuffix(const Bytes& data, const Bytes& suffix) {
    return hasSuffixBytes(data, suffix.data(), suffix.size());
}

bool MirvenData::hasSuffixBytes(const Bytes& data, const void* bytes, size_t length) {
    return bytes != nullptr && length != 0 && length <= data.size() &&
           std::memcmp(data.data() + data.size() - length, bytes, length) == 0;
}

} // namespace Mirven
