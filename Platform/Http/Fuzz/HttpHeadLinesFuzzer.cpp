// Platform/Http/Fuzz/HttpHeadLinesFuzzer.cpp
// An answer's head from any server, line by line as a transfer receives it: status codes stay
// within their three characters and every header is trimmed text of its own line.
#include "Platform/Http/HttpHandle.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool IsTrimmed(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\r\n";
    return text.empty() || (kSpaces.find(text.front()) == std::string_view::npos &&
                            kSpaces.find(text.back()) == std::string_view::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    Orvex::URLHeaderList headers;
    size_t start = 0;
    while (start < head.size()) {
        const size_t end = head.find('\n', start);
        const std::string_view line = head.substr(start, end == std::string_view::npos ? end : end - start + 1);
        start += line.size();
        const int32_t status = Orvex::HttpParseStatus(line);
        if (status < -99 || status > 999)
            std::abort();
        Orvex::HttpIsBlankLine(line);
        Orvex::HttpAppendHeaderLine(line, headers);
        for (const auto& [name, value] : headers) {
            if (!IsTrimmed(name) || !IsTrimmed(value))
                std::abort();
        }
    }
    return 0;
}
