// MirvenHub/MVAuth/MVUtil.cpp
#include "MirvenHub/MVAuth/MVUtil.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/Bundle.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/Geometry.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/Screen.h"

#include <algorithm>
#include <filesystem>
#include <regex>

namespace Mirven {
namespace {

// The general e-mail form: dot-atoms or a quoted local part; dotted labels or an address literal.
const std::regex& EmailPattern() {
    static const std::regex pattern(
        R"((?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*")@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?|[a-z0-9-]*[a-z0-9]:(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))",
        std::regex::ECMAScript | std::regex::icase);
    return pattern;
}

bool MatchesWhole(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

constexpr const char* kJapanInternational = R"(^\+?(81)(70|80|90)([0-9]{8}))";
constexpr const char* kUsInternational = R"(^\+?(1)(2|3|4|5|6|7|8|9)([0-9]{9}))";

std::string BundleFolder(const char* name) {
    const std::string& folder = Orvex::Image::GetMainBundleFolder();
    if (folder.empty())
        return std::string();
    const std::string path = folder + "/" + name;
    std::error_code error;
    return std::filesystem::is_directory(path, error) ? path : std::string();
}

} // namespace

std::string MVUtil::hubBundlePath() {
    return BundleFolder("MirvenHubResource.bundle");
}

std::string MVUtil::hubPluginBundlePath() {
    return BundleFolder("MirvenHubPlugin.bundle");
}

bool MVUtil::hubLocaleBundle(Orvex::Bundle& bundle) {
    const std::string base = hubBundlePath();
    if (base.empty())
        return false;
    return bundle.Open(base + "/" + MVDeviceUtils::language() + ".lproj") || bundle.Open(base + "/en.lproj");
}

std::string MVUtil::localizedString(const std::string& key) {
    Orvex::Bundle bundle;
    std::string text;
    if (hubLocaleBundle(bundle))
        bundle.GetString(key.c_str(), text);
    return text;
}

MirvenError::Ptr MVUtil::localizedError(const std::string& key, long code) {
    const std::string text = localizedString(key);
    return std::make_shared<MirvenError>(text, code, text);
}

std::string MVUtil::packageName() {
    Orvex::Bundle bundle;
    return bundle.Open(Orvex::Image::GetMainBundleFolder()) ? bundle.GetIdentifier() : std::string();
}

std::string MVUtil::bundleString(const char* key) {
    Orvex::Bundle bundle;
    std::string text;
    if (bundle.Open(Orvex::Image::GetMainBundleFolder()))
        bundle.GetString(key, text);
    return text;
}

std::string MVUtil::appVersion(const std::string& fallback) {
    const std::string version = MVStatistics::statistics().getVersion().value_or("");
    if (!version.empty())
        return version;
    const std::string shortVersion = bundleString("CFBundleShortVersionString");
    return shortVersion.empty() ? fallback : shortVersion;
}

std::string MVUtil::screenSize() {
    const Orvex::Screen& screen = Orvex::Screen::GetMainScreen();
    const Orvex::Rect bounds = screen.GetBounds();
    const auto width = static_cast<unsigned long>(static_cast<float>(bounds.size.width) * screen.GetScale());
    const auto height = static_cast<unsigned long>(static_cast<float>(bounds.size.height) * screen.GetScale());
    return std::to_string(width) + "x" + std::to_string(height);
}

bool MVUtil::isLargeScreen() {
    return Orvex::DeviceRecord::GetCurrent().GetIdiom() == Orvex::DeviceRecord::Idiom::Pad;
}

bool MVUtil::isValidEmail(const std::optional<std::string>& text) {
    return text && std::regex_match(*text, EmailPattern());
}

std::optional<std::string> MVUtil::extractPhoneNumber(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    std::string kept;
    std::copy_if(text->begin(), text->end(), std::back_inserter(kept),
                 [](char c) { return (c >= '0' && c <= '9') || c == '+'; });
    return kept;
}

bool MVUtil::isValidPhoneNumber(const std::string& number) {
    const std::string country = MVDeviceUtils::country();
    if (country == "KR")
        return !isInvalidNumberKR(number);
    if (country == "JP")
        return !isInvalidNumberJP(number);
    if (country == "US")
        return !isInvalidNumberUS(number);
    return true;
}

bool MVUtil::isInvalidNumberKR(const std::string& number) {
    std::string text = number;
    std::string prefix;
    std::string subscriber;
    bool lengthFits = false;
    if (!text.empty() && text[0] == '0') {
        if (text.size() < 3) {
            MirvenLog::log("phoneNumber check exception message:%s", "number too short");
            MirvenLog::log("phoneNumber :%s", number.c_str());
            return true;
        }
        prefix = text.substr(0, 3);
        subscriber = text.substr(3);
        if (prefix == "010")
            lengthFits = subscriber.size() == 8;
        else if (prefix == "011" || prefix == "016" || prefix == "017" || prefix == "018")
            lengthFits = subscriber.size() == 7 || subscriber.size() == 8;
        else
            return true;
    } else {
        if (text.find('+') != std::string::npos)
            text.erase(0, 1);
        if (text.size() < 4) {
            MirvenLog::log("phoneNumber check exception message:%s", "number too short");
            MirvenLog::log("phoneNumber :%s", number.c_str());
            return true;
        }
        prefix = text.substr(0, 4);
        subscriber = text.substr(4);
        if (prefix == "8210")
            lengthFits = subscriber.size() == 8;
        else if (prefix == "8211" || prefix == "8216" || prefix == "8217" || prefix == "8218")
            lengthFits = subscriber.size() == 7 || subscriber.size() == 8;
        else
            return true;
    }
    if (!lengthFits || subscriber[0] == '0' || subscriber[0] == '1')
        return true;
    if (std::all_of(subscriber.begin(), subscriber.end(), [&](char c) { return c == subscriber[0]; })) {
        MirvenLog::log("middle number is all equaled.  Number:%s", number.c_str());
        return true;
    }
    return false;
}

bool MVUtil::isInvalidNumberJP(const std::string& number) {
    if (number.empty())
        return true;
    return !MatchesWhole(number, "^(070|080|090)([0-9]{8})") && !MatchesWhole(number, kJapanInternational);
}

bool MVUtil::isInvalidNumberUS(const std::string& number) {
    if (number.empty())
        return true;
    if (MatchesWhole(number, "^(2|3|4|5|6|7|8|9)([0-9]{9})")) {
        MirvenLog::log("%s matched ptn1", number.c_str());
        return false;
    }
    if (MatchesWhole(number, kUsInternational)) {
        MirvenLog::log("%s matched ptn2", number.c_str());
        return false;
    }
    return true;
}

std::string MVUtil::internationalNumberToLocalNumber(const std::string& number) {
    const std::string country = MVDeviceUtils::country();
    if (country == "KR")
        return itNumToLocalNumKR(number);
    if (country == "JP")
        return itNumToLocalNumJP(number);
    if (country == "US")
        return itNumToLocalNumUS(number);
    return "";
}

std::string MVUtil::itNumToLocalNumKR(const std::string& number) {
    if (number.size() == 12 && number.starts_with("82"))
        return "0" + number.substr(2);
    if (number.size() == 13 && number.starts_with("+82"))
        return "0" + number.substr(3);
    return number;
}

std::string MVUtil::itNumToLocalNumJP(const std::string& number) {
    if ((number.size() == 12 || number.size() == 13) && MatchesWhole(number, kJapanInternational))
        return "0" + number.substr(number.size() == 12 ? 2 : 3);
    return number;
}

std::string MVUtil::itNumToLocalNumUS(const std::string& number) {
    if ((number.size() == 11 || number.size() == 12) && MatchesWhole(number, kUsInternational))
        return number.substr(number.size() == 11 ? 1 : 2);
    return number;
}

} // namespace Mirven
