// Assets/ui/Localization.h
#pragma once
// The texts of every screen by key, held by one live scene component that survives level loads:
// the downloaded texts of all languages stay as their UTF-8 bytes, and only the current language's
// is parsed into the key-to-text dictionary, once a switch. A switch remembers the choice under the
// preference "Language" and sends "OnLocalize" to everything under the UI roots, whose localising
// labels read their texts again.
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Game {

struct Localization : PersistentSingleton<Localization> {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Dictionary = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    // What the component's texts are, kept beside its managed fields.
    struct Texts {
        // The language most recently asked for.
        std::string startingLanguage = "English";
        std::vector<std::string> languageList;
        // Entries are only added, never replaced.
        std::map<std::string, std::string, std::less<>> mStringTableDic;
        Dictionary mDictionary;
        // Null until a language is loaded.
        std::optional<std::string> mLanguage;
    };

    int32_t languageIndex;
    NativeHandle<Texts> m_Texts;

    // The live instance: the one recorded, else one in the loaded scenes, else a new one on a game
    // object "_Localization" kept across level loads. Null only while the class is not defined.
    static Localization* instance();
    // Whether an instance is recorded; makes none.
    static bool isActive() { return GetInstance() != nullptr; }
    // The recorded instance's text for the key, else for a numbered key its family's generic text
    // with the number (CAR_NAME_UNKNOWN); the key itself without either.
    static std::string Localize(std::string_view key);

    // Lines of a key, "=" and a text; comments begin "//", "\n" in a text is a line break.
    static Dictionary Parse(std::string_view text);
    // The " Mobile" variant of the key, else the key's text, else null.
    static const std::string* Lookup(const Dictionary& dictionary, std::string_view key);

    Texts& texts() { return m_Texts.Get(); }
    const std::vector<std::string>& strLanguageList() { return texts().languageList; }
    void set_strLanguageList(std::vector<std::string> list) { texts().languageList = std::move(list); }
    const std::optional<std::string>& currentLanguage() { return texts().mLanguage; }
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
    std::string Get(std::string_view key);

    // The index of a known language name, else null.
    static std::optional<int32_t> IndexOf(std::string_view language);

    // A second instance placed in a scene removes itself and its game object.
    void Awake() { ClaimInstance(); }
    void OnEnable();
    void OnDestroy();
    void Finalize() { m_Texts.Release(); }
};

} // namespace Game
