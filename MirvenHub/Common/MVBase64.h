// MirvenHub/Common/MVBase64.h
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Mirven {

// Base64 in the standard alphabet (with type flags for padding and the closing line feed, and a
// whitespace-tolerant strict decoder) and in the URL-safe alphabet. Stateless; any thread.
class MVBase64 {
public:
    using Bytes = std::vector<uint8_t>;
    static constexpr int kNoPadding = 2;
    static constexpr int kNoLineFeed = 4;

    // Nothing for empty input.
    static std::optional<std::string> encodeWithData(const Bytes& data, int type);
    static std::optional<std::string> encodeWithString(const std::string& text, int type);
    // Nothing on a missing text, a non-ASCII one, a character outside the alphabet or an "=" that
    // follows a single character of its group.
    static std::optional<Bytes> decodeWithString(const std::optional<std::string>& text);
    // The decoded bytes read as UTF-8 text; nothing when they are not UTF-8.
    static std::optional<std::string> base64DecodeString(const std::optional<std::string>& text);

    // Always padded, no line feed; empty for empty input.
    static std::string encodeSafeURLwithData(const Bytes& data);
    // The text's ASCII bytes; a text that is not ASCII encodes as empty.
    static std::string base64String(const std::string& text);
    // Empty bytes for a missing or empty text; nothing on invalid input.
    static std::optional<Bytes> decodeWithSafeURLEncodedString(const std::optional<std::string>& text);
};

} // namespace Mirven
