// Runtime/GfxDevice/GpuProgramErrors.h
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// The errors found while turning program texts into GPU programs; the shader system's error list
// derives from it to show them with the shader.
class GpuProgramErrors {
public:
    struct Error {
        std::string message;
        int32_t line;
    };

    virtual ~GpuProgramErrors() = default;
    virtual void AddError(const std::string& message, int32_t line) { m_Errors.push_back({message, line}); }
    const std::vector<Error>& GetErrors() const { return m_Errors; }

private:
    std::vector<Error> m_Errors;
};

} // namespace Orvex
