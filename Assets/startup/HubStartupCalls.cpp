// Assets/startup/HubStartupCalls.cpp
#include "Assets/startup/HubStartupCalls.h"

#include "Assets/hub/HubStartupDoor.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/RequiredObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// The hub listener reaches the start-up through one stateless object here, which
// InstallHubStartupCalls hands to the module-interface registry as IHubStartup. Each call is
// passed on to the game manager, to its static members or, for the login guide flag, to the
// settings. Steps that need the manager's instance fetch it anew on each call, so no pointer to it
// is kept between calls.
Orvex::ManagedString* Text(const std::string& text) {
    return Orvex::ManagedStringFromUTF8(text.c_str());
}

GameManager& Game() {
    return RequiredObject(GameManager::GetInstance());
}

class GameManagerHubCalls : public IHubStartup {
public:
    // OpenLoginGuide has to be taken out before Static is asked, because it is a member of the
    // settings instance and not one of the game manager's statics. SetFlag makes the same split,
    // so a flag is read from the place it was written to.
    bool GetFlag(Flag flag) override {
        if (flag == Flag::OpenLoginGuide)
            return RequiredObject(GameSettings::GetInstance()).isOpenLoginGuide;
        return *Static(flag);
    }
    void SetFlag(Flag flag, bool value) override {
        if (flag == Flag::OpenLoginGuide)
            RequiredObject(GameSettings::GetInstance()).isOpenLoginGuide = value;
        else
            *Static(flag) = value;
    }
    void SetHubNickName(const std::string& nickName) override { GameManager::mirvenHubNickName = nickName; }

    void ShowTitleLogo() override { Game().ShowTitleLogo(); }
    void CheckNetwork() override { Game().CheckNetwork(); }
    void CheckAssetBundle() override { Game().CheckAssetBundle(); }
    void SetDescription(const std::string& text) override { Game().SetDescription(Text(text)); }
    void SetCountryGroup(const std::string& countryCode) override {
        GameManager::SetCountryGroup(countryCode);
    }
    void ShowLoginRetry(const std::string& text) override {
        GameManager& game = Game();
        // The state changes before the dialog comes up, so a press on "Retry" finds the manager
        // already in MirvenHubLogin.
        game.SetHubState(GameManagerState::MirvenHubLogin);
        InitialDialogController& dialog = RequiredObject(game.dialog);
        OrvexEngine::ScriptBehaviour(&dialog).gameObject().SetActive(true);
        dialog.TypeConvertTo(InitialDialogController::OneButton);
        dialog.ShowMessage(Text(text), Text("Retry"));
    }
    void ReLogin() override { GameManager::ReLogin(); }

private:
    // The game manager's static flags; the login guide's lives on the settings, read above.
    static bool* Static(Flag flag) {
        switch (flag) {
        case Flag::GameCenterReLogin:
            return &GameManager::isGameCenterReLogin;
        case Flag::DirectReLogin:
            return &GameManager::isDirectReLogin;
        case Flag::ShowEventPopup:
            return &GameManager::isShowEventPopup;
        case Flag::NewArticle:
            return &GameManager::isNewArticle;
        case Flag::NewClanArticle:
        case Flag::OpenLoginGuide:
            break;
        }
        return &GameManager::isNewClanArticle;
    }
};

// Static storage, because the registry is given this object's address and not a copy.
GameManagerHubCalls g_Calls;

} // namespace

void InstallHubStartupCalls() {
    Orvex::InstallModuleInterface<IHubStartup>(&g_Calls);
}

} // namespace Game
