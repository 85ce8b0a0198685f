/*
 * Collects messages in an ordered set whose comparison decides both the order and what counts as a
 * duplicate.
 */
#include "Runtime/Shaders/ShaderErrors.h"

#include <tuple>

namespace Orvex {

bool ShaderError::operator<(const ShaderError& other) const {
    return std::tie(warning, file, line, platform, message) <
           std::tie(other.warning, other.file, other.line, other.platform, other.message);
}

void ShaderErrors::AddShaderError(const std::string& message, int32_t line, bool warning, bool programError) {
    ShaderError error;
    error.message = message;
    error.line = line;
    error.warning = warning;
    error.programError = programError;
    // The set keeps the entry it already has: if an equal message came first with programError
    // false, the later true flag is lost and ClearNonProgramErrors still removes the entry.
    m_Errors.insert(std::move(error));
}

void ShaderErrors::AddError(const std::string& message, int32_t line) {
    AddShaderError(message, line, false, true);
}

void ShaderErrors::AddAll(const GpuProgramErrors& other) {
    if (const auto* shaderErrors = dynamic_cast<const ShaderErrors*>(&other)) {
        m_Errors.insert(shaderErrors->m_Errors.begin(), shaderErrors->m_Errors.end());
        return;
    }
    // Another kind of list is read for message and line alone, so its entries all arrive as
    // program errors, not warnings.
    for (const GpuProgramErrors::Error& error : other.GetErrors())
        AddError(error.message, error.line);
}

void ShaderErrors::ClearNonProgramErrors() {
    std::erase_if(m_Errors, [](const ShaderError& error) { return !error.programError; });
}

bool ShaderErrors::HasErrors() const {
    // Errors sort before warnings, so the first entry tells.
    return !m_Errors.empty() && !m_Errors.begin()->warning;
}

} // namespace Orvex
