// Platform/AppFramework/Locale.h
#pragma once
#include <string>
#include <vector>

namespace Orvex {

// The user's locale and preferred languages, taken from the environment as a desktop session sets
// them ("LANGUAGE", then "LC_ALL", "LC_MESSAGES" and "LANG" of the form ll_CC.codeset).
class Locale {
public:
    // Language codes, most preferred first; "en" when the environment names none.
    static std::vector<std::string> PreferredLanguages();
    // The current locale's region ("US" for en_US.UTF-8); empty when it names none.
    static std::string CountryCode();
};

} // namespace Orvex
