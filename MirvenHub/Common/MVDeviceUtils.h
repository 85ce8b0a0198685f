// MirvenHub/Common/MVDeviceUtils.h
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Orvex {
class KeychainUUIDStore;
}

namespace Mirven {

// What the hub SDK knows of the device: its model and system, the language and country the hub
// should use (the player's stored choice first, then the mobile network, then the device), a
// hashed phone number, and the identifiers the hub keys its accounts by. No state of its own but
// the mobile-country table, built once.
class MVDeviceUtils {
public:
    static std::string deviceModel();
    static std::string systemVersion();
    static std::string os() { return "ios"; }
    static std::string locale();

    static std::string language();
    // "zh" is stored as "zh-Hans".
    static void setLanguage(const std::string& language);
    static std::string country();
    // Nothing removes the stored choice.
    static void locationChanged(const std::optional<std::string>& country);
    static void setcountry(const std::string&) {}

    static void makeMCCtable();
    static std::optional<std::string> getCountryCodeUsingMCC();

    // Twelve upper-case hex digits of "en0"'s link address; nothing when it cannot be read.
    static std::optional<std::string> macAddress();
    static std::string hashMacAddress();
    static std::string hashPhoneNumber();

    static std::optional<std::vector<uint8_t>> getMD5Data(const std::optional<std::string>& text);
    static std::string getMD5Hash(const std::string& text);

    // The store of the keychain UUID; without one the advertising identifier serves.
    static void setKeychainUUIDStore(Orvex::KeychainUUIDStore* store);
    static std::string keychainDeviceId();
    static std::string deviceId();
    static std::string oldUniqueId();
    // Never written to the log.
    static std::string uniqueId();
};

} // namespace Mirven
