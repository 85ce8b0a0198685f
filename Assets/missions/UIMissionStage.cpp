// Assets/missions/UIMissionStage.cpp
#include "Assets/missions/UIMissionStage.h"

#include "Assets/data/BatteryManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/StageManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/MissionStageRecords.h"
#include "Assets/missions/SPMRewardOpenAniHandler.h"
#include "Assets/missions/UIMissionStageScreen.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Common/TutorialType.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <string>

namespace Game {
namespace {

using brask::prop;
using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using ResultWidgets::ShowWidget;
using ItemState = MissionStageItemManager::ItemState;
using MissionStageRecords::IsSpecialMission;
using MissionStageRecords::MissionProgress;
using MissionStageRecords::ObjectOf;
using MissionStageRecords::PlayerStage;
using MissionStageRecords::Tutorial;

// Entries go downwards from the first one by race number: race 1 sits at 210, race 2 at 90 and
// race 3 at -30.
constexpr float kEntryStepY = -120.0f;
constexpr float kFirstEntryY = 210.0f;
// Time between the last entry being ready and the first animation.
constexpr float kAnimationStartSeconds = 0.3f;
// How long the clear animation has to itself before the next race lights up or the stage's result
// opens.
constexpr float kClearToTurnOnSeconds = 0.9f;

Orvex::ManagedString* Text(const char* text) {
    return Orvex::ManagedStringFromUTF8(text);
}

// Stages 101 and 102 are titled with a letter in place of their number; a stage such as "37" keeps
// its digits.
std::string StageTitleArgument(const std::string& stageNoString) {
    if (stageNoString == "101")
        return "A";
    if (stageNoString == "102")
        return "B";
    return stageNoString;
}

}  // namespace

// The races the list coroutines look up again at each step, named: a coroutine frame holds them.
namespace MissionStageList {

// A race can be found and still have no progress, which means the player has no record of it;
// found is false just for a place outside the table. The pointers are borrowed from the stage
// state's tables, so they have to be looked up again after a wait.
struct StageRaceAt {
    bool found = false;
    int16_t raceNo = 0;
    const brask::protocol::game_stage_race_info* info = nullptr;
    const brask::protocol::player_stage_current_info* progress = nullptr;
};

// The same shape for special missions, with their own record types. It is kept apart because the
// two kinds of entry are filled by different methods.
struct SpecialRaceAt {
    bool found = false;
    int16_t raceNo = 0;
    const brask::protocol::game_mission_race_info* info = nullptr;
    const brask::protocol::player_mission_progress_race_info* progress = nullptr;
};

} // namespace MissionStageList

namespace {

using MissionStageList::SpecialRaceAt;
using MissionStageList::StageRaceAt;

// A template because the two progress types are unrelated but answer the same property call. No
// record counts as 0, so callers that must tell "no record" from "not completed" test the pointer
// themselves.
template <typename Record>
int32_t RaceComplete(const Record* progress) {
    return progress != nullptr ? progress->GetPropTable(prop::race_complete) : 0;
}

// The stage's race at that place of its table, with the player's record of it; none past the end.
StageRaceAt StageRace(size_t at) {
    const StageState* stage = StageManager::GetState();
    // Each link is tested in turn, since a table may be absent or have become shorter since the
    // previous step of the list.
    if (stage == nullptr || stage->m_raceTable == nullptr || at >= stage->m_raceTable->GetStageRaceTable().Count())
        return {};
    // The argument is a position in the table, and the race number is the key found there; the two
    // need not agree.
    const auto& [raceNo, info] = *(stage->m_raceTable->GetStageRaceTable().begin() + static_cast<std::ptrdiff_t>(at));
    StageRaceAt race{true, raceNo, info.get(), nullptr};
    // A missing player table or record leaves progress null and the race still counts as found, so
    // a race the player hasn't reached is listed too.
    if (stage->m_player_stage_current_table != nullptr) {
        if (const auto* record = stage->m_player_stage_current_table->GetStageCurrentTable().Find(raceNo))
            race.progress = record->get();
    }
    return race;
}

// The special mission's race at that place, with the player's progress on it.
SpecialRaceAt SpecialRace(size_t at) {
    const StageState* stage = StageManager::GetState();
    // The selected mission and its race table may each be missing; either case ends up as null
    // here and gives "not found", like a position past the end.
    const auto mission = stage != nullptr ? stage->get_selectedSpecialMissionInfo() : nullptr;
    const auto races = mission != nullptr ? mission->GetRaceTableInfo() : nullptr;
    if (races == nullptr || at >= races->GetMissionRaceTable().Count())
        return {};
    const auto& [raceNo, info] = *(races->GetMissionRaceTable().begin() + static_cast<std::ptrdiff_t>(at));
    SpecialRaceAt race{true, raceNo, info.get(), nullptr};
    // The progress is searched by race number, not by position, because the player's table need
    // not hold all the mission's races.
    if (const auto progress = MissionProgress(*stage)) {
        if (const auto* record = progress->GetRaceProgressTable().Find(raceNo))
            race.progress = record->get();
    }
    return race;
}

} // namespace

void UIMissionStage::Construct() {
    fullComment = Text("");
    mIsTutorialComplete = true;
}

// During a tutorial the battery is hidden and mIsOpenTutorial is set, which makes the back and
// start buttons ignore clicks. The rest of the setup waits in LoadAtlas for the texture.
void UIMissionStage::Start() {
    ScreenController::Start();
    if (Tutorial() != 0) {
        mIsOpenTutorial = true;
        Show(goBattery, false);
    } else {
        Show(goBattery, true);
    }
    Game::StartCoroutine<&UIMissionStage::LoadAtlas>(*this);
}

// Drops the pop-up handlers before the base class tears down, so that no pop-up calls into a
// destroyed screen.
void UIMissionStage::OnDestroy() {
    m_popupSubscription.Unsubscribe();
    ScreenController::OnDestroy();
}

// InitInstance runs between the texture load and the showing of the panels. The title and ranks
// are thus filled in before they can be seen, and the button colliders are measured while the top
// panel is still off.
Orvex::ManagedCoroutine UIMissionStage::LoadAtlas() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadAtalsTexture(atlasMission, Text("MissionAtlas")));
    InitInstance();
    Show(m_goPanelMid, true);
    Show(m_goPanelBot, true);
    Show(m_goPanelTop, true);
    co_yield nullptr;
}

Orvex::ManagedCoroutine UIMissionStage::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

// The pop-up manager has to be found before AddPopupDelegate, which subscribes to it. The ranking
// request comes near the end because its answer goes on to build the race list.
void UIMissionStage::InitInstance() {
    // Found by its object name in the scene. Without it the pointer is null, and the reset
    // question and the error pop-up are then skipped.
    const GameObject popup = GameObject::Find("Panel-Popup");
    popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    AddPopupDelegate();
    // Hidden until OnWorldRank has a rank to put in it.
    ShowWidget(m_lbWorldRankCnt, false);
    const GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    // These two are searched by path under the screen, using the constants of its description, and
    // replace whatever the fields held.
    btnClose = UITools::FindChildComponent<UIButton>(self, UIMissionStageScreen::kCloseButton);
    btnBuyCard = UITools::FindChildComponent<UIButton>(self, UIMissionStageScreen::kBuyCardButton);
    InitButtons();
    StageState* stage = StageManager::GetState();
    // A special mission is titled by its difficulty, a normal stage by a localized pattern with
    // one argument: stage 101 fills it with "A".
    if (stage != nullptr && stage->isSpecialMission) {
        SetLabel(m_lbTitle, StageManager::GetDifficultString(stage->get_selectedSpecialMissionDifficultyNo()));
    } else if (stage != nullptr) {
        const std::string argument = StageTitleArgument(stage->get_stageNoString());
        Orvex::ManagedObject* const arguments[] = {Text(argument.c_str())};
        SetLabel(m_lbTitle, Orvex::FormatComposite(Localization::Localize("MUI_STAGE_NO"), arguments));
    }
    Show(m_goHelp, true);
    ShowMyWorldRank();
    ShowMyBestClearRank();
}

// Wires two buttons at run time through a message component that calls a method of this screen by
// name. Each run adds new components, so this must run once per screen or a click would be sent
// twice.
void UIMissionStage::InitButtons() {
    const GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    const struct {
        GameObject button;
        const char* method;
    } buttons[] = {{m_goBackButtonMain, ScriptMethodName<&UIMissionStage::OnBackButtonClicked>()},
                   {m_goWorldRanking, ScriptMethodName<&UIMissionStage::OnWorldRankClicked>()}};
    for (const auto& button : buttons) {
        // An unbound button, or a method without a registered name, is skipped and the other one
        // is still wired.
        if (!button.button || button.method == nullptr)
            continue;
        if (UIButtonMessage* message = button.button.AddComponent<UIButtonMessage>()) {
            message->target = self;
            message->functionName = Text(button.method);
        }
        // The top panel is still hidden here: its widgets are counted as they will show.
        UITools::AddWidgetCollider(button.button, true);
    }
}

// Takes both the back key and the four pop-up answers; RemovePopupDelegate gives back both. The
// handlers are passed in the order OK, close, left, right.
void UIMissionStage::AddPopupDelegate() {
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &UIMissionStage::OnBackKey), ScreenDescriptionOf(this));
    m_popupSubscription.Subscribe(popupUIManager, this, &UIMissionStage::OnOkBtn, &UIMissionStage::OnCloseBtn,
                                  &UIMissionStage::OnLeftBtn, &UIMissionStage::OnRightBtn);
}

void UIMissionStage::RemovePopupDelegate() {
    RemoveBackKey();
    m_popupSubscription.Unsubscribe();
}

// Closes the click gate and asks for the player's rank. The gate opens again at the end of the
// list: in ListIsEmpty when there are no races, otherwise in or after ShowMIssionStageAnimation.
void UIMissionStage::ShowMyWorldRank() {
    // Set when the player comes back from a race. The flags are cleared here, so the dark progress
    // cover is asked for once per return.
    if (GameManager::isPlayMission || GameManager::isPlaySpecialMission) {
        if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
            loader->ShowDarkLoadingProgress();
        GameManager::isPlayMission = false;
        GameManager::isPlaySpecialMission = false;
    }
    enableClick = false;
    StageState* stage = StageManager::GetState();
    if (stage == nullptr)
        return;
    // Both requests answer to OnWorldRank, so the two kinds of mission share the path from here to
    // the list.
    if (stage->isSpecialMission)
        stage->RequestSPMissionRaceWorldRanking(stage->m_selectedSpecialMissionNo, Answering<&UIMissionStage::OnWorldRank>());
    else
        stage->RequestStageRaceWorldRanking(stage->m_stageNo, 0, Answering<&UIMissionStage::OnWorldRank>());
}

void UIMissionStage::OnWorldRank(int32_t result) {
    const StageState* stage = StageManager::GetState();
    // A missing rank record counts as rank 0, which is shown as unranked. Rank 37 becomes "#37"
    // with its suffix visible.
    if (result == kResultSuccess && stage != nullptr) {
        const int32_t rank =
            stage->m_playerStageRaceWorldRankInfo != nullptr ? stage->m_playerStageRaceWorldRankInfo->GetPlayerRank() : 0;
        if (rank > 0)
            SetLabel(m_lbWorldRankCnt, "#" + std::to_string(rank));
        ShowWidget(m_lbWorldRankCnt, rank > 0);
        ShowWidget(m_lbSuffix, rank > 0);
        ShowWidget(m_lbUnRanked, rank == 0);
        Show(m_goWorldRanking, true);
    } else {
        Show(m_goWorldRanking, false);
        ShowErrorResult(result, false);
    }
    // Started on failure too: an error hides the ranking button and tells the player, but the
    // races still have to be listed, or the clicks would stay shut.
    if (IsSpecialMission())
        Game::StartCoroutine<&UIMissionStage::ShowSPMissionStage>(*this);
    else
        Game::StartCoroutine<&UIMissionStage::ShowMissionStage>(*this);
}

// The total that OnItemReady counts up to, so it must follow the same tables that StageRace and
// SpecialRace walk. A missing state, mission or table gives 0.
int32_t UIMissionStage::RaceCount() const {
    const StageState* stage = StageManager::GetState();
    if (stage == nullptr)
        return 0;
    if (!stage->isSpecialMission)
        return stage->m_raceTable != nullptr ? static_cast<int32_t>(stage->m_raceTable->GetStageRaceTable().Count()) : 0;
    const std::shared_ptr<brask::protocol::game_mission_info> mission = stage->get_selectedSpecialMissionInfo();
    const auto races = mission != nullptr ? mission->GetRaceTableInfo() : nullptr;
    return races != nullptr ? static_cast<int32_t>(races->GetMissionRaceTable().Count()) : 0;
}

// Chooses how an entry first looks, and as a side effect notes which entries
// ShowMIssionStageAnimation has to animate. It must therefore run once for each entry.
ItemState UIMissionStage::EntryState(const GameObject& entry, int32_t raceNo, bool hasRecord, int32_t raceComplete,
                                     int32_t recentRaceNo) {
    if (!GameManager::needMissionAnimation) {
        // With no animation due, a race without a record is disabled, except for race 1 of a
        // special mission: it is on from the start, since a mission not yet begun has no record at
        // all.
        if (!hasRecord)
            return IsSpecialMission() && raceNo == 1 ? ItemState::TURN_ON : ItemState::DISABLE;
        return raceComplete >= 1 ? ItemState::CLEARED : ItemState::TURN_ON;
    }
    // Example with animation due after race 2: race 1 is CLEARED, race 2, just run, is
    // NEED_ANIMATION_CLEARED, race 3 with an open record is NEED_ANIMATION_TURN_ON, and race 4
    // without a record is DISABLE.
    if (!hasRecord)
        return ItemState::DISABLE;
    if (raceComplete <= 0) {
        m_goTurnOnAnimationTarget = entry;
        return ItemState::NEED_ANIMATION_TURN_ON;
    }
    // Completed races other than the one just run were animated on an earlier visit or need no
    // animation, so they appear cleared at once.
    if (raceNo != recentRaceNo)
        return ItemState::CLEARED;
    m_goCompleteAnimationTarget = entry;
    return ItemState::NEED_ANIMATION_CLEARED;
}

// In the first tutorial each entry replaces the one before, so the last one listed is kept; in the
// third one only race 1 is taken.
void UIMissionStage::TakeTutorialEntry(MissionStageItemManager* entry, int32_t raceNo) {
    const int32_t tutorial = Tutorial();
    if (tutorial == Common::TutorialType::TUTORIAL_1 || (tutorial == Common::TutorialType::TUTORIAL_3 && raceNo == 1))
        tutorialMission = entry;
}

// More than a question: when there are no races it also finishes the screen's takeover. No entry
// would ever report ready then, so OnItemReady couldn't do it.
bool UIMissionStage::ListIsEmpty() {
    if (RaceCount() > 0)
        return false;
    // Nothing to list: the screen still takes over, and the gate opens.
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->DestroyBeforeMenu(ObjectOf(atlasMission).name());
    enableClick = true;
    return true;
}

// Makes one entry and leaves its starting state in m_entryState. Null means that the copy couldn't
// be made or has no item component.
MissionStageItemManager* UIMissionStage::AddEntry(int32_t raceNo, bool hasRecord, int32_t raceComplete) {
    const GameObject entry = UITools::AddChild(m_goMissionStageItemList, m_goMissionStageItem);
    if (!entry)
        return nullptr;
    // The entry prefab is kept off: each copy is switched on once it sits under the list.
    UITools::SetActive(entry, true);
    // Placed by race number and not by position in the table, so a table in another order still
    // shows the races in sequence.
    entry.transform().localPosition(
        OrvexEngine::Vector3(0, kFirstEntryY + static_cast<float>(raceNo - 1) * kEntryStepY, 0));
    const StageState* stage = StageManager::GetState();
    // The race last started is the one StartRace stored in the stage state; EntryState compares it
    // to find the race that has just been cleared.
    m_entryState = EntryState(entry, raceNo, hasRecord, raceComplete, stage != nullptr ? stage->m_raceNo : 0);
    MissionStageItemManager* item = entry.GetComponent<MissionStageItemManager>();
    // Subscribed before the entry is filled, so its ready event can't come too early to be
    // counted.
    if (item != nullptr)
        item->add_onItemReady(MakeDelegate<Game::OnItemReady>(this, &UIMissionStage::OnItemReady));
    return item;
}

// One step of the list. A default result means the table has ended, found without an item means
// the entry couldn't be made, and otherwise fill is what the list has to wait for.
UIMissionStage::RaceEntry UIMissionStage::AddRaceEntry(size_t at) {
    // Shared by both kinds of race: the caller passes the call that fills the entry, and it is
    // made only when there is an item.
    const auto fill = [](MissionStageItemManager* item, int32_t raceNo, auto start) -> RaceEntry {
        if (item == nullptr)
            return {true, nullptr, raceNo, nullptr};
        // The filling runs on the entry's own script, while the list's coroutine waits for it.
        return {true, item, raceNo, WaitForCoroutine(OrvexEngine::ScriptBehaviour(item), start(item))};
    };
    // A lambda and not a value, because m_entryState is written by AddEntry further down. Reading
    // it here would give the state of the previous entry.
    const auto state = [this] { return static_cast<ItemState>(m_entryState); };
    if (IsSpecialMission()) {
        const SpecialRaceAt race = SpecialRace(at);
        if (!race.found)
            return {};
        // The presence of a record and its completion go in separately, since no record and a
        // record with completion 0 lead to different states.
        MissionStageItemManager* item = AddEntry(race.raceNo, race.progress != nullptr, RaceComplete(race.progress));
        return fill(item, race.raceNo, [&](MissionStageItemManager* entry) {
            return entry->SetSpMissionRaceInfo(race.raceNo, race.info, race.progress, state());
        });
    }
    const StageRaceAt race = StageRace(at);
    if (!race.found)
        return {};
    MissionStageItemManager* item = AddEntry(race.raceNo, race.progress != nullptr, RaceComplete(race.progress));
    return fill(item, race.raceNo, [&](MissionStageItemManager* entry) {
        return entry->SetMissionRaceInfo(race.raceNo, race.info, race.progress, state());
    });
}

// The coroutine holds no record across its waits: each entry's race is looked up again by its
// place in the table, so an answer replacing the table meanwhile ends the list instead.
Orvex::ManagedCoroutine UIMissionStage::BuildRaceList() {
    if (ListIsEmpty())
        co_return;
    // There is no upper bound: the loop ends when a place isn't found. With three races, places 0
    // to 2 add entries and place 3 stops it.
    for (size_t at = 0;; ++at) {
        const RaceEntry entry = AddRaceEntry(at);
        if (!entry.found)
            co_return;
        // An entry that couldn't be made is passed over and the later races are still listed.
        if (entry.item == nullptr)
            continue;
        // Entries are filled one after another, each waiting for the one before. The tutorial
        // takes its entry afterwards, when it is complete.
        co_yield entry.fill;
        TakeTutorialEntry(entry.item, entry.raceNo);
    }
}

// This and ShowSPMissionStage build the same list; AddRaceEntry decides at each step which kind of
// race to look up.
Orvex::ManagedCoroutine UIMissionStage::ShowMissionStage() {
    return BuildRaceList();
}

Orvex::ManagedCoroutine UIMissionStage::ShowSPMissionStage() {
    return BuildRaceList();
}

// Called once by each entry as it becomes ready. Only the call that brings the count level with
// the number of races goes on: with five races, the fifth.
void UIMissionStage::OnItemReady() {
    itemReadyCalled += 1;
    if (itemReadyCalled != RaceCount())
        return;
    // The previous screen is kept until all entries are ready, so the player doesn't see a
    // half-filled list.
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->DestroyBeforeMenu(ObjectOf(atlasMission).name());
    Game::StartCoroutine<&UIMissionStage::ShowMIssionStageAnimation>(*this);
    // Back to zero, so that a list built later starts its count afresh.
    itemReadyCalled = 0;
}

// Plays what EntryState noted, then opens the click gate and starts a tutorial guide if one is
// due. The targets are turned into components after the first wait, not before it.
Orvex::ManagedCoroutine UIMissionStage::ShowMIssionStageAnimation() {
    co_yield WaitForSeconds(kAnimationStartSeconds);
    MissionStageItemManager* complete =
        m_goCompleteAnimationTarget ? m_goCompleteAnimationTarget.GetComponent<MissionStageItemManager>() : nullptr;
    MissionStageItemManager* turnOn =
        m_goTurnOnAnimationTarget ? m_goTurnOnAnimationTarget.GetComponent<MissionStageItemManager>() : nullptr;
    // A race was cleared and the next one opens: the two animations run in turn, and clicks are
    // accepted once the second has started.
    if (complete != nullptr && turnOn != nullptr) {
        complete->StartRaceCompleteAnimation();
        co_yield WaitForSeconds(kClearToTurnOnSeconds);
        turnOn->StartTurnOnRaceAnimation();
        enableClick = true;
    } else if (complete != nullptr) {
        // A clear with no race to turn on means the stage is finished, so its result follows. The
        // gate isn't opened on this branch.
        complete->StartRaceCompleteAnimation();
        co_yield WaitForSeconds(kClearToTurnOnSeconds);
        ShowStageClear();
    } else {
        // Nothing was cleared, so the player can choose at once.
        enableClick = true;
    }
    // The guide begins after the animations, so it doesn't cover them. In the third tutorial an
    // index of 114 leaves the running guide alone and just marks the tutorial as open.
    const int32_t tutorial = Tutorial();
    if (tutorial == Common::TutorialType::TUTORIAL_1) {
        StartGuide(109);
    } else if (tutorial == Common::TutorialType::TUTORIAL_3) {
        mIsOpenTutorial = true;
        if (GameManager::tutorialIndex != 114)
            StartGuide(116);
    }
}

// Resets the tutorial layer before a new guide: the layer goes on, all its objects go off, and the
// index is stored before ShowTutorialComment is called.
void UIMissionStage::StartGuide(int32_t tutorialIndex) {
    mIsOpenTutorial = true;
    UITools::SetActive(ObjectOf(panelTutorial), true);
    if (tutorialObject != nullptr) {
        for (const GameObject& object : *tutorialObject)
            Show(object, false);
    }
    mIsTutorialComplete = true;
    mIsTutorialEnableKey = false;
    GameManager::tutorialIndex = tutorialIndex;
    ShowTutorialComment();
}

// A lower number is a better result, and 0 means none yet. With four diamonds, rank 1 uses the
// picture ms_rank_0 and lights all four; rank 3 uses ms_rank_2 and lights two.
void UIMissionStage::ShowMyBestClearRank() {
    // All diamonds go off first, ahead of the early return, so a stage without a result shows
    // none.
    if (m_spBestClearRankDiamond != nullptr) {
        for (UISprite* diamond : *m_spBestClearRankDiamond)
            ShowWidget(diamond, false);
    }
    const StageState* stage = StageManager::GetState();
    int32_t rank = 0;
    if (stage != nullptr && stage->isSpecialMission) {
        if (const auto progress = MissionProgress(*stage))
            rank = progress->GetPropTable(prop::achieve_no);
    } else if (stage != nullptr) {
        if (const auto record = PlayerStage(*stage))
            rank = record->GetPropTable(prop::achieve_no);
    }
    // Must come before the picture name is made, which subtracts one from the rank.
    if (rank == 0) {
        ShowWidget(m_spBestClearRank, false);
        return;
    }
    if (m_spBestClearRank != nullptr)
        m_spBestClearRank->spriteName = Text(("ms_rank_" + std::to_string(rank - 1)).c_str());
    // The number of diamonds less the rank, plus one. With four diamonds, rank 5 gives 0 and the
    // loop below doesn't run.
    const int32_t shown = m_spBestClearRankDiamond != nullptr ? static_cast<int32_t>(m_spBestClearRankDiamond->end() - m_spBestClearRankDiamond->begin()) - rank + 1 : 0;
    for (int32_t at = 0; at < shown; ++at)
        ShowWidget(m_spBestClearRankDiamond->begin()[at], true);
    ShowWidget(m_spBestRankSBg, rank == 1);
}

// An empty remaining time stands for a full battery: the full icon then takes the timer's place.
// The count is shown as left over maximum, for example "3/10".
void UIMissionStage::CheckBatteryState() {
    BatteryManager* battery = BatteryManager::get_instance();
    if (battery == nullptr)
        return;
    const std::string remain = battery->GetRemainTimeString();
    Show(goBatteryTimer, !remain.empty());
    Show(goBatteryFullIcon, remain.empty());
    if (!remain.empty())
        SetLabel(lbBatteryTime, remain);
    SetLabel(lbBatteryCnt, std::to_string(battery->get_remainCnt()) + "/" + std::to_string(battery->get_maxCnt()));
}

// The gate is shut before the press effect starts, so a second tap during the effect can't start
// another departure.
void UIMissionStage::OnBackButtonClicked() {
    if (mIsOpenTutorial || !enableClick)
        return;
    enableClick = false;
    Game::StartCoroutine<&UIMissionStage::BackButtonEffect>(*this);
}

// The gate isn't reopened afterwards, because the screen is leaving.
Orvex::ManagedCoroutine UIMissionStage::BackButtonEffect() {
    ShowWidget(m_spBackButtonPressed, true);
    co_yield WaitForSeconds(ScreenFlow::kPressSeconds);
    ShowWidget(m_spBackButtonPressed, false);
    LeaveToList();
}

// For normal stages the ranking is barred during a tutorial and on stage 102. This is tested
// before the gate is touched, so a barred click leaves the other buttons working.
void UIMissionStage::OnWorldRankClicked() {
    const StageState* stage = StageManager::GetState();
    if (stage != nullptr && !stage->isSpecialMission && (Tutorial() != 0 || stage->m_stageNo == 102))
        return;
    if (!enableClick)
        return;
    enableClick = false;
    Game::StartCoroutine<&UIMissionStage::WorldRankButtonEffect>(*this);
}

Orvex::ManagedCoroutine UIMissionStage::WorldRankButtonEffect() {
    ShowWidget(m_spWordRankPressed, true);
    co_yield WaitForSeconds(ScreenFlow::kPressSeconds);
    ShowWidget(m_spWordRankPressed, false);
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadWorldRank(Text("UIWorldRank"), Text("MissionWorldRank")));
}

// The entry is read from the clicked object; an object without the item component gives race
// number 0.
void UIMissionStage::OnStartButtonClicked(GameObject target) {
    if (mIsOpenTutorial || !enableClick)
        return;
    enableClick = false;
    MissionStageItemManager* entry = target ? target.GetComponent<MissionStageItemManager>() : nullptr;
    StartRace(entry != nullptr ? entry->get_raceNo() : 0);
}

// The race number is stored before leaving, and EntryState reads it on the return to tell which
// race was just run. The mode separates the two kinds of mission for the race.
void UIMissionStage::StartRace(int32_t raceNo) {
    if (StageState* stage = StageManager::GetState())
        stage->m_raceNo = raceNo;
    GameManager::mRaceMode = IsSpecialMission() ? GameManager::RACE_SPECIAL_MISSION : GameManager::RACE_MISSION;
    GameManager::isGarageMode = false;
    Leave("UIDualGarage", "DualGarage");
}

// The gate stays shut while the question is open, and each of the pop-up handlers opens it again.
// The left answer is Cancel and the right one is OK, so the reset itself is in OnRightBtn.
void UIMissionStage::OnRaceResetClicked() {
    if (!enableClick)
        return;
    enableClick = false;
    if (popupUIManager != nullptr)
        popupUIManager->OpenChoosePopup(Localization::Localize("TITLE_MISSION"),
                                        Localization::Localize("MUI_RESET_RACE"),
                                        Localization::Localize("CANCEL"), Localization::Localize("OK"),
                                        Common::PopupType::POPUP_RESET_RACE, this);
}

void UIMissionStage::SetEnableClicked(bool enable) {
    enableClick = enable;
}

void UIMissionStage::OnOkBtn(int32_t) {
    enableClick = true;
}

// Declining the clan mission leads back to the list; for other pop-ups the left button just lets
// clicks through again.
void UIMissionStage::OnLeftBtn(int32_t popupType) {
    enableClick = true;
    if (popupType == Common::PopupType::POPUP_OPEN_CLAN_MISSION)
        LeaveToList();
}

// Closing a pop-up counts as its left answer.
void UIMissionStage::OnCloseBtn(int32_t popupType) {
    OnLeftBtn(popupType);
}

void UIMissionStage::OnRightBtn(int32_t popupType) {
    enableClick = true;
    if (popupType == Common::PopupType::POPUP_RESET_RACE) {
        // Shut again, since the server's answer is still to come. A success leaves the screen, and
        // a failure opens an error pop-up whose button reopens the gate.
        enableClick = false;
        if (StageState* stage = StageManager::GetState())
            stage->RequestRaceReset(Answering<&UIMissionStage::OnRaceReset>());
    } else if (popupType == Common::PopupType::POPUP_OPEN_CLAN_MISSION) {
        // Sets the mission path as the default and clears the race mode before the clan mission
        // screen opens.
        GameManager::mDefaultPath = GameManager::DEFAULT_PATH_MISSION;
        GameManager::mRaceMode = GameManager::RACE_NONE;
        Leave("UIClanMission", "ClanMission");
    }
}

// On success the stage is loaded anew instead of having its entries changed in place, so the list
// comes from the tables as they are after the reset.
void UIMissionStage::OnRaceReset(int32_t result) {
    if (result == kResultSuccess)
        Leave("UIMission", "MissionStage");
    else
        ShowErrorResult(result, false);
}

// Closes one layer for each press, in a fixed order: clear info, stage result, bonus pop-up, and
// last the screen itself. Closing a layer reopens the gate; leaving keeps it shut.
void UIMissionStage::OnBackKey() {
    if (!enableClick)
        return;
    enableClick = false;
    if (m_goPanelClearInfo && m_goPanelClearInfo.activeInHierarchy()) {
        Show(m_goPanelClearInfo, false);
        enableClick = true;
    } else if (ObjectOf(panelStageClear) && ObjectOf(panelStageClear).activeInHierarchy()) {
        enableClick = true;
        CloseStageRanking();
    } else if (m_goSPMBonusPopup && m_goSPMBonusPopup.activeInHierarchy()) {
        Show(m_goSPMBonusPopup, false);
        enableClick = true;
    } else {
        LeaveToList();
    }
}

// The flag chooses between two pop-up types, which come back to the handlers as popupType. Without
// a pop-up manager nothing is shown.
void UIMissionStage::ShowErrorResult(int32_t resultCode, bool isBack) {
    if (popupUIManager == nullptr)
        return;
    popupUIManager->OpenSinglePopup(
        Localization::Localize("ERROR_POPUP_TITLE"), LocalizeWithNumber("ERROR_CODE", resultCode),
        Localization::Localize("OK"),
        isBack ? Common::PopupType::POPUP_ERROR_BACK : Common::PopupType::POPUP_ERROR, this);
}

// Special missions have a list screen of their own, so the way back depends on the kind being
// played.
void UIMissionStage::LeaveToList() {
    Leave("UIMission", IsSpecialMission() ? "UISpecialMissionMain" : "Mission");
}

void UIMissionStage::Leave(const char* bundleName, const char* assetName) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(LoadUI(Text(bundleName), Text(assetName)).ToManagedObject());
}

// Every departure that goes through Leave ends here. The animation flag is cleared, so the clear
// animation belongs to this one visit, and the handlers come off before the load begins.
Orvex::ManagedCoroutine UIMissionStage::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    GameManager::needMissionAnimation = false;
    RemovePopupDelegate();
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    // Waits on the loader's script and not on this one, because this screen is handed over to be
    // replaced and may be gone before the load ends.
    co_yield WaitForCoroutine(loader->Script(), loader->LoadUI(bundleName, assetName, OrvexEngine::ScriptBehaviour(this).gameObject(),
                                                               atlasMission, nullptr, true, nullptr));
}

// Unlike LoadUI, this keeps the pop-up and back key handlers and the animation flag, and passes
// false where LoadUI passes true.
Orvex::ManagedCoroutine UIMissionStage::LoadWorldRank(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    co_yield WaitForCoroutine(loader->Script(), loader->LoadUI(bundleName, assetName, OrvexEngine::ScriptBehaviour(this).gameObject(),
                                                               atlasMission, nullptr, false, nullptr));
}

// Makes the class known to the script runtime. Methods reached by name have to be listed:
// InitButtons, for one, hands OnBackButtonClicked over as text. Helpers called directly from C++,
// such as StartRace or BuildRaceList, are left out. A new field or coroutine of that kind needs
// its row here.
ORVEX_SCRIPT_CLASS(UIMissionStage) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UIMissionStage")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(m_goPanelMid)
        ORVEX_SERIALIZED_FIELD(m_goPanelBot)
        ORVEX_SERIALIZED_FIELD(m_goPanelTop)
        ORVEX_SERIALIZED_FIELD(goBattery)
        ORVEX_SERIALIZED_FIELD(goBatteryTimer)
        ORVEX_SERIALIZED_FIELD(goBatteryFullIcon)
        ORVEX_SERIALIZED_FIELD(lbBatteryTime)
        ORVEX_SERIALIZED_FIELD(lbBatteryCnt)
        ORVEX_SERIALIZED_FIELD(m_goPanelClearInfo)
        ORVEX_SERIALIZED_FIELD(m_lbCICouponCnt)
        ORVEX_SERIALIZED_FIELD(m_goCIRewardList)
        ORVEX_SERIALIZED_FIELD(m_goCITrophyList)
        ORVEX_SERIALIZED_FIELD(m_goCITrophySPM)
        ORVEX_SERIALIZED_FIELD(m_goCITrophySPMList)
        ORVEX_SERIALIZED_FIELD(m_goMissionStageItemList)
        ORVEX_SERIALIZED_FIELD(m_goMissionStageItem)
        ORVEX_SERIALIZED_FIELD(m_goBackButtonMain)
        ORVEX_SERIALIZED_FIELD(m_spBackButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_lbTitle)
        ORVEX_SERIALIZED_FIELD(m_goWorldRanking)
        ORVEX_SERIALIZED_FIELD(m_spWordRankPressed)
        ORVEX_SERIALIZED_FIELD(m_lbWorldRankCnt)
        ORVEX_SERIALIZED_FIELD(m_lbUnRanked)
        ORVEX_SERIALIZED_FIELD(m_lbSuffix)
        ORVEX_SERIALIZED_FIELD(m_spBestClearRank)
        ORVEX_SERIALIZED_FIELD(m_spBestRankSBg)
        ORVEX_SERIALIZED_FIELD(m_spBestClearRankDiamond)
        ORVEX_SERIALIZED_FIELD(atlasMission)
        ORVEX_SERIALIZED_FIELD(m_goHelp)
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(m_goCompleteAnimationTarget)
        ORVEX_FIELD(m_goTurnOnAnimationTarget)
        ORVEX_FIELD(itemReadyCalled)
        ORVEX_SERIALIZED_FIELD(panelTutorial)
        ORVEX_SERIALIZED_FIELD(labelTutorial)
        ORVEX_SERIALIZED_FIELD(tutorialCharacter)
        ORVEX_SERIALIZED_FIELD(tutorialObject)
        ORVEX_FIELD(mIsOpenTutorial)
        ORVEX_FIELD(tutorialMission)
        ORVEX_SERIALIZED_FIELD(tutorialDimBG)
        ORVEX_FIELD(fullComment)
        ORVEX_FIELD(mIsTutorialComplete)
        ORVEX_FIELD(mIsTutorialEnableKey)
        ORVEX_FIELD(mIsTutorialSkip)
        ORVEX_SERIALIZED_FIELD(panelStageClear)
        ORVEX_SERIALIZED_FIELD(m_goClearRankAni_A)
        ORVEX_SERIALIZED_FIELD(m_goClearRankAni_BCD)
        ORVEX_SERIALIZED_FIELD(m_spBCD)
        ORVEX_SERIALIZED_FIELD(m_goClearRankAni_S)
        ORVEX_SERIALIZED_FIELD(uiTrackRankResult)
        ORVEX_SERIALIZED_FIELD(m_goStageClearDiamonds)
        ORVEX_SERIALIZED_FIELD(m_goReawrdCoupon)
        ORVEX_SERIALIZED_FIELD(m_lbRewardCouponCnt)
        ORVEX_SERIALIZED_FIELD(m_spRewardCoupon)
        ORVEX_SERIALIZED_FIELD(m_lbRewardTrophyCnt)
        ORVEX_SERIALIZED_FIELD(m_spRewardTrophy)
        ORVEX_SERIALIZED_FIELD(m_lbRewardExpCnt)
        ORVEX_SERIALIZED_FIELD(m_spRewardExp)
        ORVEX_SERIALIZED_FIELD(btnClose)
        ORVEX_SERIALIZED_FIELD(btnBuyCard)
        ORVEX_SERIALIZED_FIELD(m_goSimpleWorldRankInStageClear)
        ORVEX_SERIALIZED_FIELD(labelEnableCoupon)
        ORVEX_SERIALIZED_FIELD(m_aniStageComplete)
        ORVEX_SERIALIZED_FIELD(m_goSPMBonusPopup)
        ORVEX_SERIALIZED_FIELD(m_lbSPMBonusDesc)
        ORVEX_SERIALIZED_FIELD(m_goSPMBonusClosePressed)
        ORVEX_SERIALIZED_FIELD(m_spSPMBonusGoods)
        ORVEX_SERIALIZED_FIELD(m_aniSPMOpenAniHandler)
        ORVEX_SERIALIZED_FIELD(m_goSPMBonusOkPressed)
        ORVEX_FIELD(mTrackCount)
        ORVEX_FIELD(mStageAchieveNo)
        ORVEX_FIELD(isRewardEffect)
        ORVEX_FIELD(totalRewardCount)
        ORVEX_FIELD(curRewardCount)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_entryState)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(InitButtons)
        ORVEX_METHOD(AddPopupDelegate)
        ORVEX_METHOD(RemovePopupDelegate)
        ORVEX_METHOD(ShowMyWorldRank)
        ORVEX_METHOD(OnWorldRank)
        ORVEX_METHOD(ShowMissionStage)
        ORVEX_METHOD(ShowSPMissionStage)
        ORVEX_METHOD(OnItemReady)
        ORVEX_METHOD(ShowMIssionStageAnimation)
        ORVEX_METHOD(ShowMyBestClearRank)
        ORVEX_METHOD(CheckBatteryState)
        ORVEX_METHOD(OnBackButtonClicked)
        ORVEX_METHOD(OnWorldRankClicked)
        ORVEX_METHOD(OnStartButtonClicked)
        ORVEX_METHOD(OnRaceResetClicked)
        ORVEX_METHOD(SetEnableClicked)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(OnRaceReset)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnLeftBtn)
        ORVEX_METHOD(OnRightBtn)
        ORVEX_METHOD(OnCloseBtn)
        ORVEX_METHOD(ShowErrorResult)
        ORVEX_METHOD(BackButtonEffect)
        ORVEX_METHOD(WorldRankButtonEffect)
        ORVEX_METHOD(LoadUI)
        ORVEX_METHOD(LoadWorldRank)
        ORVEX_METHOD(ShowStageClear)
        ORVEX_METHOD(SetStageAchieveRank)
        ORVEX_METHOD(SetTrackRanking)
        ORVEX_METHOD(SetDiamond)
        ORVEX_METHOD(StartCouponRewardCounting)
        ORVEX_METHOD(ShowRewardGage)
        ORVEX_METHOD(PlayCouponGageSound)
        ORVEX_METHOD(SkipRewardGage)
        ORVEX_METHOD(RewardGageComplete)
        ORVEX_METHOD(StageClearButtonActivate)
        ORVEX_METHOD(ShowStageRewardPopup)
        ORVEX_METHOD(CloseStageRanking)
        ORVEX_METHOD(OnMakeClanMission)
        ORVEX_METHOD(BuyCarCard)
        ORVEX_METHOD(SuspendUI)
        ORVEX_METHOD(SuspendView)
        ORVEX_METHOD(ResumeView)
        ORVEX_METHOD(OnStageClearInfoClicked)
        ORVEX_METHOD(OnStageClearInfoCloseClicked)
        ORVEX_METHOD(ShowClearInfoTrophyCnt)
        ORVEX_METHOD(SetClearInfoTrophyState)
        ORVEX_METHOD(StartSPMOpenAnimation)
        ORVEX_METHOD(OnSPMBonusAnimationEnd)
        ORVEX_METHOD(OnSPMBonusOKClicked)
        ORVEX_METHOD(OnSPMBonusCloseClicked)
        ORVEX_METHOD(SPMCloseBtnEffect)
        ORVEX_METHOD(SPMBonusOkClickEffect)
        ORVEX_METHOD(ShowTutorialComment)
        ORVEX_METHOD(LoadString)
        ORVEX_METHOD(SkipTutorialComment)
        ORVEX_METHOD(TutorialCommentComplete)
        ORVEX_METHOD(StartTutorialRace)
        ORVEX_METHOD(TutorialFinish);
}

} // namespace Game
