// Runtime/Testing/ConsoleCapture.h
#pragma once
#include <string>

namespace Orvex {

// Records everything the engine prints to its console while alive, instead of standard output,
// so tests can compare exact texts. One at a time per process.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string GetText() const;
    void Clear();
};

} // namespace Orvex
