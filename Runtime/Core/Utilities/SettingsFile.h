// Runtime/Core/Utilities/SettingsFile.h
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Orvex {

// A settings file of "name = value" lines, '#' starting a comment line. Such files hold link keys,
// secrets and tokens, so a file that its group or others may use is refused, and no value is ever
// put in an error: errors name the file and the line, never what it says. Each area keeps its own
// instance and its own key names; the values are safe to read from any thread.
class SettingsFile {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    // Replaces the installed values with the file's; false (values unchanged) with an error message
    // when it is missing, usable by others or malformed.
    bool Load(const std::string& path, std::string& error);
    void Install(Values values);
    void Clear();

    // Empty when absent.
    std::string Get(std::string_view name) const;
    // A hexadecimal ("0x...") or decimal number; nothing when absent or not a number.
    std::optional<uint64_t> GetNumber(std::string_view name) const;

    // The parse of one file's text.
    static bool Parse(std::string_view text, Values& values, std::string& error);

private:
    mutable std::mutex m_Mutex;
    Values m_Values;
};

} // namespace Orvex
