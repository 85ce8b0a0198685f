// Platform/AppFramework/Bundle.h
#pragma once
#include "Platform/AppFramework/PropertyValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// An application bundle folder and the information dictionary of its Info.plist, read once when the
// bundle is opened and answered by key and type afterwards.
class Bundle {
public:
    Bundle() = default;
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // False, with the reason logged, when the folder holds no readable Info.plist dictionary; the
    // bundle then answers no values.
    bool Open(const std::string& folder);

    const std::string& GetPath() const { return m_Path; }
    // "CFBundleIdentifier" and "CFBundleVersion"; empty when missing.
    std::string GetIdentifier() const;
    std::string GetVersion() const;

    bool HasKey(const char* key) const;
    // Each is false, leaving the output alone, when the key is missing or holds another type.
    bool GetString(const char* key, std::string& out) const;
    bool GetBool(const char* key, bool& out) const;
    bool GetInteger(const char* key, int64_t& out) const;
    bool GetReal(const char* key, double& out) const;
    // An array whose entries are all texts.
    bool GetStringArray(const char* key, std::vector<std::string>& out) const;
    // The URL schemes "CFBundleURLTypes" registers, in order; entries that are not texts are skipped.
    std::vector<std::string> GetURLSchemes() const;

private:
    const PropertyValue* Find(const char* key) const;

    std::string m_Path;
    // The information dictionary; null while no file was read.
    PropertyValue m_Info;
};

} // namespace Orvex
