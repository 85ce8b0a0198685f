/*
 * Loads a folder's Info.plist into memory and answers typed lookups from that copy, so later
 * changes to the file show only after another Open. Each typed getter finds the key, asks the
 * value for a pointer of the wanted type and copies through it. A missing key and a wrong type
 * both end as a null pointer, and so as false.
 */
#include "Platform/AppFramework/Bundle.h"

#include "Platform/AppFramework/PropertyListFile.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

namespace Orvex {

namespace {

// Information dictionaries are a few kilobytes; anything far larger is not one.
constexpr size_t kMaxInfoFileSize = 16 * 1024 * 1024;

// A missing file answers false without a line: every key of a bundle without one is absent, and the
// callers that need a key report its absence themselves.
bool ParseInfoFile(const std::string& path, PropertyValue& out) {
    // A directory of that name is not taken for a missing file: it goes on to the read instead of
    // ending silently here.
    if (!IsRegularFile(path) && !IsDirectory(path))
        return false;
    std::string bytes;
    if (!ReadFileToString(bytes, path)) {
        ReportError(0, ("Could not read the bundle information file " + path).c_str());
        return false;
    }
    // The size is tested first, so an oversized file never reaches the parser. Exactly 16,777,216
    // bytes still passes; one more is refused with the same message as a parse failure.
    if (bytes.size() <= kMaxInfoFileSize && PropertyListFile::ReadDictionary(bytes, out))
        return true;
    ReportError(0, ("The bundle information file " + path + " holds no property-list dictionary").c_str());
    return false;
}

// Copies the value out when it holds the type asked for.
template <typename T>
bool Take(const T* value, T& out) {
    if (value == nullptr)
        return false;
    out = *value;
    return true;
}

} // namespace

bool Bundle::Open(const std::string& folder) {
    m_Path = folder;
    // Dropped before reading, so reopening on another folder cannot keep answering from the
    // previous one. The path stays set even when the open fails.
    m_Info = PropertyValue();
    if (ParseInfoFile(AppendPathName(folder, "Info.plist"), m_Info))
        return true;
    // Clears whatever a failed parse may have left behind, so that a failed open leaves no partial
    // dictionary.
    m_Info = PropertyValue();
    return false;
}

const PropertyValue* Bundle::Find(const char* key) const {
    return key != nullptr ? m_Info.Find(key) : nullptr;
}

std::string Bundle::GetIdentifier() const {
    std::string identifier;
    // The result can be ignored: on failure GetString leaves the text as it was, which is empty.
    GetString("CFBundleIdentifier", identifier);
    return identifier;
}

std::string Bundle::GetVersion() const {
    std::string version;
    GetString("CFBundleVersion", version);
    return version;
}

bool Bundle::HasKey(const char* key) const {
    return Find(key) != nullptr;
}

bool Bundle::GetString(const char* key, std::string& out) const {
    const PropertyValue* value = Find(key);
    return value != nullptr && Take(value->AsString(), out);
}

bool Bundle::GetBool(const char* key, bool& out) const {
    const PropertyValue* value = Find(key);
    return value != nullptr && Take(value->AsBool(), out);
}

bool Bundle::GetInteger(const char* key, int64_t& out) const {
    const PropertyValue* value = Find(key);
    return value != nullptr && Take(value->AsInteger(), out);
}

bool Bundle::GetReal(const char* key, double& out) const {
    const PropertyValue* value = Find(key);
    return value != nullptr && Take(value->AsReal(), out);
}

bool Bundle::GetStringArray(const char* key, std::vector<std::string>& out) const {
    const PropertyValue* value = Find(key);
    const PropertyValue::Array* items = value != nullptr ? value->AsArray() : nullptr;
    if (items == nullptr)
        return false;
    // Collected in a local vector and moved out only once every entry has proved to be a text. An
    // array of "a" and 5 answers false with the output untouched, while an empty array answers
    // true and empties it.
    std::vector<std::string> texts(items->size());
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!Take((*items)[i].AsString(), texts[i]))
            return false;
    }
    out = std::move(texts);
    return true;
}

std::vector<std::string> Bundle::GetURLSchemes() const {
    std::vector<std::string> schemes;
    const PropertyValue* types = Find("CFBundleURLTypes");
    const PropertyValue::Array* entries = types != nullptr ? types->AsArray() : nullptr;
    if (entries == nullptr)
        return schemes;
    // Two levels are flattened: entries listing [a, b] and [c] give a, b, c. Repeated schemes are
    // kept.
    for (const PropertyValue& entry : *entries) {
        const PropertyValue* listed = entry.Find("CFBundleURLSchemes");
        const PropertyValue::Array* names = listed != nullptr ? listed->AsArray() : nullptr;
        // An entry without a scheme list is passed over, and the ones after it still count.
        if (names == nullptr)
            continue;
        for (const PropertyValue& name : *names) {
            if (const std::string* text = name.AsString())
                schemes.push_back(*text);
        }
    }
    return schemes;
}

} // namespace Orvex
