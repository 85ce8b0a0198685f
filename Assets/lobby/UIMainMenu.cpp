/*
 * Turns presses on the lobby's menu buttons into screen changes. A press passes the shared
 * enableClick gate, waits a short moment, runs the screen's preparation and starts LoadUI, which
 * hands the lobby to the loader as the screen to replace. If no new screen arrives, the lobby
 * stays and the gate opens again; if one does, the lobby drops its timeline and pop-up
 * subscriptions. The options, the hub's board and the notices for locked buttons open over the
 * lobby instead, so those paths have to give the input back themselves.
 */
#include "Assets/lobby/UIMain.h"

#include "Assets/data/FriendDataManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Waits.h"
#include "Assets/lobby/GameOptionsUIManager.h"
#include "Assets/lobby/UIMainTimeLine.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <memory>
#include <string>

namespace Game {
namespace {

using Common::PopupType;
using ResultWidgets::Show;

// How long a pressed menu button shows before its screen loads.
constexpr float kButtonDelay = 0.1f;
constexpr const char* kMainAtlas = "MainAtlas";
constexpr int32_t kLeagueSeasonRunning = 1;

// The screen a button opens, and what is set for it just before it loads.
struct MenuScreen {
    const char* bundle;
    const char* prefab;
    // A plain function pointer, so a preparation cannot capture anything and works on global state
    // only. Null means there is nothing to prepare.
    void (*prepare)() = nullptr;
};

void ReturnToLobby() {
    GameManager::mDefaultPath = GameManager::DEFAULT_PATH_MAIN;
}

// For the screens that set a purchase path as well, the gacha and the messages; both paths then
// point to the lobby.
void ReturnPurchasesToLobby() {
    ReturnToLobby();
    GameManager::mPurchasePathMode = GameManager::PATH_MAIN;
}

constexpr MenuScreen kMission{"UIMission", "Mission"};
constexpr MenuScreen kClanMission{"UIClanMission", "ClanMission", [] {
                                      // Without a stage state there is no number to clear, and the
                                      // screen is opened all the same.
                                      if (StageState* stage = StageManager::GetState())
                                          stage->clanMissionNo = 0;
                                  }};
constexpr MenuScreen kPractice{"UIPractice", "Practice"};
constexpr MenuScreen kBlueTooth{"UIBlueTooth", "BlueTooth"};
constexpr MenuScreen kGarage{"UIDualGarage", "DualGarage", [] {
                                 ReturnToLobby();
                                 GameManager::isGarageMode = true;
                             }};
constexpr MenuScreen kCup{"UICup", "UIChallengeCup"};
constexpr MenuScreen kCrew{"UICrewSystem", "CrewSystemMain"};
constexpr MenuScreen kAchievement{"UIAchievement", "Achievement"};
constexpr MenuScreen kGacha{"UIGacha", "Gacha", &ReturnPurchasesToLobby};
constexpr MenuScreen kMessage{"Message", "Message", &ReturnPurchasesToLobby};
constexpr MenuScreen kCollection{"UICarCollection", "CarCollection"};
constexpr MenuScreen kFriend{"UIFriend", "Friend"};

// The refusal a locked button's parent names: the pop-up's title and text.
struct LockedNotice {
    // Compared in full with the name of the clicked object's parent, so renaming that object in
    // the layout silences its notice.
    const char* parent;
    const char* title;
    const char* text;
};
constexpr LockedNotice kLockedNotices[] = {
    {"Co-Mission_lock", "COMISSION_TITLE", "MSG_MAIN_CLANMISSIONCLS"},
    {"Cup_lock", "TITLE_CHALLENGE_CUP", "MSG_MAIN_CUPCLS"},
    {"League_lock", "TITLE_LEAGUE", "MSG_MAIN_LEAGUECLS"},
    {"Clan_lock", "CLAN_CLAN", "MSG_MAIN_CLANCLS"},
};

// The two layouts of the folding group: with invitations the collection button is shown, the
// practice button sits about 85 units higher and the background 86 units higher. The pairs have to
// be changed together.
constexpr OrvexEngine::Vector3 kPracticeWithInvites{0.0f, 6.4f, 0.0f};
constexpr OrvexEngine::Vector3 kPracticeAlone{0.0f, -78.52f, 0.0f};
constexpr OrvexEngine::Vector3 kMoreBgWithInvites{-2.66f, -114.0f, 0.0f};
constexpr OrvexEngine::Vector3 kMoreBgAlone{-2.66f, -200.0f, 0.0f};

std::string L(const char* key) {
    return Localization::Localize(key);
}

int32_t LeagueProgress() {
    const LeagueState* league = LeagueManager::GetState();
    // A league state that is not there reads as 0, the same as no season, so the league button
    // then asks about the amateur league.
    return league != nullptr ? league->m_leagueProgress : 0;
}

OrvexEngine::ScriptBehaviour Self(UIMain& lobby) {
    return OrvexEngine::ScriptBehaviour(&lobby);
}

void StartLoad(UIMain& lobby, const MenuScreen& screen) {
    // Runs the load as a coroutine of its own on the lobby; the caller does not wait for it and
    // may end first.
    Self(lobby).StartCoroutine(lobby
                                   .LoadUI(Orvex::ManagedStringFromUTF8(screen.bundle),
                                           Orvex::ManagedStringFromUTF8(screen.prefab))
                                   .ToManagedObject());
}

// The delay every menu button shows, then the button's preparation and its screen.
Orvex::ManagedCoroutine OpenAfterDelay(UIMain& lobby, MenuScreen screen) {
    // The screen is taken by value because the coroutine goes on after its caller has returned,
    // and the league and clan buttons pass a temporary that is gone by then.
    co_yield WaitForSeconds(kButtonDelay);
    // Runs after the delay, so the global paths change only just before the load starts.
    if (screen.prepare != nullptr)
        screen.prepare();
    StartLoad(lobby, screen);
}

// The practice and local-match buttons load at once.
void OpenAtOnce(UIMain& lobby, const MenuScreen& screen) {
    // The same gate as the other buttons, taken by hand since there is no delay to run. It is not
    // opened again here: either the lobby is replaced, or StayInLobby opens it.
    if (!lobby.enableClick)
        return;
    lobby.enableClick = false;
    StartLoad(lobby, screen);
}

void HideMoreGroup(UIMain& lobby) {
    // Tests the active state first, so a group that is already folded is not set again.
    if (lobby.m_goMoreButtonGroup && lobby.m_goMoreButtonGroup.activeSelf())
        lobby.m_goMoreButtonGroup.SetActive(false);
}

// Set when the loader hands over the new screen, which only a found prefab gives.
OnMenuLoaded* NoteShown(const std::shared_ptr<bool>& shown) {
    // The flag is shared because both the loader's delegate and the waiting LoadUI coroutine hold
    // it, and neither has to outlive the other.
    return MakeDelegate<OnMenuLoaded>(shown, [](bool& came, OrvexEngine::GameObject) { came = true; });
}

// The loader found no prefab for the pair and left its cover up with the back key off. The lobby
// stays the current screen with its subscriptions: the change ends with nothing to replace, which
// lowers the cover and gives the back key back, and the lobby takes input again.
void StayInLobby(UIMain& lobby, LoadMenuManager* loader, Orvex::ManagedString* bundle, Orvex::ManagedString* prefab) {
    const std::string pair = Orvex::ManagedStringToUTF8(bundle) + "/" + Orvex::ManagedStringToUTF8(prefab);
    OrvexEngine::Debug::LogWarning(
        Orvex::ManagedStringFromUTF8(("The lobby cannot open " + pair + ": it has no prefab").c_str()));
    if (loader != nullptr) {
        // Has to come before DestroyBeforeMenu: LoadUI gave the loader the lobby as the screen to
        // replace, and with that reference cleared the lobby is not the one destroyed.
        loader->goBeforeMenu = OrvexEngine::GameObject();
        loader->DestroyBeforeMenu(Orvex::ManagedStringFromUTF8(kMainAtlas));
    }
    // Runs even without a loader; otherwise the press that led here would leave the menu dead.
    lobby.enableClick = true;
}

} // namespace

void UIMain::onMissionButtonClicked() {
    // The menu buttons share enableClick, so one press shuts out the others. An effect run this
    // way must end in a load or set enableClick back to true, as OptionButtonEffect does.
    ScreenFlow::Gated<&UIMain::MissionButtonEffect>(*this, enableClick);
}

void UIMain::onCooperationButtonClicked() {
    ScreenFlow::Gated<&UIMain::CoMissionButtonEffect>(*this, enableClick);
}

void UIMain::onPracticeButtonClicked() {
    OpenAtOnce(*this, kPractice);
}

void UIMain::onBlueToothButtonClicked() {
    OpenAtOnce(*this, kBlueTooth);
}

void UIMain::onGarageButtonClicked() {
    ScreenFlow::Gated<&UIMain::GarageButtonEffect>(*this, enableClick);
}

// With no season running the player is asked first; the pop-up's buttons answer it.
void UIMain::onLeagueGoButtonClicked() {
    // Any progress but 0 goes straight on, also a season that is over; LeagueButtonEffect then
    // picks the prefab.
    if (LeagueProgress() != 0) {
        ScreenFlow::Gated<&UIMain::LeagueButtonEffect>(*this, enableClick);
        return;
    }
    if (!enableClick)
        return;
    // Tested before the gate closes, since with no pop-up there would be no answer to open it
    // again.
    if (popupUIManager == nullptr)
        return;
    // Closed while the question is open, so that no menu button works behind the pop-up.
    enableClick = false;
    popupUIManager->OpenChoosePopup(L("TITLE_LEAGUE"), L("MUI_LEAGUEJOIN_AMA"), L("CANCEL"), L("OK"),
                                    PopupType::POPUP_GO_AMA_LEAGUE, this);
}

void UIMain::onCupButtonClicked() {
    ScreenFlow::Gated<&UIMain::CupButtonEffect>(*this, enableClick);
}

void UIMain::onCrewButtonClicked() {
    ScreenFlow::Gated<&UIMain::CrewButtonEffect>(*this, enableClick);
}

void UIMain::onAchievementButtonClicked() {
    ScreenFlow::Gated<&UIMain::AchievementButtonEffect>(*this, enableClick);
}

void UIMain::OnClanClick() {
    ScreenFlow::Gated<&UIMain::ClanButtonEffect>(*this, enableClick);
}

void UIMain::onPartsButtonClicked() {
    ScreenFlow::Gated<&UIMain::PartsButtonEffect>(*this, enableClick);
}

void UIMain::onMessageButtonClicked() {
    ScreenFlow::Gated<&UIMain::MessageButtonEffect>(*this, enableClick);
}

void UIMain::onOptionButtonClicked() {
    ScreenFlow::Gated<&UIMain::OptionButtonEffect>(*this, enableClick);
}

void UIMain::ShowArticlePage() {
    ScreenFlow::Gated<&UIMain::BoardButtonClickEffect>(*this, enableClick);
}

void UIMain::ShowCollection() {
    ScreenFlow::Gated<&UIMain::CollectionButtonClickEffect>(*this, enableClick);
}

// The group folds in and out without taking the gate.
void UIMain::OnMoreButtonClicked() {
    // Only reads the gate: folding is done at once and leaves nothing to wait for.
    if (!enableClick || !m_goMoreButtonGroup)
        return;
    if (m_goMoreButtonGroup.activeSelf()) {
        m_goMoreButtonGroup.SetActive(false);
        return;
    }
    m_goMoreButtonGroup.SetActive(true);
    // Read at each unfolding, so a change of the invitation setting shows the next time the group
    // opens.
    const bool invites = GameManager::isEnableInviteFriend;
    Show(m_goSubCollectionButton, invites);
    // Hidden at each unfolding, whatever the invitation setting.
    Show(m_goEventButton, false);
    if (m_goPracticeButton)
        m_goPracticeButton.transform().localPosition(invites ? kPracticeWithInvites : kPracticeAlone);
    if (m_trMoreGroupBg)
        m_trMoreGroupBg.localPosition(invites ? kMoreBgWithInvites : kMoreBgAlone);
}

// No invitation channel yet: the player is told so, and the lobby keeps taking input.
void UIMain::OnFriendButtonClicked() {
    if (!enableClick)
        return;
    // The gate is taken only when there is a channel and a screen will load; the notice below
    // leaves it open.
    if (!FriendDataManager::instance().inviteChannelList.empty()) {
        ScreenFlow::Gated<&UIMain::FriendButtonEffect>(*this, enableClick);
        return;
    }
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup("", L("LABEL_SUPPORT_NOT_YET"), L("OK"), PopupType::POPUP_ERROR,
                                        this);
}

Orvex::ManagedCoroutine UIMain::MissionButtonEffect() {
    return OpenAfterDelay(*this, kMission);
}

Orvex::ManagedCoroutine UIMain::CoMissionButtonEffect() {
    return OpenAfterDelay(*this, kClanMission);
}

Orvex::ManagedCoroutine UIMain::GarageButtonEffect() {
    return OpenAfterDelay(*this, kGarage);
}

Orvex::ManagedCoroutine UIMain::LeagueButtonEffect() {
    // The prefab is chosen at the press, before the delay: progress 1 opens "League", any other
    // value "LeagueAmateur".
    return OpenAfterDelay(*this, {"UILeague", LeagueProgress() == kLeagueSeasonRunning ? "League" : "LeagueAmateur"});
}

Orvex::ManagedCoroutine UIMain::CupButtonEffect() {
    return OpenAfterDelay(*this, kCup);
}

Orvex::ManagedCoroutine UIMain::CrewButtonEffect() {
    return OpenAfterDelay(*this, kCrew);
}

Orvex::ManagedCoroutine UIMain::AchievementButtonEffect() {
    return OpenAfterDelay(*this, kAchievement);
}

Orvex::ManagedCoroutine UIMain::ClanButtonEffect() {
    // 0 already counts as a clan member's value; only a negative number opens "NonClanner".
    return OpenAfterDelay(*this, {"UIClan", max_clan_mission_no >= 0 ? "Clanner" : "NonClanner"});
}

Orvex::ManagedCoroutine UIMain::PartsButtonEffect() {
    return OpenAfterDelay(*this, kGacha);
}

Orvex::ManagedCoroutine UIMain::MessageButtonEffect() {
    return OpenAfterDelay(*this, kMessage);
}

// The options open in place, over the lobby, which takes input again at once; while they are open
// the shop's close is theirs.
Orvex::ManagedCoroutine UIMain::OptionButtonEffect() {
    co_yield WaitForSeconds(kButtonDelay);
    // Folded after the delay, so the group stays visible while the press shows.
    HideMoreGroup(*this);
    ReturnToLobby();
    // Looked up under the camera on first use and kept; later presses search again only if the
    // object is gone.
    if (!goOptions && goCamera) {
        const OrvexEngine::Transform options = goCamera.transform().Find("GameOptions");
        goOptions = options ? options.gameObject() : OrvexEngine::GameObject();
    }
    gameOptionUIManager = goOptions ? goOptions.GetComponent<GameOptionsUIManager>() : nullptr;
    if (gameOptionUIManager != nullptr) {
        // Kept in members because CloseGameOption must remove the very delegates that are added
        // here.
        m_onChangePlayerInfo = MakeDelegate<Game::ChangePlayerInfo>(this, &UIMain::ChangePlayerInfo);
        m_onCloseGameOption = MakeDelegate<CloseGameOptionPopup>(this, &UIMain::CloseGameOption);
        gameOptionUIManager->add_changePlayerInfo(m_onChangePlayerInfo);
        gameOptionUIManager->add_closeGameOptionPopup(m_onCloseGameOption);
        // The counterpart is in CloseGameOption, which subscribes the lobby again. Without this
        // removal the lobby would still act on a shop closed from within the options.
        if (shopUIManager != nullptr && m_onShopCloseButtnClicked != nullptr)
            shopUIManager->remove_shopCloseButtnClicked(m_onShopCloseButtnClicked);
    }
    Show(goOptions, true);
    enableClick = true;
}

// The hub's board opens over the lobby, which stays in place under it.
Orvex::ManagedCoroutine UIMain::BoardButtonClickEffect() {
    co_yield WaitForSeconds(kButtonDelay);
    // The news mark is cleared in the game state and on the button before the board opens, so it
    // is already gone when the player comes back.
    GameManager::isNewArticle = false;
    Show(m_goBoardBtnBadge, false);
    MirvenHubPlugin::ShowArticlePage(0);
    // No load follows that would replace the lobby, so the gate is opened here.
    enableClick = true;
}

Orvex::ManagedCoroutine UIMain::CollectionButtonClickEffect() {
    return OpenAfterDelay(*this, kCollection);
}

Orvex::ManagedCoroutine UIMain::FriendButtonEffect() {
    co_yield WaitForSeconds(kButtonDelay);
    HideMoreGroup(*this);
    GameSettings* settings = GameSettings::GetInstance();
    // Cleared in the settings and in the stored preference as well; the preference alone would
    // leave the running game's flag set.
    if (settings != nullptr && settings->isShowFriendNewBtn) {
        settings->isShowFriendNewBtn = false;
        OrvexEngine::PlayerPrefs::SetInt("FriendNew", 0);
    }
    StartLoad(*this, kFriend);
}

Orvex::ManagedCoroutine UIMain::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* prefabName) {
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    // Starts as false and is set only by the loader's delegate, so a loader that is not there ends
    // in StayInLobby just like a prefab that is not found.
    const auto shown = std::make_shared<bool>(false);
    if (loader != nullptr) {
        const OrvexEngine::ScriptBehaviour self(this);
        // Waits until the loader's coroutine has ended; only then is the flag's value final.
        co_yield WaitForCoroutine(self, loader->LoadUI(bundleName, prefabName, self.gameObject(), atlasMain, nullptr,
                                                       true, NoteShown(shown)));
    }
    if (!*shown) {
        StayInLobby(*this, loader, bundleName, prefabName);
        co_return;
    }
    // The chat leaves its rooms only once the new screen is there: a lobby that stays keeps its chat.
    if (UIMainTimeLine* timeline = goTimeline ? goTimeline.GetComponent<UIMainTimeLine>() : nullptr)
        timeline->DestroyTimeLine();
    // Done last and only after success: a lobby that stays on still needs its pop-up
    // subscriptions.
    RemovePopupDelegate();
}

// The options screen's close: the lobby hears the shop's close again.
void UIMain::CloseGameOption() {
    if (shopUIManager != nullptr && m_onShopCloseButtnClicked != nullptr) {
        // Removed before it is added, so the lobby hears the shop's close once even if the
        // subscription was still in place.
        shopUIManager->remove_shopCloseButtnClicked(m_onShopCloseButtnClicked);
        shopUIManager->add_shopCloseButtnClicked(m_onShopCloseButtnClicked);
    }
    // The options object may already be destroyed while the pointer still stands, and in that case
    // there is nothing to unsubscribe from.
    if (gameOptionUIManager != nullptr && OrvexEngine::ScriptBehaviour(gameOptionUIManager)) {
        gameOptionUIManager->remove_changePlayerInfo(m_onChangePlayerInfo);
        gameOptionUIManager->remove_closeGameOptionPopup(m_onCloseGameOption);
    }
    // Dropped in either case; OptionButtonEffect fetches the component again at the next opening.
    gameOptionUIManager = nullptr;
}

void UIMain::LockedButtonClicked(OrvexEngine::GameObject clicked) {
    if (!enableClick)
        return;
    // Closed for as long as the notice is open; the loop returns without opening it again.
    enableClick = false;
    const OrvexEngine::Transform parent = clicked ? clicked.transform().parent() : OrvexEngine::Transform();
    // The lock is known by its parent: a click on a child of "Cup_lock" shows the cup's notice. A
    // click without an object or a parent gives an empty name, which matches no entry.
    const std::string name = parent ? Orvex::ManagedStringToUTF8(parent.gameObject().name()) : std::string();
    for (const LockedNotice& notice : kLockedNotices) {
        if (name == notice.parent && popupUIManager != nullptr) {
            popupUIManager->OpenSinglePopup(L(notice.title), L(notice.text), L("OK"), PopupType::POPUP_ERROR,
                                            this);
            return;
        }
    }
    // Reached when no notice fits the name or there is no pop-up manager; nothing was opened, so
    // the menu takes input again.
    enableClick = true;
}

} // namespace Game
