// Runtime/Meshes/Tests/LogCounter.h
#pragma once
#include "Runtime/Testing/ConsoleCapture.h"

#include <string>

namespace Orvex {

// How often the text was printed since the capture began.
inline int CountOf(const ConsoleCapture& console, const std::string& text) {
    const std::string all = console.GetText();
    int count = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size()))
        ++count;
    return count;
}

} // namespace Orvex
