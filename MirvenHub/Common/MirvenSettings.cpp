// MirvenHub/Common/MirvenSettings.cpp
#include "MirvenHub/Common/MirvenSettings.h"

#include "Runtime/Core/Utilities/FileUtilities.h"

#include <cstdlib>

namespace Mirven {

Orvex::SettingsFile& MirvenSettings::Settings() {
    // Never destroyed: the client's delayed and queued blocks may still read it while the process
    // ends.
    static Orvex::SettingsFile* const settings = new Orvex::SettingsFile;
    return *settings;
}

std::string MirvenSettings::ApiBaseUrl() {
    return Settings().Get(kApiBaseUrl);
}

std::string MirvenSettings::SecondApiBaseUrl() {
    return Settings().Get(kSecondApiBaseUrl);
}

namespace {

// The text of the file a setting names; empty when none is named or it cannot be read.
std::string FileNamedBy(const char* setting) {
    const std::string path = MirvenSettings::Settings().Get(setting);
    std::string text;
    if (path.empty() || !Orvex::ReadFileToString(text, path))
        return {};
    return text;
}

} // namespace

std::string MirvenSettings::TrustAnchorsPEM() {
    return FileNamedBy(kTrustAnchorFile);
}

std::string MirvenSettings::ChatPasswordConstant() {
    return Settings().Get(kChatPasswordConstant);
}

std::string MirvenSettings::ChatTrustAnchorsPEM() {
    return FileNamedBy(kChatTrustAnchorFile);
}

uint64_t MirvenSettings::ChatStanzaCapBytes() {
    return Settings().GetNumber(kChatStanzaCapBytes).value_or(kDefaultChatStanzaCapBytes);
}

uint64_t MirvenSettings::AnswerCapBytes() {
    return Settings().GetNumber(kAnswerCapBytes).value_or(kDefaultAnswerCapBytes);
}

uint64_t MirvenSettings::ProbeAnswerCapBytes() {
    return Settings().GetNumber(kProbeAnswerCapBytes).value_or(kDefaultProbeAnswerCapBytes);
}

double MirvenSettings::RequestTimeoutSeconds(double fixed) {
    const std::optional<uint64_t> seconds = Settings().GetNumber(kRequestTimeoutSeconds);
    return seconds && *seconds > 0 ? static_cast<double>(*seconds) : fixed;
}

double MirvenSettings::ReferrerWaitSeconds() {
    const std::string text = Settings().Get(kReferrerWaitSeconds);
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && seconds > 0 ? seconds : kDefaultReferrerWaitSeconds;
}

std::string MirvenSettings::SdkDomain() {
    return Settings().Get(kSdkDomain);
}

std::string MirvenSettings::SecureUDIDKey() {
    return Settings().Get(kSecureUDIDKey);
}

std::string MirvenSettings::SecureUDIDSlotPrefix() {
    const std::string prefix = Settings().Get(kSecureUDIDSlotPrefix);
    return prefix.empty() ? kDefaultSecureUDIDSlotPrefix : prefix;
}

} // namespace Mirven
