// MirvenHub/Common/MVDeviceUtils.cpp
#include "MirvenHub/Common/MVDeviceUtils.h"

#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MVSecureUDID.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "Platform/AdKit/AdvertisingIdentifier.h"
#include "Platform/AppFramework/CellularProvider.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/Locale.h"
#include "Platform/AppFramework/NetworkInterfaces.h"
#include "Platform/Keychain/KeychainUUIDStore.h"
#include "Runtime/Core/Utilities/Digest.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace Mirven {
namespace {

using MCCTable = std::map<std::string, std::string>;

std::once_flag g_MCCOnce;
const MCCTable* g_MCCTable = nullptr;
std::atomic<Orvex::KeychainUUIDStore*> g_KeychainUUIDStore{nullptr};

// ITU-T E.212 mobile country codes to ISO 3166-1 alpha-2; 425 is decided by the network code.
const MCCTable& BuildMCCTable() {
    static const MCCTable table{
        {"202", "GR"}, {"204", "NL"}, {"206", "BE"}, {"208", "FR"}, {"212", "MC"}, {"213", "AD"}, {"214", "ES"},
        {"216", "HU"}, {"218", "BA"}, {"219", "HR"}, {"220", "RS"}, {"222", "IT"}, {"225", "VA"}, {"226", "RO"},
        {"228", "CH"}, {"230", "CZ"}, {"231", "SK"}, {"232", "AT"}, {"234", "GB"}, {"235", "GB"}, {"238", "DK"},
        {"240", "SE"}, {"242", "NO"}, {"244", "FI"}, {"246", "LT"}, {"247", "LV"}, {"248", "EE"}, {"250", "RU"},
        {"255", "UA"}, {"257", "BY"}, {"259", "MD"}, {"260", "PL"}, {"262", "DE"}, {"266", "GI"}, {"268", "PT"},
        {"270", "LU"}, {"272", "IE"}, {"274", "IS"}, {"276", "AL"}, {"278", "MT"}, {"280", "CY"}, {"282", "GE"},
        {"283", "AM"}, {"284", "BG"}, {"286", "TR"}, {"288", "FO"}, {"289", "GE"}, {"290", "GL"}, {"292", "SM"},
        {"293", "SI"}, {"294", "MK"}, {"295", "LI"}, {"297", "ME"}, {"302", "CA"}, {"308", "PM"}, {"310", "US"},
        {"311", "US"}, {"312", "US"}, {"313", "US"}, {"316", "US"}, {"330", "PR"}, {"334", "MX"}, {"338", "JM"},
        {"340", "FR"}, {"342", "BB"}, {"344", "AG"}, {"346", "KY"}, {"348", "VG"}, {"350", "BM"}, {"352", "GD"},
        {"354", "MS"}, {"356", "KN"}, {"358", "LC"}, {"360", "VC"}, {"362", "AN"}, {"363", "AW"}, {"364", "BS"},
        {"365", "AI"}, {"366", "DM"}, {"368", "CU"}, {"370", "DO"}, {"372", "HT"}, {"374", "TT"}, {"376", "TC"},
        {"400", "AZ"}, {"401", "KZ"}, {"402", "BT"}, {"404", "IN"}, {"405", "IN"}, {"410", "PK"}, {"412", "AF"},
        {"413", "LK"}, {"414", "MM"}, {"415", "LB"}, {"416", "JO"}, {"417", "SY"}, {"418", "IQ"}, {"419", "KW"},
        {"420", "SA"}, {"421", "YE"}, {"422", "OM"}, {"424", "AE"}, {"426", "BH"}, {"427", "QA"}, {"428", "MN"},
        {"429", "NP"}, {"432", "IR"}, {"434", "UZ"}, {"436", "TJ"}, {"437", "KG"}, {"438", "TM"}, {"440", "JP"},
        {"450", "KR"}, {"452", "VN"}, {"454", "HK"}, {"455", "MO"}, {"456", "KH"}, {"457", "LA"}, {"460", "CN"},
        {"466", "TW"}, {"467", "KP"}, {"470", "BD"}, {"472", "MV"}, {"502", "MY"}, {"505", "AU"}, {"510", "ID"},
        {"514", "TL"}, {"515", "PH"}, {"520", "TH"}, {"525", "SG"}, {"528", "BN"}, {"530", "NZ"}, {"536", "NR"},
        {"537", "PG"}, {"539", "TO"}, {"540", "SB"}, {"541", "VU"}, {"542", "FJ"}, {"544", "AS"}, {"545", "KI"},
        {"546", "NC"}, {"547", "PF"}, {"548", "CK"}, {"549", "WS"}, {"550", "FM"}, {"551", "MH"}, {"552", "PW"},
        {"553", "TV"}, {"555", "NU"}, {"602", "EG"}, {"603", "DZ"}, {"604", "MA"}, {"605", "TN"}, {"606", "LY"},
        {"607", "GM"}, {"608", "SN"}, {"609", "MR"}, {"610", "ML"}, {"611", "GN"}, {"612", "CI"}, {"613", "BF"},
        {"614", "NE"}, {"615", "TG"}, {"616", "BJ"}, {"617", "MU"}, {"618", "LR"}, {"619", "SL"}, {"620", "GH"},
        {"621", "NG"}, {"622", "TD"}, {"623", "CF"}, {"624", "CM"}, {"625", "CV"}, {"626", "ST"}, {"627", "GQ"},
        {"628", "GA"}, {"629", "CG"}, {"630", "CD"}, {"631", "AO"}, {"632", "GW"}, {"633", "SC"}, {"634", "SD"},
        {"635", "RW"}, {"636", "ET"}, {"637", "SO"}, {"638", "DJ"}, {"639", "KE"}, {"640", "TZ"}, {"641", "UG"},
        {"642", "BI"}, {"643", "MZ"}, {"645", "ZM"}, {"646", "MG"}, {"647", "RE"}, {"648", "ZW"}, {"649", "NA"},
        {"650", "MW"}, {"651", "LS"}, {"652", "BW"}, {"653", "SZ"}, {"654", "KM"}, {"655", "ZA"}, {"657", "ER"},
        {"659", "SS"}, {"702", "BZ"}, {"704", "GT"}, {"706", "SV"}, {"708", "HN"}, {"710", "NI"}, {"712", "CR"},
        {"714", "PA"}, {"716", "PE"}, {"722", "AR"}, {"724", "BR"}, {"730", "CL"}, {"732", "CO"}, {"734", "VE"},
        {"736", "BO"}, {"738", "GY"}, {"740", "EC"}, {"744", "PY"}, {"746", "SR"}, {"748", "UY"},
    };
    return table;
}

bool AtLeastVersion7() {
    return std::strtod(MVDeviceUtils::systemVersion().c_str(), nullptr) >= 7.0;
}

std::string Joined(const std::string& base, const std::string& hash) {
    return base + "_" + hash;
}

} // namespace

std::string MVDeviceUtils::deviceModel() {
    return Orvex::DeviceRecord::GetCurrent().GetModel();
}

std::string MVDeviceUtils::systemVersion() {
    return Orvex::DeviceRecord::GetCurrent().GetSystemVersion();
}

std::string MVDeviceUtils::locale() {
    const std::string language = Orvex::Locale::PreferredLanguages().front();
    const std::string region = Orvex::Locale::CountryCode();
    return region.empty() ? language : language + "_" + region;
}

std::string MVDeviceUtils::language() {
    if (const std::optional<std::string> chosen = MVProperties::sharedProperties().textForKey("mvPreferedLanguage");
        chosen && !chosen->empty())
        return *chosen;
    return Orvex::Locale::PreferredLanguages().front();
}

void MVDeviceUtils::setLanguage(const std::string& language) {
    MVProperties::sharedProperties().setText(language == "zh" ? "zh-Hans" : language, "mvPreferedLanguage");
}

std::string MVDeviceUtils::country() {
    const std::optional<std::string> chosen = MVProperties::sharedProperties().textForKey("mvPpreferedCountry");
    MirvenLog::log("preference country:%s", chosen ? chosen->c_str() : "(null)");
    if (chosen && !chosen->empty())
        return *chosen;
    makeMCCtable();
    const std::optional<std::string> network = getCountryCodeUsingMCC();
    MirvenLog::log("getcountryUsingMCC:%s", network ? network->c_str() : "(null)");
    if (network && !network->empty())
        return *network;
    return Orvex::Locale::CountryCode();
}

void MVDeviceUtils::locationChanged(const std::optional<std::string>& country) {
    MVProperties& properties = MVProperties::sharedProperties();
    MirvenLog::log("locationChanged before:%s   param:%s",
                   properties.textForKey("mvPpreferedCountry").value_or("(null)").c_str(),
                   country.value_or("(null)").c_str());
    properties.setText(country, "mvPpreferedCountry");
    MirvenLog::log("locationChanged after:%s", properties.textForKey("mvPpreferedCountry").value_or("(null)").c_str());
}

void MVDeviceUtils::makeMCCtable() {
    std::call_once(g_MCCOnce, [] { g_MCCTable = &BuildMCCTable(); });
}

std::optional<std::string> MVDeviceUtils::getCountryCodeUsingMCC() {
    const std::optional<Orvex::CellularProvider::Codes> codes = Orvex::CellularProvider::Current();
    if (!codes || codes->mobileCountryCode.empty())
        return std::nullopt;
    if (codes->mobileCountryCode == "425")
        return codes->mobileNetworkCode == "5" || codes->mobileNetworkCode == "6" ? "PS" : "IL";
    makeMCCtable();
    const auto found = g_MCCTable->find(codes->mobileCountryCode);
    return found != g_MCCTable->end() ? std::optional<std::string>(found->second) : std::nullopt;
}

std::optional<std::string> MVDeviceUtils::macAddress() {
    std::array<uint8_t, 6> bytes{};
    switch (Orvex::NetworkInterfaces::LinkAddress("en0", bytes)) {
    case Orvex::NetworkInterfaces::Status::NoSuchInterface:
        MirvenLog::log("MVDeviceUtils, Error: %s", "if_nametoindex failure");
        return std::nullopt;
    case Orvex::NetworkInterfaces::Status::Failed:
        MirvenLog::log("MVDeviceUtils, Error: %s", "sysctl msgBuffer failure");
        return std::nullopt;
    case Orvex::NetworkInterfaces::Status::Success: break;
    }
    char text[13];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                  bytes[5]);
    return std::string(text);
}

// Without an address there is nothing to hash: an empty text.
std::string MVDeviceUtils::hashMacAddress() {
    const std::optional<std::string> address = macAddress();
    return address ? getMD5Hash(*address) : std::string();
}

std::string MVDeviceUtils::hashPhoneNumber() {
    const std::optional<std::string> number = MVProperties::sharedProperties().textForKey("SBFormattedPhoneNumber");
    return number ? getMD5Hash(*number) : std::string();
}

std::optional<std::vector<uint8_t>> MVDeviceUtils::getMD5Data(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return Orvex::Digest::Compute(Orvex::Digest::Algorithm::MD5, text->data(), text->size());
}

std::string MVDeviceUtils::getMD5Hash(const std::string& text) {
    return Orvex::Digest::ComputeHex(Orvex::Digest::Algorithm::MD5, text.data(), text.size());
}

void MVDeviceUtils::setKeychainUUIDStore(Orvex::KeychainUUIDStore* store) {
    g_KeychainUUIDStore.store(store);
}

std::string MVDeviceUtils::keychainDeviceId() {
    MVProperties& properties = MVProperties::sharedProperties();
    if (const std::optional<std::string> stored = properties.textForKey("keyChainId"); stored && !stored->empty())
        return *stored;
    Orvex::KeychainUUIDStore* const store = g_KeychainUUIDStore.load();
    std::optional<std::string> identifier = store ? store->UUID() : std::nullopt;
    MirvenLog::log(identifier ? "keychainId is not nil" : "keychainId is nil");
    if (!identifier)
        identifier = Orvex::AdvertisingIdentifier::Identifier();
    MirvenLog::registerSecret(*identifier);
    properties.setText(*identifier, "keyChainId");
    return *identifier;
}

std::string MVDeviceUtils::deviceId() {
    if (AtLeastVersion7())
        keychainDeviceId();
    const std::optional<std::string> status = MVProperties::sharedProperties().getUdidStatus();
    if (!status)
        return keychainDeviceId();
    const int value = std::atoi(status->c_str());
    MirvenLog::log("udid status:%d", value);
    return value == 1 || value == -1 ? keychainDeviceId() : oldUniqueId();
}

std::string MVDeviceUtils::oldUniqueId() {
    const std::string base =
        AtLeastVersion7() ? Orvex::AdvertisingIdentifier::Identifier()
                          : "ios_" + MVSecureUDID::mvUDIDForDomain(MirvenSettings::SdkDomain(), MirvenSettings::SecureUDIDKey());
    const std::string hashed = getMD5Hash(Joined(base, hashPhoneNumber()));
    MirvenLog::registerSecret(hashed);
    return hashed;
}

std::string MVDeviceUtils::uniqueId() {
    const std::string hashed = getMD5Hash(Joined(deviceId(), hashPhoneNumber()));
    MirvenLog::registerSecret(hashed);
    return hashed;
}

} // namespace Mirven
