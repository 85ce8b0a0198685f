// Assets/missions/UIMission.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/missions/UIMission.h"
#include "Assets/protocol/stage/game_mission_table_info.h"
#include "Assets/race_ui/results/ResultWidgets.h"

#include "Assets/data/BatteryManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/MissionTables.h"
#include "Assets/missions/StageRewardPopupTrigger.h"
#include "Assets/missions/UIMissionScreen.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Assets/kit/ScriptRegistration.h"

#include <charconv>
#include <string>

namespace Game {
namespace {

using Common::PopupType;
using OrvexEngine::GameObject;
using ResultWidgets::Show;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

constexpr float kEntryZoomSeconds = 0.01f;
constexpr float kDrawCircleDelay = 0.5f;
constexpr float kNewAreaPopupDelay = 1.0f;
// Progress ends here: NextStageOf answers 40 with 40 itself, and OnRecieveSpecialMission plays no
// new stage opening for a number beyond it.
constexpr int32_t kLastStage = 40;
// The two tutorial stages lie outside the 1 to 40 run and have their own steps in NextStageOf: 101
// leads to 102, and 102 leads to stage 1 once the tutorial is over.
constexpr int32_t kTutorialStageA = 101;
constexpr int32_t kTutorialStageB = 102;
// Player records numbered 501 and up are left out when DeriveProgress looks for the highest stage;
// 500 itself still counts.
constexpr int32_t kIgnoredStagesAbove = 500;

// A request's answer for the screen, dropped when the screen went meanwhile.
template <auto Handler>
ResultCallback Answer(UIMission* screen) {
    // The request can outlive the screen, so the lambda keeps a copy of this handle instead of the
    // raw pointer, and tests it before it calls the handler.
    const HeldBehaviour self(screen);
    return [self](int32_t result) {
        if (self)
            (static_cast<UIMission*>(self.GetLayout())->*Handler)(result);
    };
}

// Reads the leading digits and ignores what follows, so "12" and "12b" both give 12. A name that
// does not start with a number, or whose number is too large for 32 bits, leaves the value at 0.
int32_t ParseStageNo(const std::string& name) {
    int32_t value = 0;
    std::from_chars(name.data(), name.data() + name.size(), value);
    return value;
}

} // namespace

// Callers cast the result to an integer and use it as the area number, so the enum values have to
// stay in step with areas 1 to 4. A stage in none of the areas gives None, which
// StageOpenSpriteChange treats as 0 and looks up among the tutorial objects.
MissionEnlargeState UIMission::AreaOf(int32_t stageNo) {
    if (IsInArea1(stageNo))
        return MissionEnlargeState::Area1;
    if (IsInArea2(stageNo))
        return MissionEnlargeState::Area2;
    if (IsInArea3(stageNo))
        return MissionEnlargeState::Area3;
    if (IsInArea4(stageNo))
        return MissionEnlargeState::Area4;
    return MissionEnlargeState::None;
}

void UIMission::Construct() {
    // Until DeriveProgress has run, only stage 1 counts as reachable.
    enablePlayerMaxStageNo = 1;
    tweenDuration = 0.5f;
    fullComment = Orvex::ManagedStringFromUTF8("");
}

void UIMission::Start() {
    ReportScreenFaults(kUIMissionScreen, *this);
    Game::StartCoroutine<&UIMission::LoadAtlas>(*this);
    SetUpTrackDownload();
}

// The popup, back key and animation delegates all point at this screen, so they are taken off
// here; otherwise a later event would call into a destroyed object.
void UIMission::OnDestroy() {
    RemovePopupDelegate();
    // Two tests, because they answer different questions: the first covers a field that was never
    // assigned, the second asks the engine object behind the pointer.
    if (aniNewStageNormal != nullptr && OrvexEngine::ScriptBehaviour(aniNewStageNormal)) {
        aniNewStageNormal->remove_onStopAnimation(m_onNewStageStop);
        aniNewStageNormal->remove_stageOpenSpriteChange(m_onNewStageSprite);
    }
}

// Builds the map state once the special mission answer is in; the argument is not used. The order
// matters: the popup manager is found before the delegates are added, progress is derived before
// the area is chosen, and the area is chosen before the zoom starts.
void UIMission::OnRecieveSpecialMission(int32_t) {
    StageState* stages = StageManager::GetState();
    DataStore* store = DataManager::GetStore();
    if (stages == nullptr || store == nullptr)
        return;
    stages->isSpecialMission = false;
    Show(panel, true);
    // The popup panel is looked up under this object's parent, so it has to stay a sibling of the
    // screen. If it is not found, popUiMgr becomes null and the methods that open popups do
    // without it.
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    const OrvexEngine::Transform popupObject = parent ? parent.Find("Panel-Popup") : OrvexEngine::Transform();
    panelPopup = popupObject ? popupObject.gameObject() : GameObject();
    popUiMgr = panelPopup ? panelPopup.GetComponent<PopupUIManager>() : nullptr;
    AddPopupDelegate();
    const GameObject shop = GameObject::Find("Panel-Shop");
    if (shopUIManager == nullptr && shop)
        shopUIManager = shop.GetComponent<ShopUIManager>();
    DeriveProgress();
    if (playerMgrInstance == nullptr)
        playerMgrInstance = DataManager::get_instance()->GetPlayerManager();
    // The map opens on the area of the current stage. A stage in no area leaves
    // mMissionEnlargeStage as it was, so an area set earlier is still used.
    if (const MissionEnlargeState area = AreaOf(availableStageNo); area != MissionEnlargeState::None)
        stages->mMissionEnlargeStage = area;
    const int32_t newStageNo = stages->m_NewStageNo;
    // A new stage of 1 to 40 without a player record still has its opening to play, so taps are
    // locked and the number is kept. With a record, or for 101 and 102, there is nothing to play
    // and the number is dropped. For example, 12 without a record stays 12 and locks the map; with
    // a record it becomes 0.
    if (newStageNo >= 1 && !MissionTables::HasPlayerStage(newStageNo) && newStageNo != kTutorialStageA &&
        newStageNo != kTutorialStageB && newStageNo <= kLastStage)
        clickEnable = false;
    else if (newStageNo >= 1)
        stages->m_NewStageNo = 0;
    if (stages->mMissionEnlargeStage != MissionEnlargeState::None) {
        Show(panelEnlargeTop, true);
        TransitionArea(static_cast<int32_t>(stages->mMissionEnlargeStage), kEntryZoomSeconds);
    }
    // Taps are given back only if no new stage is pending. Otherwise OnNewNormalStageTweenEnd
    // releases them after the animation.
    if (stages->m_NewStageNo <= 0)
        clickEnable = true;
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && atlasMission != nullptr)
        loader->DestroyBeforeMenu(OrvexEngine::ScriptBehaviour(atlasMission).gameObject().name());
    if (store->tutorial == 0)
        PartytrackPlugIn::SendEvent(Activity::FIRST_MISSION_ENTER);
    SetUpTutorial();
}

// Works out three numbers: playerMaxStageNo, the highest stage with a record; availableStageNo,
// the stage to play now; and enablePlayerMaxStageNo, the highest stage the player may reach, which
// decides the forward arrows.
void UIMission::DeriveProgress() {
    const bool tutorial = DataManager::GetStore()->tutorial != 0;
    for (const auto& [stageNo, record] : MissionTables::PlayerStages()) {
        const int32_t type = MissionTables::StageType(stageNo);
        // A negative type means the table does not know the stage. During the tutorial only
        // tutorial stages count, and afterwards only the others, so that a record for 101 or 102
        // cannot pass as the highest normal stage.
        if (stageNo > kIgnoredStagesAbove || type < 0 || tutorial != (type == MissionTables::kTutorialStage))
            continue;
        // The comparison starts from the value already in the field, so running this again can
        // raise the maximum but not lower it. Only NextStageOf resets it.
        if (stageNo > playerMaxStageNo) {
            playerMaxStageNo = stageNo;
            playerMaxStageCompleteCount = MissionTables::CompleteCount(stageNo);
        }
    }
    availableStageNo = MissionTables::CurrentStage();
    const int32_t cc = availableStageNo >= 1 ? MissionTables::CompleteCount(availableStageNo) : 0;
    const int32_t rc = availableStageNo >= 1 ? MissionTables::FinishedRaces() : 0;
    // This call has to come after the loop, because for stage 102 it may reset playerMaxStageNo
    // and the count to 0, which the fallback to stage 1 further down then picks up.
    int32_t next = NextStageOf(availableStageNo);
    if (MissionTables::StageType(next) < 0)
        next = availableStageNo;
    // The current stage moves on only when no race of it has been finished. Take stage 5 with no
    // finished race: if 6 has a record with count 0, 6 becomes current; if 6 has no record, it
    // becomes current only when 5 was completed at least once; if 6 was already completed, 5
    // stays.
    if (rc <= 0) {
        if (MissionTables::HasPlayerStage(next)) {
            if (MissionTables::CompleteCount(next) == 0)
                availableStageNo = next;
        } else if (cc >= 1) {
            availableStageNo = next;
        }
    }
    // Reached when no record counted or when NextStageOf reset the maximum after the tutorial.
    // Progress then starts from stage 1.
    if (playerMaxStageNo == 0) {
        playerMaxStageNo = 1;
        if (MissionTables::HasPlayerStage(1))
            playerMaxStageCompleteCount = MissionTables::CompleteCount(1);
    }
    // Completing the highest stage opens the one after it: with stage 10 completed the value is
    // 11, without it the value stays 10. If the table has no such next stage, the line below falls
    // back to the highest stage itself.
    enablePlayerMaxStageNo = playerMaxStageCompleteCount >= 1 ? playerMaxStageNo + 1 : playerMaxStageNo;
    if (MissionTables::StageType(enablePlayerMaxStageNo) < 0)
        enablePlayerMaxStageNo = playerMaxStageNo;
}

// More than a lookup: leaving stage 102 after the tutorial also clears the player's maximum. A
// result of 0 means there is no next stage. An input of 0, when no stage is current, gives 1.
int32_t UIMission::NextStageOf(int32_t stageNo) {
    if (stageNo <= kLastStage - 1)
        return stageNo + 1;
    if (stageNo == kLastStage)
        return kLastStage;
    if (stageNo == kTutorialStageA)
        return kTutorialStageB;
    if (stageNo == kTutorialStageB) {
        // While the tutorial is still running, 102 has no successor, and the stored maximum is
        // left alone.
        if (DataManager::GetStore()->tutorial != 0)
            return 0;
        playerMaxStageNo = 0;
        playerMaxStageCompleteCount = 0;
        return 1;
    }
    return 0;
}

void UIMission::OnEnlargeArea1End() { OnEnlargeAreaEnd(1); }
void UIMission::OnEnlargeArea2End() { OnEnlargeAreaEnd(2); }
void UIMission::OnEnlargeArea3End() { OnEnlargeAreaEnd(3); }
void UIMission::OnEnlargeArea4End() { OnEnlargeAreaEnd(4); }

// Brings the map to rest on one area after a zoom: the stages and the circle are drawn, the new
// stage animation is started, and the arrows that fit this area are shown.
void UIMission::OnEnlargeAreaEnd(int32_t area) {
    Show(panelEnlargeTop, true);
    DrawStageArea(area);
    DrawCircle();
    if (area >= 3)
        EnableSpecialMission();
    Game::StartCoroutine<&UIMission::DrawNewStageOpen>(*this);
    // All arrows are hidden first, since showArrow only ever turns one on. Without this, arrows of
    // the area just left would remain.
    UnShowAllTransitionArea();
    const auto showArrow = [this](const char* name, bool shown) {
        const OrvexEngine::Transform arrow = panel ? panel.transform().Find(name) : OrvexEngine::Transform();
        if (arrow && shown)
            arrow.gameObject().SetActive(true);
    };
    // The way back is always open, while the way forward needs a reachable stage of at least 11,
    // 21 or 31. With stage 10 completed, enablePlayerMaxStageNo is 11 and the arrow from area 1 to
    // 2 appears.
    switch (area) {
    case 1:
        showArrow("TransitionArea1To2", enablePlayerMaxStageNo >= 11);
        break;
    case 2:
        showArrow("TransitionArea2To1", true);
        showArrow("TransitionArea2To3", enablePlayerMaxStageNo >= 21);
        break;
    case 3:
        showArrow("TransitionArea3To2", true);
        showArrow("TransitionArea3To4", enablePlayerMaxStageNo >= 31);
        break;
    default:
        showArrow("TransitionArea4To3", true);
        break;
    }
    // The arrows take taps again only now that this area stands.
    m_shownArea = area;
}

// Only ever shows the button, and only with at least one special mission in the table and the
// tutorial over. Hiding it is left to EnableAllArea(false).
void UIMission::EnableSpecialMission() {
    const StageState* stages = StageManager::GetState();
    const bool missions = stages != nullptr && stages->m_specialMissionTable != nullptr &&
                          stages->m_specialMissionTable->GetMissionTable().Count() >= 1;
    if (missions && DataManager::GetStore()->tutorial == 0)
        Show(goSpecialMission, true);
}

// The two directions are not mirror images. Disabling hides the league and special mission buttons
// too, but enabling brings back only the stage list; the special mission button returns through
// EnableSpecialMission.
void UIMission::EnableAllArea(bool enable) {
    if (enable) {
        Show(goStageList, true);
        return;
    }
    Show(goLeague, false);
    Show(goSpecialMission, false);
    Show(goStageList, false);
    DestroyCircle();
}

void UIMission::UnShowAllTransitionArea() {
    // These names must match the children of the panel and the names used in OnEnlargeAreaEnd. An
    // arrow that is not found is skipped.
    for (const char* name : {"TransitionArea1To2", "TransitionArea2To1", "TransitionArea2To3", "TransitionArea3To2",
                             "TransitionArea3To4", "TransitionArea4To3"}) {
        const OrvexEngine::Transform arrow = panel ? panel.transform().Find(name) : OrvexEngine::Transform();
        if (arrow)
            arrow.gameObject().SetActive(false);
    }
}

void UIMission::OnStageClick(GameObject goStage) {
    const bool tutorial = DataManager::GetStore()->tutorial != 0;
    // During the tutorial a tap also needs mIsTutorialEnableKey, so stages cannot be started
    // before the tutorial allows it.
    if (!clickEnable || (tutorial && !mIsTutorialEnableKey) || !goStage)
        return;
    const int32_t cur = MissionTables::CurrentStage();
    // The stage number is taken from the button's object name, so the buttons have to be named by
    // number. StageOpenSpriteChange finds them by the same rule.
    targetStageNo = ParseStageNo(Orvex::ManagedStringToUTF8(goStage.name()));
    if (targetStageNo == kTutorialStageB)
        PartytrackPlugIn::SendEvent(Activity::FIRST_TUTORIAL_STAGE_B_START);
    else if (targetStageNo == kTutorialStageA)
        PartytrackPlugIn::SendEvent(Activity::FIRST_TUTORIAL_STAGE_A_START);
    // Locked before anything is sent, so a second tap cannot start another request. The failure
    // paths unlock it again; on success it stays locked while the next screen loads.
    clickEnable = false;
    if (targetStageNo == cur) {
        StageState& stages = *StageManager::GetState();
        stages.m_stageNo = targetStageNo;
        // A stage with a race already finished is under way, so it needs no opening and its info
        // is requested directly. The current stage without a finished race goes through the open
        // request like any other.
        if (MissionTables::FinishedRaces() >= 1) {
            stages.RequestStageInfo(targetStageNo, Answer<&UIMission::OnStageInfo>(this));
            return;
        }
    }
    RequestPlayerStageOpen();
}

// Also called when the player confirms the stage leave popup, so it takes the stage from
// targetStageNo, as the last tap left it, and not from an argument.
void UIMission::RequestPlayerStageOpen() {
    const int32_t type = MissionTables::StageType(targetStageNo);
    if (type < 0) {
        // Nothing is sent for a stage the table lacks; the map stays usable.
        clickEnable = true;
        return;
    }
    StageManager::GetState()->RequestPlayerStageOpen(targetStageNo, type,
                                                     Answer<&UIMission::OnStageOpen>(this));
}

void UIMission::OnStageOpen(int32_t result) {
    if (result == kResultSuccess) {
        // Second step of the chain: the stage info is requested only after the server accepted the
        // opening, and OnStageInfo then loads the stage screen.
        StageManager::GetState()->RequestStageInfo(targetStageNo, Answer<&UIMission::OnStageInfo>(this));
        return;
    }
    clickEnable = true;
    ShowErrorResult(result, false);
}

void UIMission::OnStageInfo(int32_t result) {
    if (result == kResultSuccess) {
        StartLoadUI("UIMission", "MissionStage");
        return;
    }
    // Unlocked before the error is shown, so the map stays usable even when there is no popup
    // manager to show it.
    clickEnable = true;
    ShowErrorResult(result, false);
}

void UIMission::ShowErrorResult(int32_t resultCode, bool isBack) {
    if (popUiMgr == nullptr)
        return;
    popUiMgr->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                              LocalizeWithNumber("ERROR_CODE", resultCode), Localization::Localize("OK"),
                              isBack ? PopupType::POPUP_ERROR_BACK : PopupType::POPUP_ERROR, this);
}

// Swaps the icon and shows the name of the newly opened stage. It reads m_NewStageNo, so it has to
// run before OnNewNormalStageTweenEnd sets that to 0.
void UIMission::StageOpenSpriteChange() {
    const int32_t n = StageManager::GetState()->m_NewStageNo;
    if (MissionTables::StageType(n) < 0)
        return;
    const int32_t area = static_cast<int32_t>(AreaOf(n));
    GameObject parent = area != 0 ? AreaParent(area) : GameObject();
    // A stage in no area is looked for under the third tutorial object, so the array needs at
    // least three entries before index 2 is read.
    if (area == 0 && tutorialObject != nullptr && tutorialObject->end() - tutorialObject->begin() > 2)
        parent = tutorialObject->begin()[2];
    const GameObject button = UITools::FindChild(parent, std::to_string(n).c_str());
    if (UISprite* icon = UITools::FindChildComponent<UISprite>(button, "StageIcon"))
        icon->spriteName = Orvex::ManagedStringFromUTF8("ms_map_unlock");
    Show(UITools::FindChild(button, "StageName"), true);
}

// Ends the new stage animation and releases the lock taken on entry. When a new area was opened
// too, the lock is put back until its popup has been answered.
void UIMission::OnNewNormalStageTweenEnd() {
    if (aniNewStageNormal != nullptr)
        Show(OrvexEngine::ScriptBehaviour(aniNewStageNormal).gameObject(), false);
    StageState& stages = *StageManager::GetState();
    // The number is cleared at the end of this method, so a second call only hides the animation
    // and does not schedule the circle or the popup again.
    if (stages.m_NewStageNo == 0)
        return;
    clickEnable = true;
    Game::Invoke<&UIMission::DrawCircle>(*this, kDrawCircleDelay);
    if (stages.mNewAreaOpen != MissionEnlargeState::None) {
        clickEnable = false;
        // The popup comes after one second, half a second later than the circle, so the circle is
        // drawn before the popup covers the map.
        Game::Invoke<&UIMission::OpenNewAreaPopUp>(*this, kNewAreaPopupDelay);
    }
    stages.m_NewStageNo = 0;
}

void UIMission::OpenNewAreaPopUp() {
    if (popUiMgr != nullptr)
        popUiMgr->OpenSinglePopup(Localization::Localize("TITLE_MISSION"),
                                  Localization::Localize("MUI_NEW_AREA_OPEN"), Localization::Localize("OK"),
                                  PopupType::POPUP_MISSION_REWARD, this);
    // Cleared once the notice has been given, so the next new stage does not announce the same
    // area again.
    StageManager::GetState()->mNewAreaOpen = MissionEnlargeState::None;
    clickEnable = false;
}

// Needs popUiMgr to be set already. The back key is hooked only while m_onBackKey is null, so
// repeated calls do not make one key press arrive twice.
void UIMission::AddPopupDelegate() {
    m_popupSubscription.Subscribe(popUiMgr, this, &UIMission::OnPopOk, &UIMission::OnPopUpLeft,
                                  &UIMission::OnPopUpLeft, &UIMission::OnPopUpRight);
    BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance();
    if (backKey != nullptr && m_onBackKey == nullptr) {
        m_onBackKey = MakeDelegate<OnBackKeyEvent>(this, &UIMission::OnBackKey);
        backKey->add_onBackKeyEvent(m_onBackKey);
    }
}

void UIMission::RemovePopupDelegate() {
    m_popupSubscription.Unsubscribe();
    if (BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance(); backKey != nullptr && m_onBackKey != nullptr)
        backKey->remove_onBackKeyEvent(m_onBackKey);
    // Removal needs the very delegate that was added, which is why it is kept in a field. Setting
    // it to null afterwards lets AddPopupDelegate hook the key again.
    m_onBackKey = nullptr;
}

void UIMission::OnPopUpLeft(int32_t) {
    clickEnable = true;
}

void UIMission::OnPopOk(int32_t) {
    clickEnable = true;
}

// The popup's type tells which question was answered. Choices that send a request, change the
// screen or start the download leave clickEnable alone; any other type simply gives the taps back.
void UIMission::OnPopUpRight(int32_t type) {
    StageState& stages = *StageManager::GetState();
    switch (type) {
    case PopupType::POPUP_MISSION_STAGE_LEAVE:
        RequestPlayerStageOpen();
        break;
    case PopupType::POPUP_MISSION_CUP_OPEN:
        // The zoom area and the new area notice live in the stage state, not in this screen, so
        // they are cleared here before leaving; otherwise they would still be pending on the next
        // visit.
        stages.mMissionEnlargeStage = MissionEnlargeState::None;
        stages.mNewAreaOpen = MissionEnlargeState::None;
        StartLoadUI("UICup", "UIChallengeCup");
        break;
    case PopupType::POPUP_MISSION_CLAN_OPEN:
        stages.mMissionEnlargeStage = MissionEnlargeState::None;
        stages.mNewAreaOpen = MissionEnlargeState::None;
        StartLoadUI("UIClan", "NonClanner");
        break;
    case PopupType::POPUP_ALL_TRACK_DOWNLOAD:
        PartytrackPlugIn::SendEvent(Activity::FIRST_ALL_TRACK_DOWNLOAD_START);
        StartDownloadAllTrack();
        break;
    default:
        clickEnable = true;
        break;
    }
}

void UIMission::OpenSpecialRewardBeforePopup(GameObject target) {
    // Locked first and released again if the target has no trigger or there is no popup manager.
    // Once the popup is open, its answer releases the lock through the popup handlers.
    clickEnable = false;
    const StageRewardPopupTrigger* trigger = target ? target.GetComponent<StageRewardPopupTrigger>() : nullptr;
    if (trigger == nullptr || popUiMgr == nullptr) {
        clickEnable = true;
        return;
    }
    UISoundEffectPlayer::PlayClip(EffectName::BASIC);
    const auto carNo = static_cast<int16_t>(trigger->rewardCarNo);
    GarageDataManager* garage = GarageDataManager::get_instance();
    const bool owned = garage != nullptr && garage->IsExistCar(carNo);
    const std::string name = Localization::Localize(GarageDataManager::GetCarName(carNo));
    // The order is fixed by the localized texts: stage number, car grade, car name. Both message
    // variants, for a car already owned and one not yet owned, get the same three arguments.
    Orvex::ManagedObject* const arguments[] = {
        Orvex::ManagedStringFromUTF8(std::to_string(trigger->stageNo).c_str()),
        Orvex::ManagedStringFromUTF8(std::to_string(GarageDataManager::GetCarGrade(carNo)).c_str()),
        Orvex::ManagedStringFromUTF8(name.c_str())};
    const std::string message = Orvex::FormatComposite(
        Localization::Localize(owned ? "MUI_SPECIAL_CAR_REWARD_BEFOR" : "MUI_SPECIAL_CAR_REWARD_BEFOR2"), arguments);
    popUiMgr->OpenSinglePopup(Localization::Localize("MUI_SPECIAL_REWARD"), message,
                              Localization::Localize("OK"), PopupType::POPUP_DEFAULT, this);
}

void UIMission::OnClick(GameObject goButton) {
    if (goButton)
        Tovrel::Logging::Log::Info("UIMission: button " + Orvex::ManagedStringToUTF8(goButton.name()));
}

void UIMission::OnBack() {
    if (!clickEnable)
        return;
    clickEnable = false;
    Game::StartCoroutine<&UIMission::BackButtonEffect>(*this);
}

void UIMission::OnBackKey() {
    if (!clickEnable)
        return;
    clickEnable = false;
    // With the download popup open, the back key closes only that popup and the map stays. The
    // next press leaves for the main screen.
    if (trPopupDownload && trPopupDownload.gameObject().activeSelf()) {
        CloseDownloadPopup();
        clickEnable = true;
        return;
    }
    StartLoadUI("UIMain", "Main");
}

void UIMission::OnLeague() {
    if (!clickEnable)
        return;
    clickEnable = false;
    StartLoadUI("UIMain", "Main");
}

void UIMission::OnCooperationMissionClicked() {
    if (!clickEnable)
        return;
    clickEnable = false;
    // The path and race mode are static, so they carry over to the next screen; they are set
    // before the load starts so that it does not find old values.
    GameManager::mDefaultPath = GameManager::DEFAULT_PATH_MISSION;
    GameManager::mRaceMode = GameManager::RACE_NONE;
    StartLoadUI("UICorpMission", "CorpMission");
}

void UIMission::OnSpecialMissionClicked() {
    if (!clickEnable)
        return;
    clickEnable = false;
    Game::StartCoroutine<&UIMission::SpecialMissionButtonEffect>(*this);
}

void UIMission::disableAllParticle() {
    for (const GameObject& area : {goStageArea1, goStageArea2, goStageArea3, goStageArea4}) {
        if (!area)
            continue;
        auto* systems = static_cast<ArrayOf<OrvexEngine::ParticleSystem>*>(
            area.GetComponentsInChildren<OrvexEngine::ParticleSystem>(true));
        // The whole object of each particle system is switched off, so anything else on that
        // object disappears with it.
        for (const OrvexEngine::ParticleSystem& system : *systems)
            system.gameObject().SetActive(false);
    }
}

void UIMission::CheckBatteryState() {
    BatteryManager* battery = BatteryManager::get_instance();
    if (battery == nullptr)
        return;
    const std::string remain = battery->GetRemainTimeString();
    // An empty time string is taken to mean that nothing is recharging, so the full icon replaces
    // the timer. Exactly one of the two is meant to be visible, hence each branch hides one and
    // shows the other.
    if (remain.empty()) {
        Show(goBatteryTimer, false);
        Show(goBatteryFullIcon, true);
    } else {
        Show(goBatteryFullIcon, false);
        Show(goBatteryTimer, true);
        if (lbBatteryTime != nullptr)
            lbBatteryTime->text = Orvex::ManagedStringFromUTF8(remain.c_str());
    }
    if (lbBatteryCnt != nullptr) {
        // Gives the charge as remaining over maximum, for example "3/5".
        const std::string count = std::to_string(battery->get_remainCnt()) + "/" + std::to_string(battery->get_maxCnt());
        lbBatteryCnt->text = Orvex::ManagedStringFromUTF8(count.c_str());
    }
}

// Makes the class and its members known to the script runtime by name, so a renamed or added
// member has to be changed here as well. Serialized fields such as panel and goStageArea1 are not
// assigned in the code above, while plain ones such as popUiMgr and targetStageNo are filled as
// the screen runs.
ORVEX_SCRIPT_CLASS(UIMission) {
    // The whole list is one chained expression that ends with the semicolon after the last method,
    // so new entries go before that one.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIMission")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(texMap)
        ORVEX_SERIALIZED_FIELD(m_spBackButtonPressed)
        ORVEX_SERIALIZED_FIELD(panelEnlargeTop)
        ORVEX_SERIALIZED_FIELD(goBattery)
        ORVEX_SERIALIZED_FIELD(goBatteryTimer)
        ORVEX_SERIALIZED_FIELD(goBatteryFullIcon)
        ORVEX_SERIALIZED_FIELD(lbBatteryTime)
        ORVEX_SERIALIZED_FIELD(lbBatteryCnt)
        ORVEX_SERIALIZED_FIELD(panel)
        ORVEX_SERIALIZED_FIELD(goStageList)
        ORVEX_SERIALIZED_FIELD(goLeague)
        ORVEX_SERIALIZED_FIELD(goSpecialMission)
        ORVEX_SERIALIZED_FIELD(m_spSpecialMissionButtonPressed)
        ORVEX_SERIALIZED_FIELD(goStageArea1)
        ORVEX_SERIALIZED_FIELD(goStageArea2)
        ORVEX_SERIALIZED_FIELD(goStageArea3)
        ORVEX_SERIALIZED_FIELD(goStageArea4)
        ORVEX_SERIALIZED_FIELD(goCircle)
        ORVEX_FIELD(panelPopup)
        ORVEX_SERIALIZED_FIELD(atlasMission)
        ORVEX_SERIALIZED_FIELD(atlasCommon)
        ORVEX_SERIALIZED_FIELD(m_goCompasPressed_1to2)
        ORVEX_SERIALIZED_FIELD(m_goCompasPressed_2to1)
        ORVEX_SERIALIZED_FIELD(m_goCompasPressed_2to3)
        ORVEX_SERIALIZED_FIELD(m_goCompasPressed_3to2)
        ORVEX_SERIALIZED_FIELD(m_goSrankParticle)
        ORVEX_SERIALIZED_FIELD(m_preStageReward)
        ORVEX_SERIALIZED_FIELD(trPopupDownload)
        ORVEX_FIELD(twPos)
        ORVEX_FIELD(playerMaxStageCompleteCount)
        ORVEX_FIELD(enablePlayerMaxStageNo)
        ORVEX_FIELD(playerMaxStageNo)
        ORVEX_FIELD(playerMgrInstance)
        ORVEX_FIELD(clickEnable)
        ORVEX_FIELD(targetStageNo)
        ORVEX_SERIALIZED_FIELD(aniNewStageNormal)
        ORVEX_FIELD(popUiMgr)
        ORVEX_FIELD(availableStageNo)
        ORVEX_SERIALIZED_FIELD(panelTutorial)
        ORVEX_SERIALIZED_FIELD(tutorialObject)
        ORVEX_SERIALIZED_FIELD(labelTutorial)
        ORVEX_FIELD(fullComment)
        ORVEX_FIELD(mIsTutorialSkip)
        ORVEX_FIELD(mIsTutorialComplete)
        ORVEX_FIELD(mIsTutorialEnableKey)
        ORVEX_SERIALIZED_FIELD(tutorialDimBG)
        ORVEX_FIELD(tweenDuration)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_FIELD(m_onNewStageStop)
        ORVEX_FIELD(m_onNewStageSprite)
        ORVEX_FIELD(m_shownArea)
        ORVEX_FIELD(m_downloadRun)
        ORVEX_METHOD(OnRecieveSpecialMission)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(OnLeague)
        ORVEX_METHOD(OnCooperationMissionClicked)
        ORVEX_METHOD(OnSpecialMissionClicked)
        ORVEX_METHOD(OnTransitionArea1To2)
        ORVEX_METHOD(OnTransitionArea2To1)
        ORVEX_METHOD(OnTransitionArea2To3)
        ORVEX_METHOD(OnTransitionArea3To2)
        ORVEX_METHOD(OnTransitionArea3To4)
        ORVEX_METHOD(OnTransitionArea4To3)
        ORVEX_METHOD(OnStageClick)
        ORVEX_METHOD(OpenSpecialRewardBeforePopup)
        ORVEX_METHOD(OnClick)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OpenRewardPopUp)
        ORVEX_METHOD(AddPopupDelegate)
        ORVEX_METHOD(RemovePopupDelegate)
        ORVEX_METHOD(OnPopUpLeft)
        ORVEX_METHOD(OnPopOk)
        ORVEX_METHOD(OnPopUpRight)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(RequestPlayerStageOpen)
        ORVEX_METHOD(OnStageOpen)
        ORVEX_METHOD(OnStageInfo)
        ORVEX_METHOD(ShowErrorResult)
        ORVEX_METHOD(EnableAllArea)
        ORVEX_METHOD(UnShowAllTransitionArea)
        ORVEX_METHOD(OnEnlargeArea1End)
        ORVEX_METHOD(OnEnlargeArea2End)
        ORVEX_METHOD(OnEnlargeArea3End)
        ORVEX_METHOD(OnEnlargeArea4End)
        ORVEX_METHOD(EnableSpecialMission)
        ORVEX_METHOD(OpenNewAreaPopUp)
        ORVEX_METHOD(StageOpenSpriteChange)
        ORVEX_METHOD(OnNewNormalStageTweenEnd)
        ORVEX_METHOD(CheckBatteryState)
        ORVEX_METHOD(disableAllParticle)
        ORVEX_METHOD(DrawStageArea1)
        ORVEX_METHOD(DrawStageArea2)
        ORVEX_METHOD(DrawStageArea3)
        ORVEX_METHOD(DrawStageArea4)
        ORVEX_METHOD(DrawStageInfo)
        ORVEX_METHOD(SetRankState)
        ORVEX_METHOD(DrawCircle)
        ORVEX_METHOD(DestroyCircle)
        ORVEX_METHOD(OnTrackDownload)
        ORVEX_METHOD(CloseDownloadPopup)
        ORVEX_METHOD(StartDownloadAllTrack)
        ORVEX_METHOD(StopDownloadAllTrack)
        ORVEX_METHOD(ShowTutorialComment)
        ORVEX_METHOD(LoadString)
        ORVEX_METHOD(SkipTutorialComment)
        ORVEX_METHOD(TutorialCommentComplete)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(LoadUI)
        ORVEX_METHOD(BackButtonEffect)
        ORVEX_METHOD(SpecialMissionButtonEffect)
        ORVEX_METHOD(WaitForDownloading)
        ORVEX_METHOD(TransitionEffect1To2)
        ORVEX_METHOD(TransitionEffect2To1)
        ORVEX_METHOD(TransitionEffect2To3)
        ORVEX_METHOD(TransitionEffect3To2)
        ORVEX_METHOD(TransitionEffect3To4)
        ORVEX_METHOD(TransitionEffect4To3)
        ORVEX_METHOD(DrawNewStageOpen)
        ORVEX_METHOD(newNormalStageTween)
        ORVEX_METHOD(TransitionArea1)
        ORVEX_METHOD(TransitionArea2)
        ORVEX_METHOD(TransitionArea3)
        ORVEX_METHOD(TransitionArea4);
}

} // namespace Game
