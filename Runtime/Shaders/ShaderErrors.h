// Runtime/Shaders/ShaderErrors.h
#pragma once
// The errors and warnings of one shader build, ordered and without duplicates; the device's
// program compiler adds its messages here too.
#include "Runtime/GfxDevice/GpuProgramErrors.h"

#include <cstdint>
#include <set>
#include <string>

namespace Orvex {

struct ShaderError {
    std::string message;
    std::string messageDetails;
    std::string file;
    int32_t platform = -1;
    int32_t line = -1;
    bool warning = false;
    // Kept by ClearNonProgramErrors: the entry came from compiling a program.
    bool programError = false;

    // Errors before warnings, then file, line, platform and message; details and the program flag
    // do not tell entries apart.
    bool operator<(const ShaderError& other) const;
};

class ShaderErrors : public GpuProgramErrors {
public:
    using ErrorSet = std::set<ShaderError>;

    // An entry equal to one already held is merged into it.
    void AddShaderError(const std::string& message, int32_t line, bool warning, bool programError);
    // The device's compiler messages: program errors.
    void AddError(const std::string& message, int32_t line) override;
    // Adds every entry of the other list, keeping what is already here.
    void AddAll(const GpuProgramErrors& other);
    void ClearNonProgramErrors();
    bool HasErrors() const;

    const ErrorSet& GetShaderErrors() const { return m_Errors; }
    bool IsEmpty() const { return m_Errors.empty(); }

private:
    ErrorSet m_Errors;
};

} // namespace Orvex
