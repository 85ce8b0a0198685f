// Runtime/Text/FontDirectoryServices.h
#pragma once
// The folders installed fonts are searched in. The platform layer above installs the operating
// system's; tests install their own. The default has none.
#include <string>
#include <vector>

namespace Orvex {

class FontDirectoryServices {
public:
    virtual ~FontDirectoryServices() = default;

    virtual std::vector<std::string> GetFontDirectories() { return {}; }
};

} // namespace Orvex
