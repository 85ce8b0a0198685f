// Assets/missions/SpecialMissionItemManager.cpp
#include "Assets/missions/SpecialMissionItemManager.h"

#include "Assets/data/StageManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/SPMTrophycheckAnimationHandler.h"
#include "Assets/missions/SPMUnCheckAnimationHandler.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/SendClockManager.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

using brask::prop;
using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using ResultWidgets::ShowWidget;

// Fills one special mission's entry and runs the animations that clear its race checks and award a
// trophy. SetMissionItem derives the current race from the player's progress, sets the difficulty,
// closing time and trophies, then walks the races, loading one thumbnail at a time.
// StartUnCheckAnimation plays the slots' handlers, and one slot's signals lead to OnChangeSprite
// and OnStopUnCheckAnimation. These rely on the m_todayCount that SetMissionItem stored, and the
// flags in StageState tell which animations are due.
constexpr float kEntryPressSeconds = 0.2f;
constexpr float kUnCheckDelaySeconds = 0.5f;
// The race slot whose uncheck animation tells the others' moments.
constexpr int32_t kSignalSlot = 3;
// Looked up by its whole name, so the suffix that an instantiated copy carries belongs to it.
constexpr const char* kScreenName = "UISpecialMissionMain(Clone)";

// An empty slot gives an empty child, so calls can be chained on slots that do not exist.
GameObject Child(const GameObject& slot, const char* name) {
    return slot ? UITools::FindChild(slot, name) : GameObject();
}

// The slot's own sprite, its highlight as the race to run next.
void Highlight(const GameObject& slot, bool on) {
    if (UISprite* sprite = slot ? slot.GetComponent<UISprite>() : nullptr)
        OrvexEngine::ScriptBehaviour(sprite).enabled(on);
}

// Callers guard the flag with their own null test of stage, because arguments are evaluated before
// the test in here can help.
bool SelectedForAnimation(const StageState* stage, bool flag, int32_t missionNo) {
    return stage != nullptr && flag && missionNo == stage->m_selectedSpecialMissionNo;
}

} // namespace

void SpecialMissionItemManager::Start() {
    if (!m_goBg)
        return;
    // The button sends its message to the screen, which is found by name at run time; the screen
    // must therefore exist when Start runs.
    if (UIButtonMessage* message = m_goBg.GetComponent<UIButtonMessage>())
        message->target = GameObject::Find(kScreenName);
}

// Slots count from 0 and races from 1, so race 1 is asked for as index 0. A missing array or an
// index outside it gives an empty object, not an error.
GameObject SpecialMissionItemManager::RaceSlot(int32_t index) const {
    if (m_goRaceList == nullptr || index < 0 || index >= Orvex::ManagedArrayGetLength(m_goRaceList))
        return GameObject();
    return m_goRaceList->begin()[index];
}

GameObject SpecialMissionItemManager::TrophySlot(int32_t index) const {
    if (m_goTrophyList == nullptr || index < 0 || index >= Orvex::ManagedArrayGetLength(m_goTrophyList))
        return GameObject();
    return m_goTrophyList->begin()[index];
}

int32_t SpecialMissionItemManager::RaceSlotCount() const {
    return m_goRaceList != nullptr ? Orvex::ManagedArrayGetLength(m_goRaceList) : 0;
}

// Null for a slot without the child or its handler; both callers skip such a slot.
SPMUnCheckAnimationHandler* SpecialMissionItemManager::UnCheckHandler(int32_t index) const {
    const GameObject unCheck = Child(RaceSlot(index), "prefab_un_check");
    return unCheck ? unCheck.GetComponent<SPMUnCheckAnimationHandler>() : nullptr;
}

// Finds the first race completed fewer times than the one before it. Counts of 2, 2, 1, 1 give
// race 3, since the second race is ahead of the third. Equal counts mean that a round is finished
// or none has begun, and give race 1.
int32_t SpecialMissionItemManager::FindCurrentRaceNo(const brask::protocol::player_mission_progress_info& progressInfo) {
    const auto& races = progressInfo.GetRaceProgressTable();
    auto complete = [&races](int32_t raceNo) {
        // A race that is missing or null counts as completed 0 times. The loop below ends at the
        // first number with no entry after it.
        const auto* race = races.Find(static_cast<int16_t>(raceNo));
        return race != nullptr && *race != nullptr ? (*race)->GetPropTable(prop::race_complete) : 0;
    };
    // Only neighbours are compared: a count that rises again is no boundary.
    for (int32_t n = 1; races.Find(static_cast<int16_t>(n + 1)) != nullptr; ++n) {
        if (complete(n) > complete(n + 1))
            return n + 1;
    }
    return 1;
}

// With current race 3, races 1 and 2 carry the check, race 3 the highlight, and race 4 neither.
void SpecialMissionItemManager::ShowRaceSlot(int32_t index, int32_t raceNo, int32_t currentRace) {
    const GameObject slot = RaceSlot(index);
    Show(Child(slot, "check_blue"), raceNo < currentRace);
    Highlight(slot, raceNo == currentRace);
}

Orvex::ManagedCoroutine SpecialMissionItemManager::SetMissionItem(
    std::shared_ptr<brask::protocol::game_mission_info> missionInfo) {
    if (missionInfo == nullptr)
        co_return;
    // The handle is kept across the waits, to tell afterwards whether this entry still exists.
    const OrvexEngine::ScriptBehaviour self(this);
    m_missionNo = missionInfo->GetPropTable(prop::mission_no);
    const int32_t closeTime = missionInfo->GetPropTable(prop::close_time);
    const int32_t difficulty = missionInfo->GetPropTable(prop::difficulty_no);
    const int32_t bonusMax = missionInfo->GetPropTable(prop::bonus_max_count);
    // Set before the closing time is shown, since RefreshCloseTime asks the same utility for the
    // hours and minutes left.
    Common::Util::SetTimeGap(missionInfo->GetPropTable(prop::server_side_time));

    // These values stand for a player without progress in this mission: the first race is next and
    // no trophy is earned today.
    int32_t currentRace = 1;
    int32_t todayCount = 0;
    const StageState* stage = StageManager::GetState();
    std::shared_ptr<brask::protocol::player_mission_progress_info> progress;
    if (stage != nullptr && stage->m_specialMissionProgressTable != nullptr &&
        stage->m_specialMissionProgressTable->GetProgressTable(static_cast<int16_t>(m_missionNo), progress) &&
        progress != nullptr) {
        currentRace = FindCurrentRaceNo(*progress);
        todayCount = progress->GetPropTable(prop::today_count);
        m_todayCount = todayCount;
    }

    if (m_spDifficultyNo != nullptr)
        m_spDifficultyNo->spriteName = Orvex::ManagedStringFromUTF8(("sm_d_base_" + std::to_string(difficulty)).c_str());
    SetLabel(m_lbDifficultyNo, "D" + std::to_string(difficulty));

    // Stored before the call, because RefreshCloseTime takes the time from the field and not from
    // an argument.
    m_closeTime = closeTime;
    co_yield WaitForCoroutine(self, RefreshCloseTime());
    // The clock's animation is started on this behaviour and not waited for, so the slots below
    // are filled while it runs.
    if (SendClockManager* clock =
            m_spSendClock != nullptr ? OrvexEngine::ScriptBehaviour(m_spSendClock).gameObject().GetComponent<SendClockManager>()
                                     : nullptr)
        self.StartCoroutine(clock->StartSendClockAnimation(m_closeTime).ToManagedObject());

    const int32_t trophySlots = m_goTrophyList != nullptr ? Orvex::ManagedArrayGetLength(m_goTrophyList) : 0;
    // With a maximum of 3 and 1 earned today, slots 0 to 2 are shown and only slot 0 is checked;
    // further slots are hidden.
    for (int32_t i = 0; i < trophySlots; ++i) {
        const GameObject slot = TrophySlot(i);
        Show(slot, i < bonusMax);
        if (i < bonusMax)
            Show(Child(slot, "check_blue"), i < todayCount);
    }

    const auto races = missionInfo->GetRaceTableInfo();
    if (races == nullptr)
        co_return;
    // Copied, so that a table replaced while a thumbnail loads leaves this walk whole.
    std::vector<std::pair<int32_t, int32_t>> raceTracks;
    for (const auto& [raceNo, race] : races->GetMissionRaceTable())
        raceTracks.emplace_back(raceNo, race != nullptr ? race->GetPropTable(prop::track_no) : 0);
    for (const auto& [raceNo, trackNo] : raceTracks) {
        // Each round follows a wait in the round before, during which the entry may have been
        // destroyed.
        if (!self)
            co_return;
        // The object is fetched from the handle in each round, after the test above, and not
        // reached through this.
        auto* item = static_cast<SpecialMissionItemManager*>(self.GetLayout());
        const GameObject slot = item->RaceSlot(raceNo - 1);
        // A race numbered beyond the slots is passed over, and its thumbnail is not loaded.
        if (!slot)
            continue;
        item->ShowRaceSlot(raceNo - 1, raceNo, currentRace);
        stage = StageManager::GetState();
        // With the clearing still to be played, the check goes on each race slot, whatever
        // ShowRaceSlot decided; the uncheck animation needs checks to take away.
        if (SelectedForAnimation(stage, stage != nullptr && stage->needSPMClearAnimation, item->m_missionNo))
            Show(Child(slot, "check_blue"), true);
        // The newest trophy's check is held back until its own animation shows it. With 2 earned
        // today that is slot 1; the guard keeps a count of 0 from asking for slot -1.
        if (SelectedForAnimation(stage, stage != nullptr && stage->needSPMTrophyAnimation, item->m_missionNo) &&
            todayCount >= 1)
            Show(Child(item->TrophySlot(todayCount - 1), "check_blue"), false);
        AssetBundleManager* bundles = AssetBundleManager::GetInstance();
        // Without the manager the slots are still marked, only without their pictures.
        if (bundles == nullptr)
            continue;
        const GameObject thumbnail = Child(slot, "Texture_thumbnail");
        // The callback holds the thumbnail's object and looks the widget up when the picture
        // arrives, as the slot may be gone by then.
        OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>([thumbnail](OrvexEngine::Texture2D texture) {
            UITexture* widget = thumbnail ? thumbnail.GetComponent<UITexture>() : nullptr;
            if (widget == nullptr || !texture)
                return;
            // Switched on only once there is a texture, so a failed load does not reveal an empty
            // picture.
            thumbnail.SetActive(true);
            widget->material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
            if (widget->material)
                widget->material.mainTexture(texture);
        });
        // Track 12 gives "league_stage_12_s".
        const std::string name = "league_stage_" + std::to_string(trackNo) + "_s";
        co_yield WaitForCoroutine(self, bundles->LoadTexture(Orvex::ManagedStringFromUTF8("TrackThumbnail"),
                                                             Orvex::ManagedStringFromUTF8(name.c_str()), loaded));
    }
}

// Has no wait in it: the labels are set within its first step, so SetMissionItem can yield it and
// scripts can start it like the other routines.
Orvex::ManagedCoroutine SpecialMissionItemManager::RefreshCloseTime() {
    int32_t hour = 0;
    int32_t minute = 0;
    Common::Util::GetCurTimeGapHourAndMin(m_closeTime, hour, minute);
    SetLabel(m_lbHoure, std::to_string(hour) + "h");
    SetLabel(m_lbMinuite, std::to_string(minute) + "m");
    ShowWidget(m_lbHoure, true);
    ShowWidget(m_lbMinuite, true);
    ShowWidget(m_spTimerBgNormal, true);
    co_return;
}

// The pressed background shows for 0.2 seconds; the caller can wait for this routine before it
// goes on.
Orvex::ManagedCoroutine SpecialMissionItemManager::ClickedEffect() {
    ShowWidget(m_spBgPressed, true);
    co_yield WaitForSeconds(kEntryPressSeconds);
    ShowWidget(m_spBgPressed, false);
}

Orvex::ManagedCoroutine SpecialMissionItemManager::StartUnCheckAnimation() {
    const OrvexEngine::ScriptBehaviour self(this);
    co_yield WaitForSeconds(kUnCheckDelaySeconds);
    if (!self)
        co_return;
    auto* item = static_cast<SpecialMissionItemManager*>(self.GetLayout());
    // Only this slot's handler, the fourth, is subscribed to, so the shared callbacks run once per
    // animation and not once for each slot.
    if (SPMUnCheckAnimationHandler* signal = item->UnCheckHandler(kSignalSlot)) {
        // The stored delegate marks the subscription as made, so playing the animation again does
        // not add the callbacks twice.
        if (item->m_onChangeSprite == nullptr) {
            item->m_onChangeSprite = MakeDelegate<Game::OnChangeSprite>(item, &SpecialMissionItemManager::OnChangeSprite);
            item->m_onStopUnCheck =
                MakeDelegate<OnStopAnimation>(item, &SpecialMissionItemManager::OnStopUnCheckAnimation);
            signal->add_onChangeSprite(item->m_onChangeSprite);
            signal->add_onStopAnimation(item->m_onStopUnCheck);
        }
    }
    // Played after the subscription, so that no signal is sent before someone listens.
    for (int32_t i = 0; i < item->RaceSlotCount(); ++i)
        if (SPMUnCheckAnimationHandler* handler = item->UnCheckHandler(i))
            handler->Play();
}

// Puts the slots at the start of a new round: no race is checked and the first is highlighted.
void SpecialMissionItemManager::OnChangeSprite() {
    for (int32_t i = 0; i < RaceSlotCount(); ++i) {
        const GameObject slot = RaceSlot(i);
        Show(Child(slot, "check_blue"), false);
        Highlight(slot, i == 0);
    }
}

void SpecialMissionItemManager::OnStopUnCheckAnimation() {
    StageState* stage = StageManager::GetState();
    if (stage == nullptr)
        return;
    // The trophy's check follows the clearing of the races. It uses the count stored by
    // SetMissionItem: 2 earned today plays the check on slot 1.
    if (stage->needSPMTrophyAnimation && m_todayCount >= 1) {
        const GameObject check = Child(TrophySlot(m_todayCount - 1), "check_ani");
        if (check) {
            // Switched on before Play, as an animator on an inactive object does not run.
            check.SetActive(true);
            if (SPMTrophycheckAnimationHandler* handler = check.GetComponent<SPMTrophycheckAnimationHandler>())
                handler->Play();
        }
    }
    // Cleared even when no check could be played, so the trophy animation is not asked for again
    // at the next stop.
    stage->needSPMTrophyAnimation = false;
}

// Serialized fields come from the prefab, while the plain ones are set by the code above. The
// routines and the two callbacks are registered by name.
ORVEX_SCRIPT_CLASS(SpecialMissionItemManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "SpecialMissionItemManager")
        ORVEX_SERIALIZED_FIELD(m_spBgPressed)
        ORVEX_SERIALIZED_FIELD(m_goBg)
        ORVEX_SERIALIZED_FIELD(m_spDifficultyNo)
        ORVEX_SERIALIZED_FIELD(m_lbDifficultyNo)
        ORVEX_SERIALIZED_FIELD(m_goRaceList)
        ORVEX_SERIALIZED_FIELD(m_goTrophyList)
        ORVEX_SERIALIZED_FIELD(m_lbHoure)
        ORVEX_SERIALIZED_FIELD(m_lbMinuite)
        ORVEX_SERIALIZED_FIELD(m_spSendClock)
        ORVEX_SERIALIZED_FIELD(m_spTimerBgNormal)
        ORVEX_FIELD(m_closeTime)
        ORVEX_FIELD(m_missionNo)
        ORVEX_FIELD(m_todayCount)
        ORVEX_FIELD(m_onChangeSprite)
        ORVEX_FIELD(m_onStopUnCheck)
        ORVEX_METHOD(RefreshCloseTime)
        ORVEX_METHOD(ClickedEffect)
        ORVEX_METHOD(StartUnCheckAnimation)
        ORVEX_METHOD(OnChangeSprite)
        ORVEX_METHOD(OnStopUnCheckAnimation);
}

} // namespace Game
