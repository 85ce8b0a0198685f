// MirvenHub/MVAuth/MVUtil.h
#pragma once
#include <string>

namespace Orvex {
class Bundle;
}

namespace Mirven {

// Where the hub's resources are: the "MirvenHubResource.bundle" folder in the main bundle, with a
// "<language>.lproj" bundle a language whose information dictionary holds the hub's texts.
class MVUtil {
public:
    // Empty when the main bundle has none.
    static std::string hubBundlePath();
    // The hub language's bundle, else the "en" one; false when neither opens.
    static bool hubLocaleBundle(Orvex::Bundle& bundle);
    // The text of the key in the hub's locale bundle; empty when it has none.
    static std::string localizedString(const std::string& key);
};

} // namespace Mirven
