// Platform/AppFramework/Locale.cpp
#include "Platform/AppFramework/Locale.h"

#include <cstdlib>

namespace Orvex {
namespace {

// The first of the locale variables that is set, as POSIX orders them; "C" and "POSIX" name no
// language.
std::string LocaleName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            const std::string text = value;
            return text == "C" || text == "POSIX" || text.starts_with("C.") ? std::string() : text;
        }
    }
    return {};
}

// "pt_BR.UTF-8@euro" → "pt-BR"; the codeset and modifier are no part of a language code.
std::string LanguageCode(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    const size_t underscore = name.find('_');
    if (underscore != std::string::npos)
        name[underscore] = '-';
    return name;
}

} // namespace

std::vector<std::string> Locale::PreferredLanguages() {
    std::vector<std::string> languages;
    const char* list = std::getenv("LANGUAGE");
    const std::string text = list != nullptr && *list != '\0' && !LocaleName().empty() ? list : LocaleName();
    for (size_t start = 0; start <= text.size();) {
        const size_t end = text.find(':', start);
        const std::string language = LanguageCode(text.substr(start, end - start));
        if (!language.empty())
            languages.push_back(language);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (languages.empty())
        languages.push_back("en");
    return languages;
}

std::string Locale::CountryCode() {
    const std::string code = LanguageCode(LocaleName());
    const size_t hyphen = code.find('-');
    return hyphen != std::string::npos ? code.substr(hyphen + 1) : std::string();
}

} // namespace Orvex
