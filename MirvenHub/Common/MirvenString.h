// MirvenHub/Common/MirvenString.h
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace Mirven {

// The hub SDK's text additions: percent escapes both ways, key=value pairs, JSON text to a
// dictionary, the substring test and standard Base64 of UTF-8 text. Stateless; any thread.
class MirvenString {
public:
    // Every byte outside A-Z a-z 0-9 - . _ ~ as an upper-case %XX escape.
    static std::string mv_URLStringByAddingPercentEscapes(const std::string& text);
    // The same, leaving the URL's reserved characters ! * ' ( ) ; : @ & = + $ , / ? # [ ] as they are.
    static std::string mv_URLStringByAddingLegalPercentEscapes(const std::string& text);
    // Nothing when the unescaped bytes are not UTF-8.
    static std::optional<std::string> mv_stringByUrlDecoding(const std::string& text);
    static nlohmann::ordered_json mv_deserializedDictionary(const std::string& text);
    // An empty object when the text is not JSON or exceeds the decoding bounds.
    static nlohmann::ordered_json stringToDictionary(const std::string& text);
    // False for an empty argument.
    static bool containsString(const std::string& text, const std::string& part);
    static std::optional<std::string> base64DecodeString(const std::string& text);
    static std::string base64String(const std::string& text);

    static bool isValidUTF8(const std::string& text);
};

} // namespace Mirven
