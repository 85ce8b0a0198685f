// Assets/hub/HubStartupDoor.h
#pragma once
// What the hub listener asks of the game's start-up, which sits above it: a door of the
// module-interface registry whose default does nothing and answers false, installed by the
// start-up area.
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Game {

class IHubStartup {
public:
    // The start-up's shared flags the hub's answers read and write.
    enum class Flag {
        GameCenterReLogin,
        DirectReLogin,
        ShowEventPopup,
        NewArticle,
        NewClanArticle,
        OpenLoginGuide
    };

    virtual ~IHubStartup() = default;
    virtual bool GetFlag(Flag flag) { return static_cast<void>(flag), false; }
    virtual void SetFlag(Flag flag, bool value) { static_cast<void>(flag), static_cast<void>(value); }
    // The nickname the hub holds for the player, as the start-up keeps it.
    virtual void SetHubNickName(const std::string& nickName) { static_cast<void>(nickName); }

    virtual void ShowTitleLogo() {}
    virtual void CheckNetwork() {}
    virtual void CheckAssetBundle() {}
    // The start screen's status line; the empty text hides it.
    virtual void SetDescription(const std::string& text) { static_cast<void>(text); }
    virtual void SetCountryGroup(const std::string& countryCode) { static_cast<void>(countryCode); }
    // The start screen's one-button dialog with "Retry", whose button starts the hub login again.
    virtual void ShowLoginRetry(const std::string& text) { static_cast<void>(text); }
    // The whole start-up again, from the title scene.
    virtual void ReLogin() {}
};

inline IHubStartup& HubStartup() {
    return Orvex::GetModuleInterface<IHubStartup>();
}

} // namespace Game
