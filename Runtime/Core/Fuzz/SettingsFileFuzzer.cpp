// The game's settings file as a player's folder may hold it, fed arbitrary bytes: a parse either
// refuses, naming a line and never a value, or gives names and values that are whole lines' parts.
#include "Runtime/Core/Utilities/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Orvex::SettingsFile::Values values;
    std::string error;
    if (!Orvex::SettingsFile::Parse(text, values, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    Orvex::SettingsFile settings;
    settings.Install(values);
    for (const auto& [name, value] : values) {
        if (name.empty() || name.find('\n') != std::string::npos || value.find('\n') != std::string::npos ||
            settings.Get(name) != value)
            std::abort();
        settings.GetNumber(name);
    }
    return 0;
}
