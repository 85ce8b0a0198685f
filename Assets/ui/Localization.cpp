// Assets/ui/Localization.cpp
#include "Assets/ui/Localization.h"

#include "Assets/ui/UILocalize.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/PlayerPrefs.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Game {
namespace {

// Turns downloaded "key = text" lines into a dictionary and answers look-ups from it.
// InitLoadTextAsset stores the raw texts first; set_currentLanguage then picks between emptying,
// loading and only remembering, and Load parses the stored text and has the labels read again.
// Look-ups go from the mobile variant to the plain key, then to a numbered key's family, then to
// the key itself. All of this works on the Texts of one recorded instance.
constexpr const char* kLanguagePreference = "Language";
constexpr std::string_view kMobileSuffix = " Mobile";
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// The result is a view into the argument, so it must not outlive it. The early return for blank
// text matters because substr throws when its start is npos.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string WithLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        // A backslash before any other character, or at the very end, is copied as it is. There is
        // no escape for the backslash itself: two backslashes and an n give one backslash and a
        // line break.
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
            result += '\n';
            ++at;
        } else {
            result += text[at];
        }
    }
    return result;
}

// A key of a family made of a prefix and a number, such as CAR_NAME_1231, that has no text of its
// own takes its family's generic text (CAR_NAME_UNKNOWN = Car No. {0}) with the number, so that a
// number a server sends beyond the game's data still reads as a name; null without one.
std::optional<std::string> NumberedText(const Localization::Dictionary& dictionary, std::string_view key) {
    // For CAR_NAME_5551 the last non-digit is at 8, so digits is 9 and the number is "5551". An
    // all-digit or empty key gives npos + 1, which wraps to 0 and is turned away below, as is a
    // key that ends without a digit.
    const size_t digits = key.find_last_not_of("0123456789") + 1;
    if (digits == 0 || digits == key.size())
        return std::nullopt;
    const std::string_view prefix = key.substr(0, digits);
    // Both spellings of a family end in one underscore: CAR_NAME_ gives CAR_NAME_UNKNOWN, and
    // SUI_TITLE_D gives SUI_TITLE_D_UNKNOWN.
    const std::string generic = std::string(prefix) + (prefix.back() == '_' ? "UNKNOWN" : "_UNKNOWN");
    const std::string* text = Localization::Lookup(dictionary, generic);
    if (text == nullptr)
        return std::nullopt;
    // A copy, so the dictionary's generic text keeps its slot for the next number. Only the first
    // {0} is filled.
    std::string named = *text;
    const size_t slot = named.find("{0}");
    if (slot != std::string::npos)
        named.replace(slot, 3, key.substr(digits));
    return named;
}

void StoreLine(std::string_view line, Localization::Dictionary& dictionary) {
    // Tested before trimming, so a line with a space ahead of the slashes is stored as a key that
    // begins with them.
    if (line.starts_with("//"))
        return;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == line.size())
        return;
    // A later line with the same key wins. The text is trimmed before its breaks are made, so a
    // written "\n" at either end survives as a line break.
    dictionary.insert_or_assign(std::string(Trim(line.substr(0, equals))),
                                WithLineBreaks(Trim(line.substr(equals + 1))));
}

} // namespace

Localization* Localization::instance() {
    if (Localization* recorded = GetInstance())
        return recorded;
    if (Orvex::ManagedTypeArgument<Localization>::s_Class == nullptr)
        return nullptr;
    Localization* live = OrvexEngine::Object::FindObjectOfType<Localization>();
    if (live == nullptr) {
        const OrvexEngine::GameObject holder("_Localization");
        OrvexEngine::Object::DontDestroyOnLoad(holder);
        live = holder.AddComponent<Localization>();
        // A scene whose scripts lack the kit's assembly cannot hold one.
        if (live == nullptr)
            OrvexEngine::Object::DestroyImmediate(holder);
    }
    // Records an instance found in the scene too, so later calls return early and GetInstance sees
    // it.
    if (live != nullptr)
        s_Instance.store(live, std::memory_order_release);
    return live;
}

std::string Localization::Localize(std::string_view key) {
    // A new instance would hold no texts and answer the key, so a look-up makes none.
    Localization* live = GetInstance();
    return live != nullptr ? live->Get(key) : std::string(key);
}

Localization::Dictionary Localization::Parse(std::string_view text) {
    Dictionary dictionary;
    // One rehash-free fill: lines are at most the line feeds and carriage returns plus one.
    dictionary.reserve(size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t at = 0;
    while (true) {
        // The cast keeps UTF-8 text whole: where char is signed, bytes from 128 up would compare
        // as negative and be skipped. This loop also eats the line end that the previous round
        // stopped at, and blank lines with it.
        while (at < text.size() && static_cast<unsigned char>(text[at]) < 32)
            ++at;
        if (at == text.size())
            return dictionary;
        size_t end = at;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        StoreLine(text.substr(at, end - at), dictionary);
        at = end;
    }
}

// The pointer leads into the dictionary, so it holds only until that entry is removed or the
// dictionary is cleared or replaced.
const std::string* Localization::Lookup(const Dictionary& dictionary, std::string_view key) {
    // Reused, so a look-up allocates only for a key longer than any before.
    thread_local std::string mobileKey;
    mobileKey.assign(key).append(kMobileSuffix);
    auto found = dictionary.find(std::string_view(mobileKey));
    if (found == dictionary.end())
        found = dictionary.find(key);
    return found != dictionary.end() ? &found->second : nullptr;
}

std::string Localization::Get(std::string_view key) {
    const std::string* text = Lookup(texts().mDictionary, key);
    if (text != nullptr)
        return *text;
    return NumberedText(texts().mDictionary, key).value_or(std::string(key));
}

void Localization::set_currentLanguage(const std::optional<std::string>& value) {
    Texts& state = texts();
    // Also true for null before the first load, when both sides are empty.
    if (value == state.mLanguage)
        return;
    state.startingLanguage = value.value_or(std::string());
    if (!value || value->empty()) {
        state.mDictionary.clear();
        OrvexEngine::PlayerPrefs::DeleteKey(kLanguagePreference);
    } else if (state.mStringTableDic.contains(*value)) {
        Load(*value);
    } else {
        // mLanguage stays as it was, so asking for the same name again once its text is stored
        // passes the check above and loads it.
        OrvexEngine::PlayerPrefs::SetString(kLanguagePreference, value->c_str());
    }
}

void Localization::InitLoadTextAsset(std::vector<std::string> languageNames,
                                     const std::map<std::string, std::string>& languageFiles) {
    Texts& state = texts();
    state.languageList = std::move(languageNames);
    for (const auto& [language, text] : languageFiles)
        state.mStringTableDic.try_emplace(language, text);
}

void Localization::Load(const std::string& language) {
    Texts& state = texts();
    state.mLanguage = language;
    if (const std::optional<int32_t> index = IndexOf(language))
        languageIndex = *index;
    OrvexEngine::PlayerPrefs::SetString(kLanguagePreference, language.c_str());
    state.mDictionary = Parse(state.mStringTableDic.at(language));
    // Comes last because the labels read the new dictionary as they are told.
    UILocalize::LocalizeAll();
}

// The dictionary is not added to the stored texts, so set_currentLanguage cannot load this name
// later unless a text is stored under it.
void Localization::Set(const std::string& language, Dictionary dictionary) {
    Texts& state = texts();
    state.mLanguage = language;
    OrvexEngine::PlayerPrefs::SetString(kLanguagePreference, language.c_str());
    state.mDictionary = std::move(dictionary);
    UILocalize::LocalizeAll();
}

std::optional<int32_t> Localization::IndexOf(std::string_view language) {
    // The position is the value kept in languageIndex, so the order matters: Korean is 0, German
    // 5. Names match exactly, case included.
    static constexpr std::array<std::string_view, 9> kNames = {
        "Korean", "English", "Japanese", "Chinese", "French", "German", "Italian", "Spanish", "Chinese2"};
    for (size_t index = 0; index < kNames.size(); ++index)
        if (kNames[index] == language)
            return static_cast<int32_t>(index);
    return std::nullopt;
}

void Localization::OnEnable() {
    if (GetInstance() == nullptr)
        s_Instance.store(this, std::memory_order_release);
}

void Localization::OnDestroy() {
    ReleaseInstance();
    m_Texts.Release();
}

} // namespace Game
