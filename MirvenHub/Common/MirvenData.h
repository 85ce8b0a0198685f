// MirvenHub/Common/MirvenData.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Mirven {

// The hub SDK's additions to byte data: a lenient standard Base64 (characters outside the alphabet
// skipped, the first "=" ends the input), its encoder with optional line breaks, and prefix and
// suffix tests.
class MirvenData {
public:
    using Bytes = std::vector<uint8_t>;

    // Empty bytes for a missing text or one that is not ASCII.
    static Bytes dataWithBase64EncodedString(const std::optional<std::string>& text);
    static std::string base64Encoding(const Bytes& data);
    // A line holds the smallest multiple of four characters not below the length; 0: one line.
    static std::string base64EncodingWithLineLength(const Bytes& data, unsigned lineLength);

    // False for an empty or longer argument.
    static bool hasPrefix(const Bytes& data, const Bytes& prefix);
    static bool hasPrefixBytes(const Bytes& data, const void* bytes, size_t length);
    static bool hasSuffix(const Bytes& data, const Bytes& suffix);
    static bool hasSuffixBytes(const Bytes& data, const void* bytes, size_t length);
};

} // namespace Mirven
