#include "Runtime/Platform/HTTPHeadLines.h"

#include <cstdlib>

namespace Orvex {

std::string_view TrimHTTPSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

int32_t ParseHTTPStatus(std::string_view statusLine) {
    const size_t space = statusLine.find(' ');
    return space == std::string_view::npos ? 0
                                           : std::atoi(std::string(statusLine.substr(space + 1, 3)).c_str());
}

void CollectHTTPHeaderLine(std::string_view line, std::vector<std::pair<std::string, std::string>>& headers) {
    if (line.starts_with("HTTP/")) {
        headers.clear();
        return;
    }
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos)
        headers.emplace_back(std::string(TrimHTTPSpaces(line.substr(0, colon))),
                             std::string(TrimHTTPSpaces(line.substr(colon + 1))));
}

} // namespace Orvex
