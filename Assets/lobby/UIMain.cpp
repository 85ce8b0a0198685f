/*
 * Sets up the lobby screen and decides what its back key closes. Start launches a coroutine that
 * waits for the main atlas texture, shows the panels and then runs InitInstance, which finds the
 * shop and pop-up managers, subscribes to their events and fills in the player, league and clan
 * parts. The managers have to be found before the subscriptions are made, and the player manager
 * before the labels are filled. The clan and cup buttons share one check that tells locked, new
 * and already entered apart. OnDestroy drops the subscriptions again, and the registration at the
 * end lists the class's fields and methods for the runtime.
 */
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/lobby/UIMain.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/lobby/GameOptionsUIManager.h"
#include "Assets/lobby/UIMainScreen.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/UIEventTrigger.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "Assets/ui_common/SendClockManager.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Screen.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <cstdio>
#include <initializer_list>

namespace Game {
namespace {

using ResultWidgets::SetLabel;
using ResultWidgets::Show;

constexpr const char* kMainAtlasTexture = "MainAtlas";
// The screen is laid out on these units; its background stretches from them to all the UI camera
// shows, and the chat panel's places follow that stretch.
constexpr float kLayoutWidth = 1024;
constexpr float kLayoutHeight = 768;
// The one login type under which the Apple login button shows: InitInstance compares with it to
// show the button, and Update hides the button under every other type.
constexpr int32_t kLoginTypeShowingOtherButton = 1;

// The number is boxed because the composite format takes managed objects. The n0 format groups the
// digits and drops decimals, so 12500 reads 12,500 where the culture groups by comma.
std::string ThousandsText(int32_t value) {
    Orvex::ManagedObject* const parts[] = {Orvex::ManagedHeap::Box(Orvex::GetCoreClass(Orvex::kCoreInt32), &value)};
    return Orvex::FormatComposite("{0:n0}", parts);
}

// Takes a slash-separated path below the parent. An empty parent or a path that leads nowhere
// gives an empty object instead of failing, so callers can pass on a lookup without testing each
// step.
OrvexEngine::GameObject Child(const OrvexEngine::GameObject& parent, const char* path) {
    if (!parent)
        return {};
    const OrvexEngine::Transform child = parent.transform().Find(path);
    return child ? child.gameObject() : OrvexEngine::GameObject();
}

// The background's scale is the stretch from the layout to all the camera shows of the screen; the
// chat panel's places, frame and entries follow it.
void FitToScreen(const OrvexEngine::GameObject& background, const OrvexEngine::GameObject& eye) {
    // Without an eye the camera stays empty and the check below leaves the background at its
    // present scale.
    const OrvexEngine::Camera camera = eye ? eye.camera() : OrvexEngine::Camera();
    const float width = static_cast<float>(OrvexEngine::Screen::width());
    const float height = static_cast<float>(OrvexEngine::Screen::height());
    // The height is a divisor below, and a screen size of zero would also flatten the background
    // to nothing.
    if (!background || !camera || width <= 0 || height <= 0)
        return;
    // The orthographic size is half the height the camera shows, hence the doubling.
    const float shownHeight = 2 * camera.orthographicSize();
    // The width comes from the shown height and the screen's aspect. With an orthographic size of
    // 384, a 1024x768 screen gives a scale of 1 by 1, while 1280x720 gives 768 * 1280 / 720 /
    // 1024, about 1.33 across, and still 1 in height.
    background.transform().localScale(
        {shownHeight * width / height / kLayoutWidth, shownHeight / kLayoutHeight, 1});
}

// True means the activity has been entered before, and callers then take the "new" shine off its
// button. False is the state that still calls for attention.
bool FirstTimeRecorded(Activity activity) {
    return Party::PartytrackData::instance().IsItPlayedBefore(activity);
}

// Keeps the order of the keys given and stores the keys themselves, not the texts they stand for.
ListOf<Orvex::ManagedString*>* KeyList(std::initializer_list<const char*> keys) {
    ListOf<Orvex::ManagedString*>* list = UIList::New<Orvex::ManagedString*>();
    for (const char* key : keys)
        UIList::Add(list, Orvex::ManagedStringFromUTF8(key));
    return list;
}

// Builds the numbered keys MAIN_DIALOG_GENERAL_01 to MAIN_DIALOG_GENERAL_23. The numbers are
// padded to two digits, so the ninth ends in 09 and not in 9, and adding a tip means raising the
// loop's limit.
ListOf<Orvex::ManagedString*>* GeneralTipList() {
    ListOf<Orvex::ManagedString*>* list = UIList::New<Orvex::ManagedString*>();
    for (int number = 1; number <= 23; ++number) {
        // The prefix takes 20 characters, the number 2 and the terminator 1, so 23 of the 32 bytes
        // are used. snprintf would cut a longer key short without an error here.
        char key[32];
        std::snprintf(key, sizeof key, "MAIN_DIALOG_GENERAL_%02d", number);
        UIList::Add(list, Orvex::ManagedStringFromUTF8(key));
    }
    return list;
}

// Allocates on the managed heap with the element class looked up from T. The elements begin as
// zero or null, so an array of arrays still needs its rows made one by one, as Construct does.
template <typename T>
ArrayOf<T>* NewArrayOf(int32_t length) {
    return static_cast<ArrayOf<T>*>(Orvex::ManagedHeap::NewArray(ManagedClassFor<T>(), length));
}

// Can be null, and the callers in this class test the result before reading from it.
DataStore* Store() {
    return DataManager::GetStore();
}

} // namespace

// Registered below as the class's constructor, so these values are in place before Start. Nothing
// here touches the scene or the managers; that waits for Start and InitInstance.
void UIMain::Construct() {
    goRankNumList = NewArrayOf<OrvexEngine::GameObject>(7);
    m_vecDailyItemPosition = NewArrayOf<ArrayOf<OrvexEngine::Vector3>*>(4);
    // The loop takes each row by reference so that the new array lands in the outer one. The
    // result is 4 rows of 7 positions, all at the origin until they are set.
    for (ArrayOf<OrvexEngine::Vector3>*& row : *m_vecDailyItemPosition)
        row = NewArrayOf<OrvexEngine::Vector3>(7);
    max_clan_mission_no = -1;
    m_daily_mission_count = -1;
    m_daily_mission_reward = -1;
    timelinePosX = -945.0f;
    timelineToX = -256.0f;
    fullComment = Orvex::ManagedStringFromUTF8("");
    rank1TipList = KeyList({"MAIN_DIALOG_1ST_01", "MAIN_DIALOG_1ST_02"});
    rankTipList = KeyList({"MAIN_DIALOG_NOT1ST_01", "MAIN_DIALOG_NOT1ST_02"});
    upTipList = KeyList({"MAIN_DIALOG_UPG_01", "MAIN_DIALOG_UPG_02", "MAIN_DIALOG_UPG_03"});
    downTipList = KeyList({"MAIN_DIALOG_DOG_01", "MAIN_DIALOG_DOG_02", "MAIN_DIALOG_DOG_03"});
    stayTipList = KeyList({"MAIN_DIALOG_STA_01", "MAIN_DIALOG_STA_02", "MAIN_DIALOG_STA_03"});
    normalTipList = GeneralTipList();
}

// The base class starts first. The rest of the setup runs in the coroutine, so the panels,
// managers and subscriptions are not to be relied on when this returns.
void UIMain::Start() {
    ScreenController::Start();
    // The screen has to hang directly below its camera's object: FitToScreen reads the camera
    // component from this parent. It is stored before the coroutine starts because LoadAtlas uses
    // it.
    goCamera = OrvexEngine::ScriptBehaviour(this).transform().parent().gameObject();
    Game::StartCoroutine<&UIMain::LoadAtlas>(*this);
}

// The subscriptions go first, so that the shop, the pop-ups and the friend data no longer call
// into a screen that is being taken down. The two tables are released last, after the base class
// has finished with the screen.
void UIMain::OnDestroy() {
    RemovePopupDelegate();
    ScreenController::OnDestroy();
    m_dailyRewardTable.Release();
    m_dailyQuestInfo.Release();
}

// Everything after the first yield waits for the atlas texture, so the panels are not switched on
// before their sprites have it.
Orvex::ManagedCoroutine UIMain::LoadAtlas() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadAtalsTexture(atlasMain, Orvex::ManagedStringFromUTF8(kMainAtlasTexture)));
    const OrvexEngine::GameObject screen = OrvexEngine::ScriptBehaviour(this).gameObject();
    Show(Child(screen, "PanelBot"), true);
    // The friend button and the collection button exclude each other: this one flag shows the
    // first and hides the second, or the reverse. The friend badge is put out at the same time, so
    // it starts unlit.
    const bool invites = GameManager::isEnableInviteFriend;
    Show(m_goFriendButton, invites);
    if (invites)
        Show(Child(m_goFriendButton, "Sprite_badge"), false);
    Show(m_goCollectionButton, !invites);
    // Scaled while it is about to be shown, so the background is never switched on by this routine
    // at a size that does not fit the screen.
    FitToScreen(Child(screen, "PanelBG"), goCamera);
    Show(Child(screen, "PanelBG"), true);
    Show(Child(screen, "PanelTop"), true);
    VUXMirvenHubListener::HasNewArticle();
    // Comes last because InitInstance sets marks on buttons and fills labels within the panels
    // made visible above.
    InitInstance();
}

Orvex::ManagedCoroutine UIMain::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* textureName) {
    return LoadScreenAtlasTexture(atlas, textureName);
}

// Written to be run more than once: the player manager is kept once found, the shop is looked up
// again only when it has gone, and the subscriptions are renewed instead of added to.
void UIMain::InitInstance() {
    // Stays null when there is no data manager yet. The player, clan and cup setups each test for
    // that and leave their part of the screen as it is.
    if (playerMgrInstance == nullptr)
        playerMgrInstance = DataManager::get_instance() != nullptr ? DataManager::get_instance()->GetPlayerManager()
                                                                   : nullptr;
    const OrvexEngine::GameObject shop = OrvexEngine::GameObject::Find("Panel-Shop");
    // The second test catches a shop whose managed reference is still held although its engine
    // object has been destroyed; a plain null check would keep the dead one.
    if (shop && (shopUIManager == nullptr || !OrvexEngine::ScriptBehaviour(shopUIManager)))
        shopUIManager = shop.GetComponent<ShopUIManager>();
    const OrvexEngine::GameObject popup = OrvexEngine::GameObject::Find("Panel-Popup");
    popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    // Has to follow both lookups above, since it subscribes to whatever managers the two fields
    // hold at this moment.
    AddPopupDelegate();
    // There are three outcomes. A mission entered before loses its shine; one never entered gets
    // shine and badge if the tutorial value is 0; with any other tutorial value, or no store, both
    // marks stay as they were.
    if (FirstTimeRecorded(Activity::FIRST_MISSION_ENTER)) {
        Show(Child(m_goMissionButton, "shine"), false);
    } else if (Store() != nullptr && Store()->tutorial == 0) {
        Show(Child(m_goMissionButton, "shine"), true);
        Show(Child(m_goMissionButton, "Sprite_badge"), true);
    }
    if (RankData* rank = RankData::get_instance())
        rank->UnloadPracticeData();
    // Needs the player manager fetched at the top. The league part only sends a request here, so
    // its answer can arrive after the remaining steps have run.
    InitPlayerValue();
    InitLeagueStatus();
    InitClanStatus();
    InitBottomButton();
    Show(m_goGoogleLoginButton, false);
    Show(m_goAppleLoginButton, MirvenHubPlugin::GetLoginType() == kLoginTypeShowingOtherButton);
    ResultWidgets::ShowWidget(m_spAchieveBadge, false);
    ResultWidgets::ShowWidget(m_spMessageBadge, false);
    // The event pop-up is held back while the tutorial value is other than 0, so it does not cover
    // the tutorial, and also when the flag says so.
    if (Store() != nullptr && Store()->tutorial == 0 && !GameManager::isShowEventPopup)
        VUXMirvenHubListener::ShowEventPopup();
}

// Each delegate is kept in a field as well as handed over, because RemovePopupDelegate has to give
// back the same delegate to take it off. A handler added here needs its counterpart there.
void UIMain::AddPopupDelegate() {
    // Removing first keeps every subscription single however often the screen sets up.
    RemovePopupDelegate();
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &UIMain::OnBackKey), ScreenDescriptionOf(this));
    // The handle is captured below in place of the raw pointer, so that a callback can tell
    // whether the screen still exists.
    const OrvexEngine::ScriptBehaviour self(this);
    m_popupSubscription.Subscribe(popupUIManager, this, &UIMain::OnOkBtn, &UIMain::OnCloseBtn, &UIMain::OnLeftBtn,
                                  &UIMain::OnRightBtn);
    // With no shop in the scene its two delegates stay null and the rest of the subscriptions are
    // still made.
    if (shopUIManager != nullptr) {
        m_onShopBuyItemResult = MakeDelegate<ShopBuyItemResult>(this, &UIMain::ShopBuyCompleted);
        m_onShopCloseButtnClicked = MakeDelegate<ShopCloseButtnClicked>(this, &UIMain::ShopCloseButtonClicked);
        shopUIManager->add_shopBuyItemResult(m_onShopBuyItemResult);
        shopUIManager->add_shopCloseButtnClicked(m_onShopCloseButtnClicked);
    }
    FriendDataManager& friends = FriendDataManager::instance();
    m_onLoadInvitePlayer = MakeDelegate<LoadInvitePlayerMirvenHub>(this, &UIMain::LoadInviteListComplete);
    // A lambda stands between because the event passes a number that LoadInviteListFailed does not
    // take. It checks the handle first, so a failure reported after the screen has gone is
    // dropped.
    m_onFailLoadInvitePlayer = MakeDelegate<FailLoadInvitePlayer>([self](int32_t) {
        if (self)
            static_cast<UIMain*>(self.GetLayout())->LoadInviteListFailed();
    });
    AddHandler(friends.loadInvitePlayerMirvenHub, m_onLoadInvitePlayer);
    AddHandler(friends.failLoadInvitePlayer, m_onFailLoadInvitePlayer);
}

// Also runs at the very first setup, before anything has been subscribed, so each step here has to
// put up with having nothing to remove.
void UIMain::RemovePopupDelegate() {
    RemoveBackKey();
    m_popupSubscription.Unsubscribe();
    // The shop can be destroyed before the lobby is. Its events are touched only while its engine
    // object is alive, but the delegates are cleared below in either case.
    if (shopUIManager != nullptr && OrvexEngine::ScriptBehaviour(shopUIManager)) {
        shopUIManager->remove_shopBuyItemResult(m_onShopBuyItemResult);
        shopUIManager->remove_shopCloseButtnClicked(m_onShopCloseButtnClicked);
    }
    FriendDataManager& friends = FriendDataManager::instance();
    RemoveHandler(friends.loadInvitePlayerMirvenHub, m_onLoadInvitePlayer);
    RemoveHandler(friends.failLoadInvitePlayer, m_onFailLoadInvitePlayer);
    // AddPopupDelegate does not take out the pack clock's subscription, so after a repeated setup
    // it is gone until it is made anew.
    UnsubscribePackClock();
    // Cleared only after the removals above, which need these delegates to find what to take off.
    m_onShopBuyItemResult = nullptr;
    m_onShopCloseButtnClicked = nullptr;
    m_onLoadInvitePlayer = nullptr;
    m_onFailLoadInvitePlayer = nullptr;
}

// Fills the whole player block: level, experience and name here, gems and coins through
// RefreshPlayerInfo. Without a player manager even the name is left alone, although it comes from
// the store.
void UIMain::InitPlayerValue() {
    if (playerMgrInstance == nullptr)
        return;
    SetLabel(labelPlayerLv, ThousandsText(playerMgrInstance->GetPlayerLevel()));
    RefreshPlayerInfo();
    if (sliderPlayerExp != nullptr)
        sliderPlayerExp->set_value(playerMgrInstance->GetPlayerExpSlider());
    if (Store() != nullptr)
        SetLabel(labelPlayerName, Store()->playerNickName);
}

// The part for when only the balances have changed. The gem label shows what the player manager
// calls stars.
void UIMain::RefreshPlayerInfo() {
    if (playerMgrInstance == nullptr)
        return;
    SetLabel(labelPlayerGem, ThousandsText(playerMgrInstance->GetPlayerStar()));
    SetLabel(labelPlayerCoin, ThousandsText(playerMgrInstance->GetPlayerCoin()));
}

// Goes through the full fill and not just the balances, so a change of level, experience or name
// shows too.
void UIMain::ChangePlayerInfo() {
    InitPlayerValue();
}

// Only sends the request; the result reaches the screen later through OnLeagueRaceRankSummary.
// With no league state nothing is asked and the league part keeps its look.
void UIMain::InitLeagueStatus() {
    LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        return;
    const HeldBehaviour self(this);
    league->RequestPlayerLeagueRaceRankSummary([self](int32_t result) {
        // The screen may have been replaced while the answer was on its way.
        if (self)
            static_cast<UIMain*>(self.GetLayout())->OnLeagueRaceRankSummary(result);
    });
}

// Writes the opening level onto the lock, read from the store's configuration by key: a configured
// 12 gives "LV.12". If the label or the store is absent, the text already there remains.
void UIMain::ShowLockedLevel(OrvexEngine::GameObject lockedButton, int16_t openLevelKey) {
    const OrvexEngine::GameObject label = Child(lockedButton, "Label_openLv");
    if (label && Store() != nullptr)
        SetLabel(label.GetComponent<UILabel>(), "LV." + std::to_string(Store()->Config(openLevelKey)));
}

// Tells the caller whether the feature is open. On false the button is already swapped for its
// lock and the caller has nothing left to do. On true only the marks have been set, and the caller
// still has to show the button and hide the lock.
bool UIMain::ShowMarksUnlessLocked(int32_t progress, OrvexEngine::GameObject button,
                                   OrvexEngine::GameObject lockedButton, int16_t openLevelKey, Activity firstEnter) {
    // A progress of exactly 0 means locked; any other value counts as open.
    if (progress == 0) {
        Show(button, false);
        Show(lockedButton, true);
        ShowLockedLevel(lockedButton, openLevelKey);
        return false;
    }
    // Only the shine is put out for a feature entered before. The badge is left as it stands, so
    // it can still announce something else, as it does for the cup.
    if (FirstTimeRecorded(firstEnter)) {
        Show(Child(button, "shine"), false);
    } else {
        Show(Child(button, "shine"), true);
        Show(Child(button, "Sprite_badge"), true);
    }
    return true;
}

// The player manager is tested first because its progress is read in the same condition. Swapping
// the buttons back matters when a clan lock shown by an earlier setup has since opened.
void UIMain::InitClanStatus() {
    if (playerMgrInstance == nullptr ||
        !ShowMarksUnlessLocked(playerMgrInstance->game_clan_progress, m_goClanButton, m_goClanButtonLock,
                               brask::prop::clan_open_lv, Activity::FIRST_CLAN_ENTER))
        return;
    Show(m_goClanButton, true);
    Show(m_goClanButtonLock, false);
}

void UIMain::InitChallengeStatus() {
    if (playerMgrInstance == nullptr ||
        !ShowMarksUnlessLocked(playerMgrInstance->game_cup_progress, goChallengeCup, m_goChallengeCupLockButton,
                               brask::prop::cup_open_lv, Activity::FIRST_CUP_ENTER))
        return;
    // Lights the badge even for a cup entered before, where the shared check lights nothing. It
    // comes after that check, so a locked cup never gets here.
    if (m_needCupNewBadge)
        Show(Child(goChallengeCup, "Sprite_badge"), true);
    Show(goChallengeCup, true);
    Show(m_goChallengeCupLockButton, false);
}

void UIMain::InitBottomButton() {
    Show(m_goBlueTooth, false);
}

// Brings the chat session into line with the clan number: 1 or more starts one, 0 ends one that is
// up. With clan 37 and both flags clear, a session is asked for under "37" and marked as
// initializing, so a second call before it is ready does not ask again.
void UIMain::InitClanTime() {
    ClanManager* clans = ClanManager::get_instance();
    if (clans != nullptr && mClanNo >= 1 && !clans->timeLineInitialized && !clans->timeLineInitializing) {
        MirvenHubPlugin::InitTimelineSession(std::to_string(mClanNo));
        clans->timeLineInitializing = true;
    }
    // The session is ended only if it was fully set up, and the flag is cleared so that joining a
    // clan later can start a new one.
    if (clans != nullptr && mClanNo == 0 && clans->timeLineInitialized) {
        MirvenHubPlugin::DestroyTimelineSession();
        clans->timeLineInitialized = false;
    }
    // Runs whichever branch was taken, also with no clan or no clan manager.
    Game::StartCoroutine<&UIMain::LoadTimeline>(*this);
}

// The login type can change while the lobby is up, so it is checked every frame. This works one
// way only: the button is hidden here, and it takes InitInstance to show it again. The activeSelf
// test keeps a hidden button from being switched off anew each frame.
void UIMain::Update() {
    if (MirvenHubPlugin::GetLoginType() != kLoginTypeShowingOtherButton && m_goAppleLoginButton &&
        m_goAppleLoginButton.activeSelf())
        m_goAppleLoginButton.SetActive(false);
}

// Goes through what may be open in a fixed order and acts on the first match, mostly returning at
// once so that one press closes one layer. Changing the order changes which of two open layers
// goes first.
void UIMain::OnBackKey() {
    if (!enableClick)
        return;
    // An open pop-up lies over the lobby, so nothing beneath it may close on this press.
    if (popupUIManager != nullptr && popupUIManager->isOpenPopup)
        return;
    // One active pack form is enough to close the shop. The break ends only the search and not the
    // handling of the key, so the checks below still run.
    if (packItemObject != nullptr) {
        for (const OrvexEngine::GameObject& form : *packItemObject) {
            if (form && form.activeSelf()) {
                if (shopUIManager != nullptr)
                    shopUIManager->CloseShop();
                break;
            }
        }
    }
    if (m_goEvaluationPopup && m_goEvaluationPopup.activeSelf()) {
        OnEvaluateCloseButton();
        return;
    }
    if (m_plEventCodePopup != nullptr && OrvexEngine::ScriptBehaviour(m_plEventCodePopup).gameObject().activeSelf()) {
        OnEventCloseButtonClicked();
        return;
    }
    // The chat panel counts as open while its BgPanel is active. It is closed by clicking its
    // handle from code, so the key takes the same way as a touch and the panel's own closing steps
    // run.
    if (goTimeline) {
        const OrvexEngine::GameObject background = Child(goTimeline, "BgPanel");
        if (background && background.activeSelf()) {
            const OrvexEngine::GameObject handle = Child(goTimeline, "chat_base/base_mid/base_side_R/Handle");
            if (handle) {
                UIEventTrigger* trigger = handle.GetComponent<UIEventTrigger>();
                if (trigger == nullptr)
                    trigger = handle.AddComponent<UIEventTrigger>();
                if (trigger != nullptr)
                    trigger->OnClick();
            }
            // Stands outside the test for the handle: an open chat panel uses up the key even when
            // no handle is found.
            return;
        }
    }
    // An open shop stops the lobby from closing anything below it; the quest and reward panels are
    // reached only once it is shut.
    if (shopUIManager != nullptr && shopUIManager->isOpenShop)
        return;
    // The quest panel is a pop-up of the lobby's own: the key closes it as its close does.
    if (m_plDailyQuest && m_plDailyQuest.activeSelf()) {
        OnDailyQuestCloseButtonClicked();
        return;
    }
    // The reward pop-up is tested before the reward panel, so with both active the first press
    // deals with the pop-up and the next one with the panel.
    if (m_goDailyRewardPopup && m_goDailyRewardPopup.activeSelf()) {
        OnDailyRewardPopupButton();
        return;
    }
    if (m_goPanelDailyReward && m_goPanelDailyReward.activeSelf())
        DailyRewardClose();
}

// Lists the class for the script runtime. The macros take the members' own identifiers, so unusual
// spellings such as LoadAtalsTexture or OnTimlineOpenFinish have to match the declarations
// exactly. Objects and widgets that the code uses without creating them are listed as serialized
// fields, while working state such as goRankNumList, which Construct builds, is listed as a plain
// field. A new member should go under the matching macro.
ORVEX_SCRIPT_CLASS(UIMain) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UIMain")
        .Constructor<&Self::Construct>()
        ORVEX_FIELD(goCamera)
        ORVEX_SERIALIZED_FIELD(m_goMissionButton)
        ORVEX_SERIALIZED_FIELD(goLeagueButton)
        ORVEX_SERIALIZED_FIELD(m_goLeagueLockButton)
        ORVEX_SERIALIZED_FIELD(goChallengeCup)
        ORVEX_SERIALIZED_FIELD(m_goChallengeCupLockButton)
        ORVEX_SERIALIZED_FIELD(m_goClanButton)
        ORVEX_SERIALIZED_FIELD(m_goClanButtonLock)
        ORVEX_SERIALIZED_FIELD(m_goBlueTooth)
        ORVEX_SERIALIZED_FIELD(m_goBoardBtnBadge)
        ORVEX_SERIALIZED_FIELD(m_goGoogleLoginButton)
        ORVEX_SERIALIZED_FIELD(m_goAppleLoginButton)
        ORVEX_SERIALIZED_FIELD(m_goMoreButtonGroup)
        ORVEX_SERIALIZED_FIELD(m_goFriendButton)
        ORVEX_SERIALIZED_FIELD(m_goCollectionButton)
        ORVEX_SERIALIZED_FIELD(m_goSubCollectionButton)
        ORVEX_SERIALIZED_FIELD(m_goPracticeButton)
        ORVEX_SERIALIZED_FIELD(m_goEventButton)
        ORVEX_SERIALIZED_FIELD(m_trMoreGroupBg)
        ORVEX_SERIALIZED_FIELD(m_plDailyQuest)
        ORVEX_SERIALIZED_FIELD(m_goRemainTime)
        ORVEX_SERIALIZED_FIELD(m_scmSandClock)
        ORVEX_SERIALIZED_FIELD(m_lbQuestTitle)
        ORVEX_SERIALIZED_FIELD(m_lbQuestReward)
        ORVEX_SERIALIZED_FIELD(m_lbQuestInfo)
        ORVEX_SERIALIZED_FIELD(m_lbQuestRemainHour)
        ORVEX_SERIALIZED_FIELD(m_lbQuestRemainMin)
        ORVEX_SERIALIZED_FIELD(m_lbQuestOkButton)
        ORVEX_SERIALIZED_FIELD(m_goDailyQuestMainButton)
        ORVEX_SERIALIZED_FIELD(m_spMessageBadge)
        ORVEX_SERIALIZED_FIELD(m_lbMessageBadgeCnt)
        ORVEX_SERIALIZED_FIELD(m_spAchieveBadge)
        ORVEX_SERIALIZED_FIELD(goCarList)
        ORVEX_SERIALIZED_FIELD(goRankIndicatorList)
        ORVEX_FIELD(goRankNumList)
        ORVEX_SERIALIZED_FIELD(atlasMain)
        ORVEX_SERIALIZED_FIELD(labelPlayerLv)
        ORVEX_SERIALIZED_FIELD(sliderPlayerExp)
        ORVEX_SERIALIZED_FIELD(labelPlayerGem)
        ORVEX_SERIALIZED_FIELD(labelPlayerCoin)
        ORVEX_SERIALIZED_FIELD(labelPlayerName)
        ORVEX_SERIALIZED_FIELD(labelFriends)
        ORVEX_SERIALIZED_FIELD(labelParts)
        ORVEX_SERIALIZED_FIELD(labelMessage)
        ORVEX_SERIALIZED_FIELD(labelOption)
        ORVEX_SERIALIZED_FIELD(labelGarage)
        ORVEX_SERIALIZED_FIELD(m_goLeagueCloseAni)
        ORVEX_SERIALIZED_FIELD(m_goOperator_gantrel)
        ORVEX_SERIALIZED_FIELD(m_goOperator_mirven)
        ORVEX_SERIALIZED_FIELD(goOperatorToolTip)
        ORVEX_SERIALIZED_FIELD(labelToolTip)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(popupUIManager)
        ORVEX_SERIALIZED_FIELD(m_goPanelDailyReward)
        ORVEX_SERIALIZED_FIELD(m_goDayRewardInfoItem)
        ORVEX_SERIALIZED_FIELD(m_lbDailyRewardTitle)
        ORVEX_SERIALIZED_FIELD(m_goDailyRewardPopup)
        ORVEX_SERIALIZED_FIELD(m_lbDailyRewardPopupTitle)
        ORVEX_SERIALIZED_FIELD(m_lbDailyRewardPopupDesc)
        ORVEX_FIELD(m_vecDailyItemPosition)
        ORVEX_FIELD(m_dailyRewardTable)
        ORVEX_FIELD(m_dailyQuestInfo)
        ORVEX_SERIALIZED_FIELD(m_goDailyRewardStamp)
        ORVEX_FIELD(max_clan_mission_no)
        ORVEX_FIELD(mClanNo)
        ORVEX_FIELD(mClanNewbieCount)
        ORVEX_FIELD(m_daily_mission_count)
        ORVEX_FIELD(m_daily_mission_reward)
        ORVEX_FIELD(goOptions)
        ORVEX_SERIALIZED_FIELD(panelTutorial)
        ORVEX_SERIALIZED_FIELD(tutorialCharacter)
        ORVEX_SERIALIZED_FIELD(tutorialObject)
        ORVEX_SERIALIZED_FIELD(tutorialBackground)
        ORVEX_SERIALIZED_FIELD(labelTutorial)
        ORVEX_SERIALIZED_FIELD(operatorIcon)
        ORVEX_SERIALIZED_FIELD(m_plEventCodePopup)
        ORVEX_SERIALIZED_FIELD(m_ipCodeInput_1)
        ORVEX_SERIALIZED_FIELD(m_ipCodeInput_2)
        ORVEX_SERIALIZED_FIELD(m_ipCodeInput_3)
        ORVEX_SERIALIZED_FIELD(m_ipCodeInput_4)
        ORVEX_SERIALIZED_FIELD(m_lbEventDesc)
        ORVEX_SERIALIZED_FIELD(m_goEvaluationPopup)
        ORVEX_SERIALIZED_FIELD(m_goEvalAppleOkButton)
        ORVEX_SERIALIZED_FIELD(m_goEvalGoogleOkButton)
        ORVEX_FIELD(goTimeline)
        ORVEX_FIELD(timelinePosX)
        ORVEX_FIELD(timelineToX)
        ORVEX_FIELD(fullComment)
        ORVEX_FIELD(mIsTutorialEffect)
        ORVEX_FIELD(mIsTutorialSkip)
        ORVEX_FIELD(mIsTutorialComplete)
        ORVEX_FIELD(tooltipState)
        ORVEX_FIELD(rank1TipList)
        ORVEX_FIELD(rankTipList)
        ORVEX_FIELD(upTipList)
        ORVEX_FIELD(downTipList)
        ORVEX_FIELD(stayTipList)
        ORVEX_FIELD(normalTipList)
        ORVEX_FIELD(m_needCupNewBadge)
        ORVEX_FIELD(packType)
        ORVEX_FIELD(packRemainTime)
        ORVEX_FIELD(packExpiredTime)
        ORVEX_FIELD(mIsBuyPack)
        ORVEX_SERIALIZED_FIELD(packItemObject)
        ORVEX_FIELD(mRemainSandClock)
        ORVEX_FIELD(gameOptionUIManager)
        ORVEX_FIELD(m_onChangePlayerInfo)
        ORVEX_FIELD(m_onCloseGameOption)
        ORVEX_FIELD(m_onShopBuyItemResult)
        ORVEX_FIELD(m_onShopCloseButtnClicked)
        ORVEX_FIELD(m_onLoadInvitePlayer)
        ORVEX_FIELD(m_onFailLoadInvitePlayer)
        ORVEX_FIELD(m_onPackEventClose)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(AddPopupDelegate)
        ORVEX_METHOD(RemovePopupDelegate)
        ORVEX_METHOD(InitPlayerValue)
        ORVEX_METHOD(RefreshPlayerInfo)
        ORVEX_METHOD(ChangePlayerInfo)
        ORVEX_METHOD(InitLeagueStatus)
        ORVEX_METHOD(InitClanStatus)
        ORVEX_METHOD(InitChallengeStatus)
        ORVEX_METHOD(InitBottomButton)
        ORVEX_METHOD(InitClanTime)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(onMissionButtonClicked)
        ORVEX_METHOD(onCooperationButtonClicked)
        ORVEX_METHOD(onPracticeButtonClicked)
        ORVEX_METHOD(onBlueToothButtonClicked)
        ORVEX_METHOD(onGarageButtonClicked)
        ORVEX_METHOD(onLeagueGoButtonClicked)
        ORVEX_METHOD(onCupButtonClicked)
        ORVEX_METHOD(onCrewButtonClicked)
        ORVEX_METHOD(onAchievementButtonClicked)
        ORVEX_METHOD(OnClanClick)
        ORVEX_METHOD(onPartsButtonClicked)
        ORVEX_METHOD(onMessageButtonClicked)
        ORVEX_METHOD(onOptionButtonClicked)
        ORVEX_METHOD(ShowArticlePage)
        ORVEX_METHOD(ShowCollection)
        ORVEX_METHOD(OnMoreButtonClicked)
        ORVEX_METHOD(OnFriendButtonClicked)
        ORVEX_METHOD(MissionButtonEffect)
        ORVEX_METHOD(CoMissionButtonEffect)
        ORVEX_METHOD(GarageButtonEffect)
        ORVEX_METHOD(LeagueButtonEffect)
        ORVEX_METHOD(CupButtonEffect)
        ORVEX_METHOD(CrewButtonEffect)
        ORVEX_METHOD(AchievementButtonEffect)
        ORVEX_METHOD(ClanButtonEffect)
        ORVEX_METHOD(PartsButtonEffect)
        ORVEX_METHOD(MessageButtonEffect)
        ORVEX_METHOD(OptionButtonEffect)
        ORVEX_METHOD(BoardButtonClickEffect)
        ORVEX_METHOD(CollectionButtonClickEffect)
        ORVEX_METHOD(FriendButtonEffect)
        ORVEX_METHOD(LoadUI)
        ORVEX_METHOD(CloseGameOption)
        ORVEX_METHOD(LockedButtonClicked)
        ORVEX_METHOD(OnLeagueRaceRankSummary)
        ORVEX_METHOD(ShowErrorResult)
        ORVEX_METHOD(DisplayLeaueTooltip)
        ORVEX_METHOD(DisplayLeaueTooltipDefault)
        ORVEX_METHOD(DisplayLeaueTooltipDefault2)
        ORVEX_METHOD(CarTween)
        ORVEX_METHOD(StartShowRankNumber)
        ORVEX_METHOD(OnCarTweenPosFinished)
        ORVEX_METHOD(RankTween)
        ORVEX_METHOD(ShowFirstTutorial)
        ORVEX_METHOD(ShowTutorialComment)
        ORVEX_METHOD(LoadString)
        ORVEX_METHOD(SkipTutorialComment)
        ORVEX_METHOD(BrightOpenBG)
        ORVEX_METHOD(AfterBrightBG)
        ORVEX_METHOD(TutorialCommentComplete)
        ORVEX_METHOD(LoadTimeline)
        ORVEX_METHOD(OnHandleOpen)
        ORVEX_METHOD(OnHandleClose)
        ORVEX_METHOD(TweenTimeline)
        ORVEX_METHOD(OnTimlineOpenFinish)
        ORVEX_METHOD(OnTimlineCloseFinish)
        ORVEX_METHOD(OnNewTimeLineMessage)
        ORVEX_METHOD(InitDailyReward)
        ORVEX_METHOD(ShowDailyRewardStampAndPopup)
        ORVEX_METHOD(EndOfStampAni)
        ORVEX_METHOD(OnDailyRewardPopupButton)
        ORVEX_METHOD(OnDailyRewardCloseButtonClicked)
        ORVEX_METHOD(DailyRewardClose)
        ORVEX_METHOD(OnDailyQuestButtonClicked)
        ORVEX_METHOD(OnDailyQuestOkButtonClicked)
        ORVEX_METHOD(OnDailyQuestCloseButtonClicked)
        ORVEX_METHOD(DailyQuestClose)
        ORVEX_METHOD(DailyRewardCloseButtonEffect)
        ORVEX_METHOD(DailyQuestMainButtonEffect)
        ORVEX_METHOD(DailyQuestCloseButtonEffect)
        ORVEX_METHOD(DailyQuestOkButtonEffect)
        ORVEX_METHOD(RefreshPackInfo)
        ORVEX_METHOD(ShowStarterPack)
        ORVEX_METHOD(ShowMonthlyPack)
        ORVEX_METHOD(ShowStarterPackForce)
        ORVEX_METHOD(PackEventClose)
        ORVEX_METHOD(BuyStarterPack)
        ORVEX_METHOD(BuyMonthlyPack)
        ORVEX_METHOD(GetMonthlyPack)
        ORVEX_METHOD(OpenGemShop)
        ORVEX_METHOD(TrophyButtonEffect)
        ORVEX_METHOD(ShopBuyCompleted)
        ORVEX_METHOD(ShopCloseButtonClicked)
        ORVEX_METHOD(OnShopResult)
        ORVEX_METHOD(ShowEvaluatePopup)
        ORVEX_METHOD(OnEvaluateOkButton)
        ORVEX_METHOD(OnEvaluateCancelButton)
        ORVEX_METHOD(OnEvaluateCloseButton)
        ORVEX_METHOD(RequestEvaluateReward)
        ORVEX_METHOD(OnEventCodeButtonClicked)
        ORVEX_METHOD(OnEventCodeOkButtonClicked)
        ORVEX_METHOD(OnEventCloseButtonClicked)
        ORVEX_METHOD(OnGoogleLogInButtonClicked)
        ORVEX_METHOD(OnGoogleLogOutButtonClicked)
        ORVEX_METHOD(LoadInviteListComplete)
        ORVEX_METHOD(LoadInviteListFailed)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnCloseBtn)
        ORVEX_METHOD(OnLeftBtn)
        ORVEX_METHOD(OnRightBtn);
}

} // namespace Game
