// Runtime/Platform/HTTPHeadLines.h
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvex {

// The lines of an HTTP answer's head as a transfer receives them, one at a time from the server:
// the status line's code and the header lines as trimmed names and values.

// Without the spaces, tabs and line ends around it.
std::string_view TrimHTTPSpaces(std::string_view text);
// The number in the three characters after the first space; 0 when there is no space.
int32_t ParseHTTPStatus(std::string_view statusLine);
// A status line clears the headers gathered so far (a redirect or an interim answer came first),
// so only the final answer's stay; a line with a colon adds its name and value; others add nothing.
void CollectHTTPHeaderLine(std::string_view line, std::vector<std::pair<std::string, std::string>>& headers);

} // namespace Orvex
