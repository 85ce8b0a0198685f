// MirvenHub/Request/RequestHeaders.cpp
#include "MirvenHub/Request/RequestHeaders.h"

#include <strings.h>

namespace Mirven {

void RequestHeaders::Set(Orvex::URLRequest& request, const std::string& name, const std::string& value) {
    for (auto& [key, existing] : request.headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            existing = value;
            return;
        }
    }
    request.headers.emplace_back(name, value);
}

std::vector<uint8_t> RequestHeaders::AsciiBytes(const std::string& text) {
    std::vector<uint8_t> bytes;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            bytes.push_back(byte);
        else if ((byte & 0xC0) != 0x80)
            bytes.push_back('?');
    }
    return bytes;
}

} // namespace Mirven
