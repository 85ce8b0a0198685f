// Assets/protocol/account/Tests/WireHex.cpp
#include "Assets/protocol/account/Tests/WireHex.h"

namespace brask::protocol {

// Builds expected byte bodies as text of uppercase hex pairs with one space between them. Le turns
// a number into pairs and Join strings pieces together; the table, text and zero helpers are made
// from these two. Cut relies on that fixed spacing to turn a byte count into a text length.
std::string WireHex::Le(int64_t value, int bytes) {
    static const char* const kDigits = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < bytes; ++i) {
        // The cast to unsigned gives a negative value its two's complement bytes: Le(-2, 2) is "FE
        // FF". bytes must not pass 8, the width of the value.
        const unsigned byte = static_cast<unsigned>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF);
        hex += hex.empty() ? "" : " ";
        hex += {kDigits[byte >> 4], kDigits[byte & 15]};
    }
    return hex;
}

std::string WireHex::Join(const std::vector<std::string>& parts) {
    std::string hex;
    for (const std::string& part : parts)
        hex += hex.empty() || part.empty() ? part : " " + part;
    return hex;
}

std::string WireHex::PropHex(const Props& props) {
    std::vector<std::string> parts = {Le(static_cast<int64_t>(props.size()), 4)};
    for (const auto& [key, value] : props)
        parts.push_back(Le(key, 2) + " " + Le(value, 4));
    return Join(parts);
}

std::string WireHex::Utf16(const std::string& text) {
    std::vector<std::string> parts = {Le(static_cast<int64_t>(text.size()), 4)};
    for (unsigned char c : text)
        parts.push_back(Le(c, 2));
    return Join(parts);
}

std::string WireHex::Cut(const std::string& hex, size_t bytes) { return hex.substr(0, bytes * 3 - 1); }

std::string WireHex::Zeros(int bytes) { return Join(std::vector<std::string>(static_cast<size_t>(bytes), "00")); }

} // namespace brask::protocol
