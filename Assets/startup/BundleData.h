// Assets/startup/BundleData.h
#pragma once
// The server information of the current run, asked of the server-information endpoint once per
// start-up (and again on each retry): the authentication server, the game-server time-out, the
// asset location, the bundle and language lists, the emergency and update notices, and the
// downloaded language texts. Static; it lives in memory only.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct OnLanguageComplete;

// The script class "BundleData": it has no instances and only carries the download's completion.
struct BundleDataClass : Orvex::ManagedObject {};

class BundleData {
public:
    using Json = nlohmann::ordered_json;

    // The endpoint's scheme and host: the game's settings file, overridden by the command line;
    // empty (no request) by default.
    static constexpr const char* kEndpointSetting = "server_info_url";
    static constexpr const char* kEndpointOption = "serverInfoUrl";
    static constexpr const char* kServerInfoPath = "/api/v1/ServerInfo?platform_no=";

    // The start-up screen's loading state, which the game manager sets.
    static inline void (*ShowDownloadList)() = nullptr;

    // Asks for and takes the server information; true when the answer was taken or carries an
    // emergency text or an update notice.
    static bool CheckAssetBundles();
    // The answer's "bundle_list" object, or null when it is of another kind; raises the managed
    // runtime's exception when no answer is held or it lacks the key.
    static const Json* GetBundleList();
    // Hands "auth_server" to the authentication connector; any failure leaves it as it was.
    static void SetAuthIP();
    static std::optional<std::string> GetEmergencyMessage();
    static const Json* GetUpdateInfo();
    // Downloads every language text named by "language_info" and then runs onComplete (an
    // OnLanguageComplete); raises the managed runtime's exception without an answer, a
    // "language_info" object or a downloader.
    static void GetLanguageFile(OnLanguageComplete* onComplete);
    // The downloader's completion; its text ("complete") is not looked at.
    static void OnLanguageDownloaded(Orvex::ManagedString* language);

    // Steps after the exchange, on the answer's text: what CheckAssetBundles decides by it.
    static bool TakeAnswer(const std::string& text);
    // The request's address; empty when no endpoint is set or it is not http:// or https://.
    static std::string ServerInfoURL();

    static const std::optional<std::string>& AssetUrl();
    static const std::optional<std::string>& ServerName();
    static bool RecordEnable();
    static int32_t RequestTimeout();
    static const std::optional<std::string>& JsonString();
    // Null while none was taken.
    static const Json* FontInfo();
    static std::map<std::string, std::string>& LanguageFiles();

    // Back to the values of a fresh start.
    static void Reset();
};

} // namespace Game
