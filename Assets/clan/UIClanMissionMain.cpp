// Assets/clan/UIClanMissionMain.cpp
#include "Assets/clan/UIClanMissionMain.h"

#include "Assets/clan/ClanFrame.h"
#include "Assets/clan/ClanMissionManager.h"
#include "Assets/clan/ClanMissionScrollList.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanMissionScreen.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/UIHelp.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Game {
namespace {

using brask::prop;
using OrvexEngine::GameObject;
namespace MissionPaths = UIClanMissionScreen;
using ClanWidgets::Child;
using ClanWidgets::ChildComponent;
using ClanWidgets::SetText;
using ClanWidgets::Show;

// Depth given to the list panel while its rows are being built; ScrollListComplete swaps it for
// kListShown once they are ready.
constexpr int32_t kListBehind = -1;
constexpr int32_t kListShown = 3;

// Turns a possibly null widget into an object handle, so the panels can be handed over without a
// null test at each call. A null widget gives an empty GameObject.
GameObject ObjectOf(Orvex::ScriptBehaviourLayout* widget) {
    return widget != nullptr ? OrvexEngine::ScriptBehaviour(widget).gameObject() : GameObject();
}

void SetEnabled(Orvex::ScriptBehaviourLayout* component, bool on) {
    if (component != nullptr)
        OrvexEngine::ScriptBehaviour(component).enabled(on);
}

// A missing component counts as disabled, which makes SetPushOption return at once when there is
// no toggle.
bool IsEnabled(Orvex::ScriptBehaviourLayout* component) {
    return component != nullptr && OrvexEngine::ScriptBehaviour(component).enabled();
}

// An answer for the screen, dropped when the screen went before it came.
template <typename... Args>
std::function<void(Args...)> ForScreen(UIClanMissionMain* screen,
                                       void (UIClanMissionMain::*handler)(Args...)) {
    // The function captures this handle instead of the raw screen pointer, because a network
    // answer can arrive after the screen is destroyed and the handle can still be tested then.
    const HeldBehaviour self(screen);
    return [self, handler](Args... args) {
        if (self)
            (static_cast<UIClanMissionMain*>(self.GetLayout())->*handler)(args...);
    };
}

// The car types a track's cars may be, from its road and weather.
std::vector<int32_t> TrackTypes(int32_t road, int32_t weather) {
    // Weather 2 is the value for which FillDetail also shows the rain icon. Each dry type is even
    // and its rain counterpart is one higher, so road 2 gives type 2 when dry and type 3 in rain.
    const bool rain = weather == 2;
    switch (road) {
    case 1:
        return {rain ? 1 : 0};
    case 2:
        return {rain ? 3 : 2};
    case 3:
        // Road 3 allows both kinds of car, so two icons get filled: 0 and 2 when dry, 1 and 3 in
        // rain.
        return rain ? std::vector<int32_t>{1, 3} : std::vector<int32_t>{0, 2};
    default:
        // An unknown road, or the 0 read when there is no race record, gives no types, and the
        // icons keep their neutral sprite.
        return {};
    }
}

} // namespace

ClanMissionManager* UIClanMissionMain::clanMissionMgr() const {
    return ClanMissionManager::get_instance();
}

// Returns a shared_ptr copy, so the caller keeps the record alive even if the manager replaces its
// current mission. Null until a mission detail is held.
std::shared_ptr<brask::protocol::game_clan_mission_race_info> UIClanMissionMain::raceInfo() const {
    const auto& mission = clanMissionMgr()->mMissionInfo;
    return mission != nullptr ? mission->GetRaceInfo() : nullptr;
}

void UIClanMissionMain::Start() {
    ReportScreenFaults(kClanMissionScreen, *this);
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(LoadAtlas().ToManagedObject());
    // The flag is used up here: it is cleared even when there is no loader, so the next ordinary
    // opening does not show the dark progress cover.
    if (GameManager::isPlayClanMission) {
        if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
            loader->ShowDarkLoadingProgress();
        GameManager::isPlayClanMission = false;
    }
}

// Set-up waits for the atlas texture, so no list or detail is requested before the screen's
// sprites can be drawn.
Orvex::ManagedCoroutine UIClanMissionMain::LoadAtlas() {
    const OrvexEngine::ScriptBehaviour self(this);
    co_yield WaitForCoroutine(
        self, LoadAtalsTexture(atlasClanMissionAtlas, Orvex::ManagedStringFromUTF8(MissionPaths::kAtlas)));
    // The screen may have been destroyed during the wait; touching its fields after that would use
    // a dead object.
    if (!self)
        co_return;
    InitClanMissionUIManager();
    // Sent only after set-up, so a screen closed while its atlas was loading reports nothing.
    PartytrackPlugIn::SendEvent(Activity::FIRST_CLAN_MISSION_ENTER);
}

Orvex::ManagedCoroutine UIClanMissionMain::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadScreenAtlasTexture(atlas, fileName));
}

// Hooks up the toggle, back key and pop-up, then picks the opening view: the detail when
// StageManager holds a mission number, the list otherwise. Everything that can answer a request
// must be connected before the first request goes out at the end.
void UIClanMissionMain::InitClanMissionUIManager() {
    if (togglePush != nullptr) {
        // Disabled before its value is set, because SetPushOption ignores changes on a disabled
        // toggle. It stays off until ShowToggle enables it with the setting the server sent.
        SetEnabled(togglePush, false);
        togglePush->set_value(false);
        // onChange keeps its callbacks, so adding this one a second time would send two push
        // requests for each tap.
        if (!m_toggleHooked)
            EventDelegate::Add(togglePush->onChange, MakeDelegate<EventDelegate::Callback>(
                                                         this, &UIClanMissionMain::SetPushOption));
        m_toggleHooked = true;
    }
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &UIClanMissionMain::OnBack));
    if (clanMissionScrollList == nullptr)
        clanMissionScrollList =
            ChildComponent<ClanMissionScrollList>(ObjectOf(panelClanMissionScrollView), "Grid");
    if (clanMissionDetailScrollList == nullptr)
        clanMissionDetailScrollList =
            ChildComponent<ClanMissionScrollList>(ObjectOf(panelClanMissionDetailScrollView), "Grid");
    // The pointer is static and outlives a screen, so it can name a manager that has since been
    // destroyed; the second test catches that and looks it up again.
    if (popupUIManager == nullptr || !OrvexEngine::ScriptBehaviour(popupUIManager))
        popupUIManager = ClanFrame::FindPopup();
    // The screen hears the answers to every pop-up of the shared manager, not just its own;
    // AnswerOwnPopup sorts them. RemoveDelegate ends the subscription.
    m_popupSubscription.Subscribe(
        popupUIManager, this, &UIClanMissionMain::PushSinglePopupBtn, &UIClanMissionMain::PushPopupCloseBtn,
        &UIClanMissionMain::PushChoosePopupLeftBtn, &UIClanMissionMain::PushChoosePopupRightBtn);
    UITools::SetActive(ObjectOf(panelMain), true);
    const DataStore* store = DataManager::GetStore();
    SetText(labelClanBadge, ClanWidgets::Grouped(store != nullptr ? store->playerClanBadge() : 0));
    const StageState* stage = StageManager::GetState();
    if (stage != nullptr && stage->clanMissionNo != 0) {
        // The state is set before the request is answered, so that if this first fill fails,
        // AnswerOwnPopup knows to ask for the detail again and not for the list.
        missionState = STATE_CLAN_MISSION_DETAIL;
        // SelectMission refuses to run while the key is locked, so it has to be opened here first;
        // SelectMission locks it again at once.
        mIsEnableKey = true;
        SelectMission(stage->clanMissionNo);
    } else {
        missionState = STATE_CLAN_MISSION_MAIN;
        RequestTable();
    }
    if (RankData* marks = RankData::get_instance();
        marks != nullptr && !marks->IsToolTipShow(TIP::CLAN_MISSION)) {
        mIsEnableKey = true;
        ClanFrame::ShowFirstHelp(TIP::CLAN_MISSION, HELP_TITLE::CLAN_MISSION, OrvexEngine::ScriptBehaviour(this).gameObject());
    }
}

// Neither tests nor takes the mIsEnableKey lock; a caller that wants input blocked until the list
// is built must clear the flag itself.
void UIClanMissionMain::RequestTable() {
    clanMissionMgr()->RequestClanMissionTable(ForScreen(this, &UIClanMissionMain::OnMissioinList));
}

// Takes the table's answer in order: push setting, newest mission number, then the list. On
// success the key is not released here but in ScrollListComplete, once the rows exist.
void UIClanMissionMain::OnMissioinList(int32_t result, int32_t pushEnabled) {
    if (result != 1) {
        mIsEnableKey = true;
        ShowError(result);
        return;
    }
    mIsCurPushOption = pushEnabled;
    ShowPushOption();
    // Keeps the highest mission number of the open missions, so 12, 15 and 9 store 15. Null
    // entries are skipped, and an empty or absent list stores 0.
    int32_t recent = 0;
    if (const auto& open = clanMissionMgr()->mClanMissionAvailableList)
        for (const auto& mission : open->GetListInfo())
            if (mission != nullptr)
                recent = std::max(recent, mission->GetPropTable(prop::mission_no));
    if (RankData* marks = RankData::get_instance())
        marks->SetRecentClanMissionNo(recent);
    // Puts the panel behind while rows are added, so the player does not see a half-built list.
    if (panelClanMissionScrollView != nullptr)
        panelClanMissionScrollView->depth = kListBehind;
    if (clanMissionScrollList == nullptr)
        return;
    // The delegate is created once and kept, since removing the subscription later needs the same
    // object that was added.
    if (m_onListComplete == nullptr)
        m_onListComplete =
            MakeDelegate<ClanMissionScrollList::ScrollListComplete>(this, &UIClanMissionMain::ScrollListComplete);
    // Subscribed once whatever the number of builds.
    clanMissionScrollList->remove_scrollListComplete(m_onListComplete);
    clanMissionScrollList->add_scrollListComplete(m_onListComplete);
    clanMissionScrollList->ShowMissionScrollList();
}

// Ends a list build: unlocks input, drops its own subscription, brings the panel forward and marks
// the screen as filled, after which a failed request no longer triggers an automatic retry.
void UIClanMissionMain::ScrollListComplete() {
    mIsEnableKey = true;
    if (clanMissionScrollList != nullptr && m_onListComplete != nullptr)
        clanMissionScrollList->remove_scrollListComplete(m_onListComplete);
    if (panelClanMissionScrollView != nullptr)
        panelClanMissionScrollView->depth = kListShown;
    m_filled = true;
    // The previous screen is taken away only now that there is something to show in its place.
    ClanFrame::DestroyBeforeMenu(atlasClanMissionAtlas);
}

// Opens one mission's detail. The lock makes a second tap during the request do nothing, and
// OnMissionDetail releases it on success as well as on failure.
void UIClanMissionMain::SelectMission(int32_t missionNo) {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    mSelectMissionNo = missionNo;
    // Remembered outside the screen, so coming back after a race opens this same mission. Leaving
    // from the list or for the lobby resets it to 0.
    if (StageState* stage = StageManager::GetState())
        stage->clanMissionNo = missionNo;
    clanMissionMgr()->RequestClanMissionDetail(missionNo,
                                               ForScreen(this, &UIClanMissionMain::OnMissionDetail));
}

void UIClanMissionMain::OnMissionDetail(int32_t result) {
    // Released before FillDetail and ShowError, since both may open a pop-up that locks the key
    // again; releasing it afterwards would undo that lock.
    mIsEnableKey = true;
    if (result != 1) {
        ShowError(result);
        return;
    }
    missionState = STATE_CLAN_MISSION_DETAIL;
    // The list rows are removed here and built afresh by RequestTable when the player goes back.
    if (clanMissionScrollList != nullptr)
        clanMissionScrollList->RemoveScrollList();
    Show(objCategory, false);
    UITools::SetActive(ObjectOf(panelDetail), true);
    // FillDetail only ever turns a result block on, so all three are hidden first; otherwise the
    // block of the mission seen before would stay visible.
    for (int32_t block = 0; block < 3; ++block)
        UITools::SetActive(ResultBlock(block), false);
    FillDetail();
    if (clanMissionDetailScrollList != nullptr)
        clanMissionDetailScrollList->ShowMissionHistoryList();
    m_filled = true;
    ClanFrame::DestroyBeforeMenu(atlasClanMissionAtlas);
}

// Writes the manager's current mission into the detail panel. It needs a successful detail answer
// first; without a mission record it returns and leaves the texts as they were.
void UIClanMissionMain::FillDetail() {
    ClanMissionManager* missions = clanMissionMgr();
    const auto& mission = missions->mMissionInfo;
    if (mission == nullptr)
        return;
    // Kept in a field because GetRewardTargetString puts it into the reward text later.
    mClanMissionLevel = mission->GetPropTable(prop::clan_mission_level);
    const int32_t achieved = mission->GetPropTable(prop::achieve_completed);
    const int32_t expire = mission->GetPropTable(prop::clan_mission_expire_in_sec);
    const int32_t badges = mission->GetPropTable(prop::reward_badge);
    // Every icon is first set to the sprite for type -1, then the track's types overwrite the
    // first ones. On road 2 in rain only the first icon becomes type 3 and the rest stay neutral.
    const int32_t icons = spriteCarTypeIcon != nullptr ? Orvex::ManagedArrayGetLength(spriteCarTypeIcon) : 0;
    for (int32_t at = 0; at < icons; ++at)
        ClanWidgets::SetSprite(spriteCarTypeIcon->begin()[at],
                               GarageDataManager::GetCarTypeIconSpriteName(-1).c_str());
    SetText(ChildComponent<UILabel>(DetailChild(""), MissionPaths::kTrackLevel),
            "Lv " + std::to_string(mClanMissionLevel));
    // Counts the history entries against the clan's members: 4 entries in a clan of 30 read
    // "4/30". A missing history counts as 0.
    const int32_t attempts = missions->mMissionHistoryList != nullptr
                                 ? static_cast<int32_t>(missions->mMissionHistoryList->GetListInfo().size())
                                 : 0;
    SetText(ChildComponent<UILabel>(DetailChild(""), MissionPaths::kJoinUserCount),
            std::to_string(attempts) + "/" + std::to_string(missions->mClanMemberCount));

    const std::shared_ptr<brask::protocol::game_clan_mission_race_info> race = raceInfo();
    // Reads a race property as 0 when there is no race record, so the code below needs no null
    // tests of its own.
    const auto value = [&race](int16_t key) { return race != nullptr ? race->GetPropTable(key) : 0; };
    const int32_t weather = value(prop::weather);
    const int32_t hurdle = value(prop::hurdle);
    UITools::SetActive(DetailChild(MissionPaths::kIconRain), weather == 2);
    UITools::SetActive(DetailChild(MissionPaths::kIconBlock), hurdle == 1);
    if (AssetBundleManager* bundles = AssetBundleManager::GetInstance()) {
        const OrvexEngine::ScriptBehaviour target(
            ChildComponent<UITexture>(DetailChild(""), MissionPaths::kTrackTexture));
        if (target) {
            // The picture arrives later, so the callback holds a handle to the widget and tests it
            // again: the screen may be gone by then, or the load may have brought no picture.
            OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>([target](OrvexEngine::Texture2D picture) {
                if (!target || !picture)
                    return;
                auto& texture = *static_cast<UITexture*>(target.GetLayout());
                texture.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
                texture.material.mainTexture(picture);
            });
            // The thumbnail's name is built from the track number: track 12 asks for
            // "league_stage_12_s".
            const std::string name = "league_stage_" + std::to_string(value(prop::track_no)) + "_s";
            OrvexEngine::ScriptBehaviour(this).StartCoroutine(
                bundles
                    ->LoadTexture(OrvexEngine::String("TrackThumbnail"), OrvexEngine::String(name.c_str()),
                                  loaded)
                    .ToManagedObject());
        }
    }
    // Stops at whichever runs out first, the types or the icon widgets, so a layout with a single
    // icon shows only the first type.
    const std::vector<int32_t> types = TrackTypes(value(prop::road), weather);
    for (size_t at = 0; at < types.size() && static_cast<int32_t>(at) < icons; ++at)
        ClanWidgets::SetSprite(spriteCarTypeIcon->begin()[at],
                               GarageDataManager::GetCarTypeIconSpriteName(types[at]).c_str());
    SetText(ChildComponent<UILabel>(DetailChild(""), MissionPaths::kTrackName),
            GarageDataManager::GetTrackName(value(prop::track_no), value(prop::direction), weather, hurdle));
    SetText(ChildComponent<UILabel>(DetailChild(""), MissionPaths::kLapCount),
            std::to_string(value(prop::lap)) + " Lap");

    // Chooses the state block. Block 2 serves achieved 2 (button off) and achieved 1 (button on,
    // reward can be collected). With achieved 0 the time left decides: 0 shows block 1, while 1 or
    // more shows block 0 with the badge reward. Any other values leave all three hidden.
    const GameObject achievedBlock = ResultBlock(2);
    UIButton* button = ChildComponent<UIButton>(achievedBlock, MissionPaths::kRewardButton);
    UILabel* caption = ChildComponent<UILabel>(achievedBlock, MissionPaths::kRewardCaption);
    if (achieved == 2) {
        UITools::SetActive(achievedBlock, true);
        SetText(caption, Localization::Localize("BTN_COMISSIONREWARD_4"));
        if (button != nullptr)
            button->set_isEnabled(false);
    } else if (achieved == 1) {
        UITools::SetActive(achievedBlock, true);
        if (button != nullptr)
            button->set_isEnabled(true);
        SetText(caption, Localization::Localize("BTN_COMISSIONREWARD_2"));
    } else if (achieved == 0 && expire == 0) {
        UITools::SetActive(ResultBlock(1), true);
    } else if (achieved == 0 && expire >= 1) {
        UITools::SetActive(ResultBlock(0), true);
        SetText(ChildComponent<UILabel>(ResultBlock(0), MissionPaths::kRewardCount),
                "x" + ClanWidgets::Grouped(badges));
    }
    ClanWidgets::SetPlayerText(
        ChildComponent<UILabel>(DetailChild(""), MissionPaths::kCreatorName),
        Orvex::ManagedStringFromUTF8(ToUTF8(mission->GetTextTable(prop::nickname)).c_str()));
    // The formatted goal time is kept because the bonus pop-up shows the same text.
    const std::string goal = Common::Util::RaceTimeToString(value(prop::race_time));
    SetText(ChildComponent<UILabel>(DetailChild(""), MissionPaths::kGoalTime), goal);
    // The flag is cleared before the pop-up opens, so filling the detail again does not show it a
    // second time.
    if (missions->mOpenBonusPopup == 1) {
        missions->mOpenBonusPopup = 0;
        OpenBonusPopup(goal);
    }
}

void UIClanMissionMain::OpenBonusPopup(const std::string& time) {
    mIsEnableKey = false;
    if (popupUIManager == nullptr)
        return;
    // Stored as type plus 1, here 54, so that the answer is recognised by AnswerOwnPopup, which
    // then unlocks the key.
    m_openedPopup = POPUP_CLAN_MISSION_BONUS + 1;
    popupUIManager->OpenSinglePopup(Localization::Localize("COMISSION_FAILBONUS_TITLE"),
                                    ClanWidgets::LocalizeWithText("COMISSION_FAILBONUS_DESC", time),
                                    Localization::Localize("OK"), POPUP_CLAN_MISSION_BONUS, this);
}

// Asks for the reward of the mission last selected. The lock keeps a double tap from sending two
// requests.
void UIClanMissionMain::RequestReward() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    clanMissionMgr()->RequestClanMissionObtainReward(ForScreen(this, &UIClanMissionMain::OnRewardComplete),
                                                     mSelectMissionNo);
}

void UIClanMissionMain::OnRewardComplete(int32_t result, int32_t rewardBadge, int32_t rewardTarget) {
    mIsEnableKey = true;
    if (result != 1) {
        ShowError(result);
        return;
    }
    // Both fields must be set before the text is built below, since GetRewardTargetString reads
    // mRewardBadge from the screen and not from a parameter.
    mRewardBadge = rewardBadge;
    mRewardTarget = rewardTarget;
    UITools::SetActive(ObjectOf(panelRewardPopup), true);
    SetText(ChildComponent<UILabel>(ObjectOf(panelRewardPopup), "Label-Desc"),
            GetRewardTargetString(mRewardTarget));
}

std::string UIClanMissionMain::GetRewardTargetString(int32_t rewardTarget) const {
    // The first two keys' texts stand the other way round.
    const char* key = rewardTarget == 1   ? "COMISSION_POPUP_CLEAR_2"
                      : rewardTarget == 2 ? "COMISSION_POPUP_CLEAR_1"
                      : rewardTarget == 3 ? "COMISSION_POPUP_CLEAR_3"
                                          : nullptr;
    // A target outside 1 to 3 has no text, so the pop-up's description is left blank.
    if (key == nullptr)
        return std::string();
    const std::string level = std::to_string(mClanMissionLevel);
    const std::string badges = std::to_string(mRewardBadge);
    // The order matters to the localized text: the mission level is argument 0 and the badge count
    // argument 1. Level 5 with 20 badges passes "5" and "20".
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedStringFromUTF8(level.c_str()),
                                               Orvex::ManagedStringFromUTF8(badges.c_str())};
    return Orvex::FormatComposite(Localization::Localize(key), arguments);
}

// Also brings the detail up to date without a new request: it reads the badge total again and
// gives block 2 the look FillDetail uses for achieved 2.
void UIClanMissionMain::CloseRewardPopup() {
    UITools::SetActive(ObjectOf(panelRewardPopup), false);
    const DataStore* store = DataManager::GetStore();
    SetText(labelClanBadge, ClanWidgets::Grouped(store != nullptr ? store->playerClanBadge() : 0));
    const GameObject achievedBlock = ResultBlock(2);
    SetText(ChildComponent<UILabel>(achievedBlock, MissionPaths::kRewardCaption),
            Localization::Localize("BTN_COMISSIONREWARD_4"));
    if (UIButton* button = ChildComponent<UIButton>(achievedBlock, MissionPaths::kRewardButton))
        button->set_isEnabled(false);
}

// The toggle set while it is off, so that setting it sends nothing; then on again.
void UIClanMissionMain::ShowToggle(int32_t pushEnabled) {
    if (togglePush == nullptr)
        return;
    SetEnabled(togglePush, false);
    // Only 1 shows as on; every other value shows as off.
    togglePush->set_value(pushEnabled == 1);
    SetEnabled(togglePush, true);
}

void UIClanMissionMain::ShowPushOption() {
    Show(pushOption, true);
    ShowToggle(mIsCurPushOption);
}

// Called for every change of the toggle, including those made by code. It sends the new setting
// and keeps the old one until the answer, so OnCompletePushOption can put it back.
void UIClanMissionMain::SetPushOption() {
    // Tells a player's tap from ShowToggle's own change, which is made while the toggle is
    // disabled.
    if (!IsEnabled(togglePush))
        return;
    // The toggle has already flipped by the time this runs, so a tap during another request has to
    // be turned back to the setting in force.
    if (!mIsEnableKey) {
        ShowToggle(mIsCurPushOption);
        return;
    }
    mIsEnableKey = false;
    m_pushBefore = mIsCurPushOption;
    mIsCurPushOption = togglePush->get_value() ? 1 : 0;
    // Stays off until the answer, when ShowToggle enables it again whatever the result.
    SetEnabled(togglePush, false);
    clanMissionMgr()->RequestClanMissionPush(ForScreen(this, &UIClanMissionMain::OnCompletePushOption),
                                             mIsCurPushOption);
}

void UIClanMissionMain::OnCompletePushOption(int32_t result) {
    // A refused setting is not in force: the one before it is shown again.
    if (result != 1)
        mIsCurPushOption = m_pushBefore;
    ShowToggle(mIsCurPushOption);
    // Must come before ShowError, which locks the key again for as long as its pop-up is open.
    mIsEnableKey = true;
    if (result != 1)
        ShowError(result);
}

// Hands the shown mission's race record to the manager and sets the race mode before the garage
// screen is loaded. StageState's mission number is left alone, so this screen reopens on the same
// detail.
void UIClanMissionMain::StartClanMissionRace() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    clanMissionMgr()->mRaceInfo = raceInfo();
    GameManager::mDefaultPath = GameManager::DEFAULT_PATH_MAIN;
    GameManager::mRaceMode = GameManager::RACE_CLAN_MISSION;
    GameManager::isGarageMode = false;
    Leave("UIDualGarage", "DualGarage");
}

// Goes back one step at a time: the reward pop-up closes first, then the detail returns to the
// list, then the list leaves for the clan screen.
void UIClanMissionMain::OnBack() {
    if (missionState == STATE_CLAN_MISSION_NONE)
        return;
    // Tested before the key lock, so an open reward pop-up can be closed by the back key even
    // while other input is blocked.
    if (const GameObject reward = ObjectOf(panelRewardPopup); reward && reward.activeSelf()) {
        CloseRewardPopup();
        return;
    }
    const UIHelp* help = ClanFrame::MenuHelp();
    if ((help != nullptr && help->isShowTip) || !mIsEnableKey)
        return;
    if (missionState == STATE_CLAN_MISSION_MAIN) {
        // With the state at NONE, further presses of the back key return at the top and cannot
        // start a second load.
        missionState = STATE_CLAN_MISSION_NONE;
        if (StageState* stage = StageManager::GetState())
            stage->clanMissionNo = 0;
        Leave(ClanFrame::kClanBundle, ClanFrame::kClannerAsset);
        return;
    }
    missionState = STATE_CLAN_MISSION_MAIN;
    if (clanMissionDetailScrollList != nullptr)
        clanMissionDetailScrollList->RemoveScrollList();
    UITools::SetActive(ObjectOf(panelDetail), false);
    Show(objCategory, true);
    // The list was emptied when the detail opened, so it is requested and built again.
    RequestTable();
}

void UIClanMissionMain::LeaveForLobby() {
    missionState = STATE_CLAN_MISSION_NONE;
    if (StageState* stage = StageManager::GetState())
        stage->clanMissionNo = 0;
    Leave(ClanFrame::kMainBundle, ClanFrame::kMainAsset);
}

// The common way out. The key is locked here and not released afterwards, so no other action
// guarded by it can start while the next screen loads.
void UIClanMissionMain::Leave(const char* bundleName, const char* assetName) {
    mIsEnableKey = false;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(
        LoadPanel(Orvex::ManagedStringFromUTF8(bundleName), Orvex::ManagedStringFromUTF8(assetName))
            .ToManagedObject());
}

Orvex::ManagedCoroutine UIClanMissionMain::LoadPanel(Orvex::ManagedString* bundleName,
                                                     Orvex::ManagedString* assetName) {
    // Runs before the load, so neither the back key nor a pop-up answer reaches this screen while
    // the next one is on its way.
    RemoveDelegate();
    MainMenuManager::EnableTouch(true);
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    const OrvexEngine::ScriptBehaviour self(this);
    co_yield WaitForCoroutine(self, loader->LoadUI(bundleName, assetName, self.gameObject(),
                                                   atlasClanMissionAtlas, nullptr, true, nullptr));
}

// On an ordinary exit this runs twice, from LoadPanel and then from OnDestroy, so each step must
// bear being repeated.
void UIClanMissionMain::RemoveDelegate() {
    RemoveBackKey();
    m_popupSubscription.Unsubscribe();
    // The list is a separate component and may be destroyed before the screen, so it is tested as
    // an object as well as a pointer.
    if (clanMissionScrollList != nullptr && m_onListComplete != nullptr &&
        OrvexEngine::ScriptBehaviour(clanMissionScrollList))
        clanMissionScrollList->remove_scrollListComplete(m_onListComplete);
}

void UIClanMissionMain::ShowError(int32_t result) {
    if (popupUIManager == nullptr)
        return;
    // The value this holds after ErrorText is both given to the pop-up and remembered, so
    // AnswerOwnPopup can tell the no-clan case from a plain error.
    int32_t popupType = kPopupError;
    const std::string text = ClanFrame::ErrorText(result, popupType);
    // Until the screen was filled once the panel loader's cover and the screen before stay: both go,
    // so that the player can answer the pop-up and leave.
    if (!m_filled)
        ClanFrame::DestroyBeforeMenu(atlasClanMissionAtlas);
    // Input stays blocked until AnswerOwnPopup gets the answer, by the button or by closing.
    mIsEnableKey = false;
    m_openedPopup = popupType + 1;
    popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"), text,
                                    Localization::Localize("OK"), popupType, this);
}

void UIClanMissionMain::AnswerOwnPopup(int32_t popupType) {
    // Skips answers to pop-ups opened elsewhere. With an error open the field is 1, so an answer
    // of type 53 compares 54 with 1 and is ignored.
    if (m_openedPopup == 0 || m_openedPopup != popupType + 1)
        return;
    // Cleared before acting, so a second answer to the same pop-up does nothing and a new pop-up
    // opened by a retry keeps its own mark.
    m_openedPopup = 0;
    // A player without a clan has no mission screen and no clan main screen to go back to.
    if (popupType == ClanFrame::kPopupNoClan) {
        LeaveForLobby();
        return;
    }
    // Must come before the retry, because SelectMission returns at once while the key is locked.
    mIsEnableKey = true;
    // OK on a failed first fill asks again.
    if (popupType != kPopupError || m_filled)
        return;
    if (missionState == STATE_CLAN_MISSION_DETAIL && mSelectMissionNo != 0)
        SelectMission(mSelectMissionNo);
    else if (missionState == STATE_CLAN_MISSION_MAIN) {
        // RequestTable takes no lock, so it is taken here; ScrollListComplete or a failed answer
        // releases it.
        mIsEnableKey = false;
        RequestTable();
    }
}

void UIClanMissionMain::PushSinglePopupBtn(int32_t popupType) {
    AnswerOwnPopup(popupType);
}

void UIClanMissionMain::PushPopupCloseBtn(int32_t popupType) {
    AnswerOwnPopup(popupType);
}

// An empty path means the detail panel itself, which lets FillDetail pass a widget's whole path to
// ChildComponent with the panel as root.
GameObject UIClanMissionMain::DetailChild(const char* path) const {
    const GameObject detail = ObjectOf(panelDetail);
    return *path == 0 ? detail : Child(detail, path);
}

// An index past the end, or no array at all, gives an empty object, so a layout with fewer blocks
// does not cause a read outside the array.
GameObject UIClanMissionMain::ResultBlock(int32_t index) const {
    if (detailResultObject == nullptr || index >= Orvex::ManagedArrayGetLength(detailResultObject))
        return GameObject();
    return detailResultObject->begin()[index];
}

// The serialized fields are the atlas, panels and widgets, which the code here reads but does not
// assign. The plain ones are working state, among them the two scroll lists that
// InitClanMissionUIManager looks up itself.
ORVEX_SCRIPT_CLASS(UIClanMissionMain) {
    ClanMissionManager::InstallDoor();
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UIClanMissionMain") ORVEX_FIELD(
        missionState) ORVEX_SERIALIZED_FIELD(atlasClanMissionAtlas) ORVEX_SERIALIZED_FIELD(panelMain)
        ORVEX_SERIALIZED_FIELD(panelClanMissionScrollView) ORVEX_SERIALIZED_FIELD(panelDetail)
            ORVEX_SERIALIZED_FIELD(panelClanMissionDetailScrollView) ORVEX_SERIALIZED_FIELD(
                panelRewardPopup) ORVEX_SERIALIZED_FIELD(labelClanBadge)
                ORVEX_SERIALIZED_FIELD(detailResultObject) ORVEX_SERIALIZED_FIELD(objCategory) ORVEX_FIELD(
                    clanMissionScrollList) ORVEX_FIELD(clanMissionDetailScrollList) ORVEX_FIELD(mIsEnableKey)
                    ORVEX_FIELD(mIsCurPushOption) ORVEX_SERIALIZED_FIELD(pushOption) ORVEX_SERIALIZED_FIELD(
                        togglePush) ORVEX_FIELD(mSelectMissionNo) ORVEX_SERIALIZED_FIELD(spriteCarTypeIcon)
                        ORVEX_FIELD(mClanMissionLevel) ORVEX_FIELD(mRewardBadge) ORVEX_FIELD(mRewardTarget)
                            ORVEX_FIELD(m_popupSubscription) ORVEX_FIELD(m_onListComplete) ORVEX_FIELD(
                                m_openedPopup) ORVEX_FIELD(m_pushBefore) ORVEX_FIELD(m_filled)
                                ORVEX_FIELD(m_toggleHooked) ORVEX_METHOD(LoadAtlas) ORVEX_METHOD(
                                    LoadAtalsTexture) ORVEX_METHOD(InitClanMissionUIManager)
                                    ORVEX_METHOD(OnMissioinList) ORVEX_METHOD(ScrollListComplete)
                                        ORVEX_METHOD(SelectMission) ORVEX_METHOD(OnMissionDetail)
                                            ORVEX_METHOD(RequestReward) ORVEX_METHOD(OnRewardComplete)
                                                ORVEX_METHOD(CloseRewardPopup) ORVEX_METHOD(
                                                    ShowPushOption) ORVEX_METHOD(SetPushOption)
                                                    ORVEX_METHOD(OnCompletePushOption) ORVEX_METHOD(
                                                        StartClanMissionRace) ORVEX_METHOD(OnBack)
                                                        ORVEX_METHOD(LoadPanel) ORVEX_METHOD(RemoveDelegate)
                                                            ORVEX_METHOD(PushSinglePopupBtn)
                                                                ORVEX_METHOD(PushPopupCloseBtn)
                                                                    ORVEX_METHOD(PushChoosePopupLeftBtn)
                                                                        ORVEX_METHOD(PushChoosePopupRightBtn);
}

} // namespace Game
