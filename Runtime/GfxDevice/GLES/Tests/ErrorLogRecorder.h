// Runtime/GfxDevice/GLES/Tests/ErrorLogRecorder.h
#pragma once
// The error entries the central log writes while alive, in order. One at a time per process.
#include <string>
#include <vector>

namespace Orvex {

class ErrorLogRecorder {
public:
    ErrorLogRecorder();
    ~ErrorLogRecorder();
    ErrorLogRecorder(const ErrorLogRecorder&) = delete;
    ErrorLogRecorder& operator=(const ErrorLogRecorder&) = delete;

    const std::vector<std::string>& Errors() const;
};

} // namespace Orvex
