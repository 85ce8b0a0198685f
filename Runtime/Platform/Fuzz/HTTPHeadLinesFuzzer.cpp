// Runtime/Platform/Fuzz/HTTPHeadLinesFuzzer.cpp
// An answer's head from any server, line by line as the transfer receives it: status codes stay
// within their three characters and every header is trimmed text of its own line.
#include "Runtime/Platform/HTTPHeadLines.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    std::vector<std::pair<std::string, std::string>> headers;
    size_t start = 0;
    while (start < head.size()) {
        const size_t end = head.find('\n', start);
        const std::string_view line = head.substr(start, end == std::string_view::npos ? end : end - start + 1);
        start += line.size();
        const int32_t status = Orvex::ParseHTTPStatus(line);
        if (status < -99 || status > 999)
            std::abort();
        Orvex::CollectHTTPHeaderLine(line, headers);
        for (const auto& [name, value] : headers) {
            if (Orvex::TrimHTTPSpaces(name) != name || Orvex::TrimHTTPSpaces(value) != value)
                std::abort();
        }
    }
    return 0;
}
