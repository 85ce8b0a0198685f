/*
 * Answers questions about the device: identifiers, system and model names, generation, screen
 * density, capture permission and font folders. The model text leads to a generation number, and
 * that number leads to the density, so a new model usually needs an entry in both mappings. Texts
 * and lists returned as pointers from this code's own statics are built on first use and stay
 * valid afterwards. The font folder list feeds the service installed at the end.
 */
#include "Runtime/Platform/Device/DeviceQueries.h"

#include "Platform/AppFramework/DeviceRecord.h"
#include "Runtime/Core/Utilities/BundleIdentifier.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <uuid/uuid.h>

#include <cstdlib>
#include <cstring>
#include <set>

namespace Orvex {

namespace {

// The vendor identifiers of this program live in a namespace of their own.
constexpr uuid_t kVendorNamespace = {0x6d, 0x1f, 0x3a, 0x52, 0x8c, 0x07, 0x4e, 0x91,
                                     0xa3, 0x2b, 0x5e, 0xc4, 0x90, 0x17, 0xd8, 0x6a};

// A text shorter than the prefix is fine, since the comparison stops at its terminating NUL.
bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The decimal number after the prefix, 0 when there is none; out-of-range numbers saturate.
long NumberAfter(const char* text, const char* prefix) {
    return std::strtol(text + std::strlen(prefix), nullptr, 10);
}

std::string ReadMachineIdentifier() {
    std::string text;
    if (!ReadFileToString(text, "/etc/machine-id"))
        return std::string();
    // Cuts at the first line ending so that the newline closing the file does not become part of
    // the hashed name.
    const size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

} // namespace

std::string MakeVendorIdentifier(std::string_view machineIdentifier, std::string_view bundleIdentifier) {
    if (machineIdentifier.empty())
        return std::string();
    // A NUL between the two keeps ("ab", "c") and ("a", "bc") apart.
    std::string name(machineIdentifier);
    name.push_back('\0');
    name.append(bundleIdentifier);
    uuid_t identifier;
    // A name-based SHA-1 UUID is deterministic: the same machine and bundle identifiers give the
    // same result in every run, with nothing stored.
    uuid_generate_sha1(identifier, kVendorNamespace, name.data(), name.size());
    // 36 characters of UUID text plus the terminating NUL.
    char text[37];
    uuid_unparse_upper(identifier, text);
    return text;
}

const char* GetVendorIdentifier() {
    // Computed once per process, which also keeps the returned pointer valid. An unreadable or
    // empty machine identifier ends up as null here.
    static const std::string identifier = MakeVendorIdentifier(ReadMachineIdentifier(), kBundleIdentifier);
    return identifier.empty() ? nullptr : identifier.c_str();
}

const char* GetDeviceUniqueIdentifier() {
    return GetVendorIdentifier();
}

const char* GetSystemName() {
    return DeviceRecord::GetCurrent().GetSystemName().c_str();
}

const char* GetSystemVersion() {
    return DeviceRecord::GetCurrent().GetSystemVersion().c_str();
}

const char* GetHardwareModel() {
    return DeviceRecord::GetCurrent().GetModel().c_str();
}

int32_t DeviceGenerationFromModel(const char* model) {
    struct ExactRule {
        const char* model;
        int32_t generation;
    };
    static const ExactRule kExactRules[] = {{"iPhone2,1", 3}, {"iPod1,1", 4}, {"iPod2,1", 5},
                                            {"iPod3,1", 6},   {"iPod4,1", 9}, {"iPad1,1", 7}};
    if (model == nullptr)
        return 0;
    // Whole names are compared first; without this, "iPad1,1" would fall through to the general
    // iPad value 10002 instead of 7.
    for (const ExactRule& rule : kExactRules) {
        if (std::strcmp(model, rule.model) == 0)
            return rule.generation;
    }
    // The comma belongs to the prefix: "iPhone30,1" does not match here and falls through to
    // 10001.
    if (StartsWith(model, "iPhone3,"))
        return 8;
    if (StartsWith(model, "iPhone4,"))
        return 11;
    // The number after the comma splits the family: "iPhone5,2" gives 13 and "iPhone5,3" gives 17.
    if (StartsWith(model, "iPhone5,"))
        return NumberAfter(model, "iPhone5,") < 3 ? 13 : 17;
    if (StartsWith(model, "iPhone6,"))
        return 18;
    if (StartsWith(model, "iPhone7,2"))
        return 21;
    if (StartsWith(model, "iPhone7,1"))
        return 22;
    if (StartsWith(model, "iPod5,"))
        return 14;
    if (StartsWith(model, "iPad2,"))
        return NumberAfter(model, "iPad2,") < 5 ? 10 : 15;
    if (StartsWith(model, "iPad3,"))
        return NumberAfter(model, "iPad3,") < 4 ? 12 : 16;
    if (StartsWith(model, "iPad4,")) {
        // For example, "iPad4,3" gives 19, "iPad4,5" gives 20 and "iPad4,7" gives 23.
        const long n = NumberAfter(model, "iPad4,");
        return n < 4 ? 19 : n <= 6 ? 20 : 23;
    }
    // Lower numbers fall through, so "iPad5,1" becomes 10002.
    if (StartsWith(model, "iPad5,") && NumberAfter(model, "iPad5,") >= 3)
        return 24;
    // The general family values must stay below the specific tests, which they would otherwise
    // hide.
    if (StartsWith(model, "iPhone"))
        return 10001;
    if (StartsWith(model, "iPad"))
        return 10002;
    if (StartsWith(model, "iPod"))
        return 10003;
    return 0;
}

// Takes the values DeviceGenerationFromModel returns; an unknown model arrives as 0 and gives -1.
// "iPhone7,1" is generation 22 and so gives 401.
float DeviceDPIFromGeneration(int32_t generation) {
    switch (generation) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 15:
        return 163.0f;
    case 7:
    case 10:
        return 132.0f;
    case 8:
    case 9:
    case 11:
    case 13:
    case 14:
    case 17:
    case 18:
    case 20:
    case 21:
    case 23:
    case 10001:
    case 10003:
        return 326.0f;
    case 12:
    case 16:
    case 19:
    case 24:
    case 10002:
        return 264.0f;
    case 22:
        return 401.0f;
    default:
        return -1.0f;
    }
}

int32_t GetDeviceGeneration() {
    return DeviceGenerationFromModel(GetHardwareModel());
}

float GetDeviceDPI() {
    return DeviceDPIFromGeneration(GetDeviceGeneration());
}

int32_t GetCaptureAuthorization(int32_t kind) {
    return kind == kCaptureVideo || kind == kCaptureAudio ? 1 : 2;
}

namespace {

// Appends the folders below folder that hold no folder of their own, in name order.
void CollectLeafFolders(const std::string& folder, std::vector<std::string>& leaves) {
    // The set sorts the entries, which makes the order of the leaves repeatable.
    std::set<std::string> entries;
    CollectDirectoryEntries(folder, entries);
    bool hasSubfolder = false;
    for (const std::string& entry : entries)
        if (IsDirectory(entry)) {
            hasSubfolder = true;
            CollectLeafFolders(entry, leaves);
        }
    // A root holding "a" and "b/c" yields "a" and "b/c", but neither the root nor "b". A root
    // without subfolders yields itself.
    if (!hasSubfolder)
        leaves.push_back(folder);
}

} // namespace

const char* const* SystemFontDirectories() {
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> leaves;
        if (IsDirectory(kSystemFontRoot))
            CollectLeafFolders(kSystemFontRoot, leaves);
        return leaves;
    }();
    // These pointers refer into the strings of folders, which must therefore stay unchanged after
    // this point. The closing null is added even when no folder was found, so callers can loop
    // until null.
    static const std::vector<const char*> list = [] {
        std::vector<const char*> pointers;
        for (const std::string& folder : folders)
            pointers.push_back(folder.c_str());
        pointers.push_back(nullptr);
        return pointers;
    }();
    return list.data();
}

std::vector<std::string> PlatformFontDirectories::GetFontDirectories() {
    std::vector<std::string> folders;
    for (const char* const* folder = SystemFontDirectories(); *folder != nullptr; ++folder)
        folders.emplace_back(*folder);
    return folders;
}

void InstallPlatformFontDirectories() {
    // Static because the registry is given its address, which has to remain valid after this
    // function returns.
    static PlatformFontDirectories s_Folders;
    InstallModuleInterface<FontDirectoryServices>(&s_Folders);
}

} // namespace Orvex
