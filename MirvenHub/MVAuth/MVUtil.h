// MirvenHub/MVAuth/MVUtil.h
#pragma once
#include "MirvenHub/Common/MirvenError.h"

#include <optional>
#include <string>

namespace Orvex {
class Bundle;
}

namespace Mirven {

// The hub SDK's small helpers: where its resources are (the "MirvenHubResource.bundle" folder in
// the main bundle, with a "<language>.lproj" bundle a language whose information dictionary holds
// the hub's texts), facts of the application and the screen, and the e-mail and phone-number tests.
class MVUtil {
public:
    // Empty when the main bundle has none.
    static std::string hubBundlePath();
    // The board pages' "MirvenHubPlugin.bundle" folder beside it; empty when the main bundle has none.
    static std::string hubPluginBundlePath();
    // The hub language's bundle, else the "en" one; false when neither opens.
    static bool hubLocaleBundle(Orvex::Bundle& bundle);
    // The text of the key in the hub's locale bundle; empty when it has none.
    static std::string localizedString(const std::string& key);
    // An error whose domain and description are the key's text.
    static MirvenError::Ptr localizedError(const std::string& key, long code);

    // The main bundle's identifier and a text of its information dictionary (empty when absent).
    static std::string packageName();
    static std::string bundleString(const char* key);
    // The statistics' version, else the short version string, else the fallback.
    static std::string appVersion(const std::string& fallback);

    // The main screen in pixels, "<width>x<height>".
    static std::string screenSize();
    static bool isLargeScreen();
    static bool isValidEmail(const std::optional<std::string>& text);

    // Phone numbers: the digits and "+" signs of a typed number; the device country's rules
    // ("KR", "JP", "US"; any other country accepts every number) and national forms.
    static std::optional<std::string> extractPhoneNumber(const std::optional<std::string>& text);
    static bool isValidPhoneNumber(const std::string& number);
    static bool isInvalidNumberKR(const std::string& number);
    static bool isInvalidNumberJP(const std::string& number);
    static bool isInvalidNumberUS(const std::string& number);
    // "" in a country without rules.
    static std::string internationalNumberToLocalNumber(const std::string& number);
    static std::string itNumToLocalNumKR(const std::string& number);
    static std::string itNumToLocalNumJP(const std::string& number);
    static std::string itNumToLocalNumUS(const std::string& number);
};

} // namespace Mirven
