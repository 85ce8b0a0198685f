/*
 * Describes the machine, its graphics device and the application as a URL-encoded form and posts
 * it to the configured endpoint. SendHardwareReport asks IsReportDue, records in the preferences
 * that the report is done, has BuildBody query the device and then starts the request. The request
 * is held in m_Request until the next send, an explicit release or destruction. The functions at
 * the top work out single values and keep no state.
 */
#include "Runtime/Web/HardwareReport.h"

#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/Digest.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerPrefs.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/Platform/Device/DeviceQueries.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Web/WWW.h"

#include <cstdio>
#include <cstring>

namespace Orvex {

const char HardwareReport::kDefaultSalt[] = "bD9k2Qx7LmW4pZr8Ty1Nc6Vh3Js5";

namespace {

constexpr char kStatsDone[] = "StatsDone";
// Printable characters that FormEscape must still encode. "%" and "+" belong here because
// unescaped they would read as an escape and as a space.
constexpr char kFormSpecials[] = "@&;:<>=?\"'/\\!#%+";

// Bits 0 to 2: debug build, dynamic batching, OnMouse events in use.
int32_t BuildFlags() {
    const BuildSettings* build = GetBuildSettingsPtr();
    if (build == nullptr)
        return 0;
    return (build->GetIsDebugBuild() ? 1 : 0) | (build->GetEnableDynamicBatching() ? 2 : 0) |
           (build->GetUsesOnMouseEvents() ? 4 : 0);
}

int32_t FlagWord() {
    // Bits 6, 7, 11 and 30 are set in every report. With only dynamic batching on and no depth
    // textures the word is 2 + 64 + 128 + 2048 + 2^30 = 1073744066.
    const int32_t depthTextures = GetGfxDeviceCaps().hasDepthTextures ? 1 << 24 : 0;
    // Bit 25, native shadow-map comparison, waits for the shadows area's capability.
    return BuildFlags() | (1 << 6) | (1 << 7) | (1 << 11) | depthTextures | (1 << 30);
}

std::string HexMD5(const std::string& text) {
    return Digest::ComputeHex(Digest::Algorithm::MD5, text.data(), text.size());
}

std::string ScreenText() {
    const ScreenManager& screen = GetScreenManager();
    // Two ten-digit numbers, " x " and the terminator need 24 characters, so nothing is cut off.
    char text[32];
    std::snprintf(text, sizeof(text), "%u x %u", static_cast<unsigned>(screen.GetWidth()),
                  static_cast<unsigned>(screen.GetHeight()));
    return text;
}

bool IsReportDue() {
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    // A preference that was never written reads as false, which makes the report due. Missing
    // player settings count as not allowed.
    return IsInteractiveRun() && settings != nullptr && settings->m_EnableHWStatistics &&
           !GetPrefBool(kStatsDone, false);
}

} // namespace

HardwareReport::~HardwareReport() {
    ReleaseHardwareReport();
}

std::string HardwareReport::FormEscape(const std::string& text) {
    std::string escaped;
    char code[4];
    for (const char c : text) {
        // Plain char may be signed; without this step a byte such as 0xC3 would be negative, and
        // the two-digit format would print it as ffffffc3. As it is, "a b&c" becomes "a+b%26c" and
        // the byte 0xC3 becomes "%c3".
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            escaped += '+';
        } else if (byte < 0x20 || byte > 0x7E || std::strchr(kFormSpecials, c) != nullptr) {
            std::snprintf(code, sizeof(code), "%%%02x", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string HardwareReport::TrimDriverFromVersion(const std::string& version, const std::string& driver) {
    const size_t at = version.find(driver);
    // An empty driver text is found at 0, so the version comes back whole. A match at 0 or 1 is
    // also left alone, as nothing would remain in front of the separator.
    if (at == std::string::npos || at < 2)
        return version;
    // "4.6 535.54" with the driver "535.54" matches at 4 and becomes "4.6". Text after the driver
    // is kept.
    return version.substr(0, at - 1) + version.substr(at + driver.size());
}

// Every value is escaped: identifiers and versions come from outside too, and an "&" in one would
// split the form.
std::string HardwareReport::BuildBody() const {
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    const std::string os = GetOperatingSystemText();
    const std::string cpu = GetProcessorTypeText();
    const std::string gfxName = caps.rendererString.c_str();
    const std::string gfxVendor = caps.vendorString.c_str();
    const std::string gfxVersion =
        TrimDriverFromVersion(caps.versionString.c_str(), caps.driverVersionString.c_str());
    const std::string uuid = GetDeviceUniqueIdentifier();
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const BuildSettings* build = GetBuildSettingsPtr();
    // The keys carry their own "&" and "=" and are appended unescaped, so a new field after the
    // first must start with "&". The hash covers the salt and the raw values, with the trimmed
    // graphics version, before any escaping; a receiver has to decode the fields before it can
    // compute the same hash.
    const std::string fields[][2] = {
        {"os=", os},
        {"&cpu=", cpu},
        {"&gfxname=", gfxName},
        {"&gfxvendor=", gfxVendor},
        {"&gfxversion=", gfxVersion},
        {"&gfxdriver=", caps.driverVersionString.c_str()},
        {"&cpucount=", std::to_string(GetProcessorCount())},
        {"&ram=", std::to_string(GetPhysicalMemoryMB())},
        {"&vram=", std::to_string(static_cast<int32_t>(caps.videoMemoryMB))},
        {"&screen=", ScreenText()},
        {"&platform=", std::to_string(GetRuntimePlatform())},
        {"&flags=", std::to_string(FlagWord())},
        {"&hash=", HexMD5(m_Salt + uuid + os + cpu + gfxName + gfxVendor + gfxVersion)},
        {"&appId=", settings != nullptr ? settings->m_IPhoneBundleIdentifier.c_str() : ""},
        {"&uuid=", uuid},
        {"&model=", GetDeviceModel()},
        {"&orvex=", kWWWEngineVersion},
        {"&build=", build != nullptr ? build->GetVersion().c_str() : "0.0.0"},
    };
    std::string body;
    for (const auto& [key, value] : fields)
        body += key + FormEscape(value);
    return body;
}

void HardwareReport::SendHardwareReport() {
    // The endpoint is tested first, so without one the preference is neither read nor written.
    if (m_Endpoint.empty() || !IsReportDue())
        return;
    SetPrefBool(kStatsDone, true);
    const std::string body = BuildBody();
    // Lets go of an earlier request before m_Request is overwritten, which would otherwise lose
    // the only pointer to it.
    ReleaseHardwareReport();
    m_Request = WWW::Create(m_Endpoint.c_str(), body.data(), static_cast<int32_t>(body.size()),
                            {{"Content-Type", "application/x-www-form-urlencoded"}}, false, 0, 0);
}

void HardwareReport::ReleaseHardwareReport() {
    if (m_Request == nullptr)
        return;
    m_Request->Release();
    // Cleared so that a second call, such as the destructor's after an explicit release, does not
    // release the request twice.
    m_Request = nullptr;
}

} // namespace Orvex
