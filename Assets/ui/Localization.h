// Assets/ui/Localization.h
#pragma once
// The texts of every screen by key: the downloaded texts of all languages stay as their UTF-8
// bytes, and only the current language's is parsed into the key-to-text dictionary, once a
// switch. A switch remembers the choice under the preference "Language" and sends "OnLocalize"
// to everything under the UI roots, whose localising labels read their texts again.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Game {

class Localization {
public:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Dictionary = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    // The live instance, made on first use.
    static Localization& instance();
    // The instance's text for the key.
    static std::string Localize(std::string_view key);

    // Lines of a key, "=" and a text; comments begin "//", "\n" in a text is a line break.
    static Dictionary Parse(std::string_view text);
    // The " Mobile" variant of the key, else the key's text, else null.
    static const std::string* Lookup(const Dictionary& dictionary, std::string_view key);

    const std::vector<std::string>& strLanguageList() const { return languageList; }
    void set_strLanguageList(std::vector<std::string> list) { languageList = std::move(list); }
    // Null until a language is loaded.
    const std::optional<std::string>& currentLanguage() const { return mLanguage; }
    // The same name again changes nothing; an empty one empties the dictionary; a name whose text is
    // not stored yet is only remembered in the preference.
    void set_currentLanguage(const std::optional<std::string>& value);

    // Keeps the list and stores each text not stored yet under its language; loads nothing.
    void InitLoadTextAsset(std::vector<std::string> languageNames,
                           const std::map<std::string, std::string>& languageFiles);
    // Only for a language whose text is stored.
    void Load(const std::string& language);
    // Leaves languageIndex as it is.
    void Set(const std::string& language, Dictionary dictionary);
    std::string Get(std::string_view key) const;

    // The index of a known language name, else null.
    static std::optional<int32_t> IndexOf(std::string_view language);

    std::string startingLanguage = "English";
    std::vector<std::string> languageList;
    std::map<std::string, std::string, std::less<>> mStringTableDic;
    Dictionary mDictionary;
    std::optional<std::string> mLanguage;
    int32_t languageIndex = 0;

private:
    void Broadcast();
};

} // namespace Game
