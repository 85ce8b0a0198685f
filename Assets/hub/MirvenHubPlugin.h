// Assets/hub/MirvenHubPlugin.h
#pragma once
// The scripts' side of the hub as the start-up calls it. The bridge to the hub SDK is not in yet:
// the start-up's calls (initialise, login, local user, invited-user reward) answer a local success
// to "MirvenAPICallbackMgr" through the script message queue, so a frame later; the others answer
// nothing, and the device's language and country are what a test or the program set (none and
// "KR" at first).
#include <cstdint>
#include <optional>
#include <string>

namespace Game {

// The persistent object every hub answer is sent to.
inline constexpr const char* kHubCallbackObject = "MirvenAPICallbackMgr";

class MirvenHubPlugin {
public:
    static void SetSystemPopupListener() {}
    static void SetDebugMode(bool /*debug*/) {}
    static void SetEnabled(const std::string& /*key*/, bool /*enabled*/) {}
    static void Initialize(const std::string& clientId, const std::string& secretKey, const std::string& storeType,
                           const std::string& appVersion, bool agreed);
    static void Login();
    static void LocalUser();
    static void QueryInvitedUserReward();
    // The session's token for the game server; the local hub's is a fixed stand-in.
    static std::string GetAccessToken() { return "local"; }
    static void MirvenStartSession() {}
    static void MirvenStopSession() {}
    static void ModifyNickName(const std::string& nickName);
    // The local account's hub nickname.
    static const std::string& GetNickName();
    static void CreateEvent(const std::string& /*category*/, const std::string& /*action*/,
                            const std::string& /*label*/, int64_t /*optionValue*/) {}

    // Nothing when the hub reports no language.
    static const std::optional<std::string>& GetLanguage();
    static const std::string& GetCountry();
    static void SetLanguage(const std::string& language);
    static void SetCountry(const std::string& country);
    // Whether Initialize was called, and with the store type and version asked.
    static bool IsInitialized();
    static const std::string& GetInitializedStoreType();
    static const std::string& GetInitializedVersion();
};

} // namespace Game
