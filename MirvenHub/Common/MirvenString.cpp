// MirvenHub/Common/MirvenString.cpp
#include "MirvenHub/Common/MirvenString.h"

#include "MirvenHub/Common/MirvenData.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace Mirven {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The reserved characters of a URL, which the legal escaping leaves as they are.
bool IsReserved(unsigned char c) {
    return std::string_view("!*'();:@&=+$,/?#[]").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string Escaped(const std::string& text, bool keepReserved) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size() * 3);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte) || (keepReserved && IsReserved(byte))) {
            escaped += c;
            continue;
        }
        escaped += '%';
        escaped += kHex[byte >> 4];
        escaped += kHex[byte & 0xF];
    }
    return escaped;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

std::string MirvenString::mv_URLStringByAddingPercentEscapes(const std::string& text) {
    return Escaped(text, false);
}

std::string MirvenString::mv_URLStringByAddingLegalPercentEscapes(const std::string& text) {
    return Escaped(text, true);
}

std::optional<std::string> MirvenString::mv_stringByUrlDecoding(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const int high = at + 2 < text.size() && text[at] == '%' ? HexValue(text[at + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[at + 2]) : -1;
        if (low < 0) {
            decoded += text[at];
            continue;
        }
        decoded += static_cast<char>(high << 4 | low);
        at += 2;
    }
    return isValidUTF8(decoded) ? std::optional<std::string>(std::move(decoded)) : std::nullopt;
}

nlohmann::ordered_json MirvenString::mv_deserializedDictionary(const std::string& text) {
    nlohmann::ordered_json dictionary = nlohmann::ordered_json::object();
    for (const std::string& piece : Split(text, '&')) {
        const std::vector<std::string> parts = Split(piece, '=');
        if (parts.size() < 2)
            continue;
        // A value that does not decode has no text to store; its pair is dropped.
        if (const std::optional<std::string> value = mv_stringByUrlDecoding(parts[1]))
            dictionary[parts[0]] = *value;
    }
    return dictionary;
}

nlohmann::ordered_json MirvenString::stringToDictionary(const std::string& text) {
    nlohmann::ordered_json parsed = Orvex::BoundedJsonReader::ParseOrdered(text, "stringToDictionary");
    return parsed.is_discarded() ? nlohmann::ordered_json::object() : parsed;
}

bool MirvenString::containsString(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

std::optional<std::string> MirvenString::base64DecodeString(const std::string& text) {
    const MirvenData::Bytes bytes = MirvenData::dataWithBase64EncodedString(text);
    std::string decoded(bytes.begin(), bytes.end());
    return isValidUTF8(decoded) ? std::optional<std::string>(std::move(decoded)) : std::nullopt;
}

std::string MirvenString::base64String(const std::string& text) {
    return MirvenData::base64Encoding(MirvenData::Bytes(text.begin(), text.end()));
}

bool MirvenString::isValidUTF8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        size_t length = 1;
        uint32_t code = lead;
        uint32_t least = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if (lead >= 0x80) {
            return false;
        }
        if (text.size() - at < length)
            return false;
        for (size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

} // namespace Mirven
