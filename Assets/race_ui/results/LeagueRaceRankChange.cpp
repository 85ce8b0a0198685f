/*
 * Shows the league race ranking as it stood before the race and then plays the change. ShowResult
 * fills the rows through FillRows, which also sets the player's old and new rank for the later
 * steps. The player's time flashes from old to new, and OnTeenColorFinished then either shows the
 * gap to the rank above or starts the climb. The steps call each other by method name, so they
 * depend on the registration at the end. Code 4 makes Next lead on to the league standings; other
 * codes close the results.
 */
#include "Assets/race_ui/results/LeagueRaceRankChange.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/league/player_league_race_rank_info.h"
#include "Assets/protocol/league/player_league_race_rank_table_info.h"
#include "Assets/protocol/league/player_league_rank_table_info.h"
#include "Assets/race_ui/results/LeagueRankChange.h"
#include "Assets/race_ui/results/RankRows.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdlib>
#include <string>

namespace Game {
namespace {

using namespace ResultWidgets;
using namespace RankRows;

} // namespace

// The three tables are made once per object, before ShowResult uses them. m_raceTimeArray has one
// entry per row and is indexed by rank minus 1.
void LeagueRaceRankChange::Construct() {
    m_raceTimeArray =
        static_cast<ArrayOf<int32_t>*>(Orvex::ManagedHeap::NewArray(ManagedClassFor<int32_t>(), kSlots));
    m_RowTable = NewRowTable();
    m_row_Y_Value = NewSlotHeights();
}

void LeagueRaceRankChange::Start() {
    m_onBackKey = ResultFlow::RegisterBackKey(this);
}

// The handle holds the copied standings, which are kept from ShowResult until Next may need them.
void LeagueRaceRankChange::OnDestroy() {
    m_rankTable.Release();
}

void LeagueRaceRankChange::ShowResult(const brask::protocol::player_league_race_rank_table_info* raceRankTable,
                                      const brask::protocol::player_league_rank_table_info* rankTable,
                                      int32_t change_rank_condition, int32_t recentRaceTime, int32_t lastRaceTime) {
    m_ChangeRankCondition = change_rank_condition;
    // Only the standings are copied, since NextButtonAction reads them much later. The race
    // ranking is used up within this call, so a bare pointer is enough for it.
    m_rankTable.Get().rankTable = CopyOf(rankTable);
    m_playerCurRaceTime = recentRaceTime;
    m_playerLastRaceTime = lastRaceTime;
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    // Below code 2 the answer's ranking is not this race's: the one from the race's start is.
    const brask::protocol::player_league_race_rank_table_info* table =
        change_rank_condition >= 2 ? raceRankTable : race != nullptr ? race->leagueRaceRankTable.get() : nullptr;
    // From code 3 on the rows start at their previous ranks and move; below that they are placed
    // by the table's own ranks.
    const bool moved = change_rank_condition >= 3;
    if (race != nullptr)
        SetLabel(labelSubTitle, GarageDataManager::GetTrackName(race->trackNo, race->isReverseTrack ? 2 : 1,
                                                                race->weather, race->obstacles));
    FindRows(OrvexEngine::ScriptBehaviour(this), m_RowTable);
    // Cleared before the rows are filled, because FillRows sets it only when it meets the player's
    // record.
    m_playerLastRaceRank = 0;
    clickEnable = true;
    const int32_t playerSlot = table != nullptr ? FillRows(*table, moved, recentRaceTime, lastRaceTime) : 0;
    if (playerSlot == 0) {
        // Without the player's row on the page there is nothing to climb: the page stays as it is.
        Show(spriteButtonRetry, true);
        return;
    }
    // A first time in the table: the player's row starts from the last ranked slot.
    if (Common::Util::IsEmptyRaceTime(lastRaceTime))
        SwapRows(m_RowTable, playerSlot, m_playerLastRaceRank);
    // Code 1 plays no flash, so the time FillRows wrote in the player's row stays as it is.
    if (change_rank_condition != 1)
        StartDisappearTimeAnimation();
}

// Puts each record in a row and returns the player's row, or 0 if the player cannot be shown. The
// key is the rank in the table. When ranks moved, the row is the one of the previous rank, so the
// page first shows the old order.
int32_t LeagueRaceRankChange::FillRows(const brask::protocol::player_league_race_rank_table_info& table, bool moved,
                                       int32_t recentRaceTime, int32_t lastRaceTime) {
    const OrvexEngine::ScriptBehaviour self(this);
    const int32_t count = CountTimed(table.GetLeagueRaceRankTable());
    int32_t playerSlot = 0;
    for (const auto& [key, record] : table.GetLeagueRaceRankTable()) {
        const int32_t slot = moved && record != nullptr ? record->GetPropTable(brask::prop::last_race_rank) : key;
        // A rank or a previous rank past the six rows has no row to show it in.
        if (record == nullptr || !IsSlot(key) || !IsSlot(slot))
            continue;
        const Row entry = RankRows::Of(key, *record);
        const bool timed = !Common::Util::IsEmptyRaceTime(entry.time);
        const bool player = IsPlayer(*record);
        const OrvexEngine::GameObject row = RowAt(slot);
        // Stored by the table's rank and not by the row, with 0 for an entry without a time.
        m_raceTimeArray->begin()[key - 1] = timed ? entry.time : 0;
        Fill(self, row, entry);
        // Replaces the table's time that Fill has just written with the time of this race.
        if (player && !moved)
            SetText(row, "Label_time", Common::Util::RaceTimeToString(recentRaceTime));
        // Positive means a climb: from rank 4 to rank 2 gives 2 and the up sprite, while a
        // neighbour pushed from 2 to 3 gives -1, shown as 1 with the down sprite.
        const int32_t diff = slot - key;
        if (moved && diff != 0) {
            SetMovement(row, std::to_string(std::abs(diff)), diff >= 1 ? "comm_rank_up" : "comm_rank_down");
            ShowWidget(labelNotEnough, false);
        } else {
            SetMovement(row, "", "");
            // The gap is measured to the rank just above, whose time must already be stored, so
            // the records have to come in ascending rank. For rank 3 with 62000 against 61250 at
            // index 1 the gap is 750. Rank 1 has nobody above and would index before the array.
            // The label is only prepared here and stays hidden until TurnOnLabelNotEnough.
            if (player && key != 1) {
                m_notEnoughValue = recentRaceTime - m_raceTimeArray->begin()[key - 2];
                SetLabel(labelNotEnough,
                         ResultFlow::LocalizeWithText("RUI_LEAGUE_NOT_ENOUGH",
                                                      Common::Util::RaceTimeToString(std::abs(m_notEnoughValue))));
                ShowWidget(labelNotEnough, false);
            }
        }
        // Has to follow the movement step above, since it clears what that step may have set: an
        // entry without a time shows a dash and no movement.
        if (moved && !timed) {
            SetText(row, "Label_rank", "-");
            SetMovement(row, "", "");
        }
        if (player) {
            // A player without an earlier time has no old rank to start from, so the climb begins
            // at the number of timed entries. With 5 timed entries and new rank 2, the row starts
            // at 5. If that number is beyond the rows, both the old rank and the result become 0.
            const int32_t start = Common::Util::IsEmptyRaceTime(lastRaceTime) ? count : slot;
            m_playerCurRaceRank = key;
            m_playerLastRaceRank = IsSlot(start) ? start : 0;
            m_rivalRowNum = m_playerLastRaceRank - 1;
            playerSlot = IsSlot(start) ? slot : 0;
            ShowChild(row, "Sprite_selected", true);
        }
        Show(row, true);
    }
    return playerSlot;
}

// First half of the flash, on the old time. The method named at the end puts in the new time and
// runs the colours the other way round.
void LeagueRaceRankChange::StartDisappearTimeAnimation() {
    SetText(PlayerRow(), "Label_time", Common::Util::RaceTimeToString(m_playerLastRaceTime));
    FlashTime(OrvexEngine::ScriptBehaviour(this), PlayerRow(), kGold, kWhite, 0.5f, "StartAppearTimeAnimation");
}

void LeagueRaceRankChange::StartAppearTimeAnimation() {
    SetText(PlayerRow(), "Label_time", Common::Util::RaceTimeToString(m_playerCurRaceTime));
    FlashTime(OrvexEngine::ScriptBehaviour(this), PlayerRow(), kWhite, kGold, 0.0f, "OnTeenColorFinished");
}

void LeagueRaceRankChange::OnTeenColorFinished() {
    if (m_ChangeRankCondition < 3)
        TurnOnLabelNotEnough();
    else
        StartChangePosAnimation();
}

// A gap of 0 leaves both the label and Retry hidden.
void LeagueRaceRankChange::TurnOnLabelNotEnough() {
    ShowWidget(labelNotEnough, m_notEnoughValue != 0);
    Show(spriteButtonRetry, m_notEnoughValue != 0);
}

// Passes its own name to ClimbStep, so it is entered again after a step, and the movements are
// shown only once ClimbStep reports that the climb is over.
void LeagueRaceRankChange::StartChangePosAnimation() {
    if (ClimbStep<&LeagueRaceRankChange::PlaySound>(*this, m_playerLastRaceRank, m_playerCurRaceRank,
                                                    "StartChangePosAnimation"))
        OnTweenPosEnded();
}

// Started by ClimbStep as its sound, which waits for the given time so that it can fall later than
// the start of the step.
Orvex::ManagedCoroutine LeagueRaceRankChange::PlaySound(float time) {
    co_yield WaitForSeconds(time);
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::RECORD_UP);
}

void LeagueRaceRankChange::OnTweenPosEnded() {
    ShowMovements(OrvexEngine::ScriptBehaviour(this), true);
}

void LeagueRaceRankChange::OnNextButtonClicked() {
    ResultFlow::Gated<&LeagueRaceRankChange::NextButtonEffect>(*this, clickEnable);
}

// Retry shares clickEnable with Next and the back key, so the three are gated by one flag.
void LeagueRaceRankChange::OnRetryButtonClicked() {
    ResultFlow::Gated<&LeagueRaceRankChange::RetryButtonEffect>(*this, clickEnable);
}

void LeagueRaceRankChange::OnBackKey() {
    ResultFlow::BackKey<&LeagueRaceRankChange::NextButtonAction>(*this, clickEnable);
}

Orvex::ManagedCoroutine LeagueRaceRankChange::NextButtonEffect() {
    return ResultFlow::PressThen<&LeagueRaceRankChange::NextButtonAction>(this, spriteNextButtonPressed);
}

Orvex::ManagedCoroutine LeagueRaceRankChange::RetryButtonEffect() {
    return ResultFlow::PressThen<&ResultFlow::RetryRace<LeagueRaceRankChange>>(this, spriteButtonRetryPressed);
}

// Only code 4 opens the standings, from the copy made in ShowResult. With other codes the page is
// switched off first and the results are closed.
void LeagueRaceRankChange::NextButtonAction() {
    if (m_ChangeRankCondition != 4) {
        OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(false);
        CloseResultUI();
        return;
    }
    const OrvexEngine::GameObject next =
        ResultFlow::OpenNextScreen(OrvexEngine::ScriptBehaviour(this), "LeagueRankChange(Clone)");
    if (LeagueRankChange* standings = next ? next.GetComponent<LeagueRankChange>() : nullptr)
        standings->ShowResult(m_rankTable.Get().rankTable.get());
}

void LeagueRaceRankChange::CloseResultUI() {
    ResultFlow::CloseResultUI(m_onBackKey);
}

// StartAppearTimeAnimation, OnTeenColorFinished and StartChangePosAnimation are also passed as
// strings above, so renaming one means changing its string as well. Construct is registered as the
// constructor, which is how the row tables come to exist.
ORVEX_SCRIPT_CLASS(LeagueRaceRankChange) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "LeagueRaceRankChange")
        ORVEX_SERIALIZED_FIELD(labelNotEnough)
        ORVEX_SERIALIZED_FIELD(labelSubTitle)
        ORVEX_SERIALIZED_FIELD(spriteNextButtonPressed)
        ORVEX_SERIALIZED_FIELD(spriteButtonRetry)
        ORVEX_SERIALIZED_FIELD(spriteButtonRetryPressed)
        ORVEX_SERIALIZED_FIELD(aniRankChangeEnd)
        ORVEX_FIELD(m_rankTable)
        ORVEX_FIELD(m_ChangeRankCondition)
        ORVEX_FIELD(m_raceTimeArray)
        ORVEX_FIELD(m_RowTable)
        ORVEX_FIELD(m_playerCurRaceRank)
        ORVEX_FIELD(m_playerLastRaceRank)
        ORVEX_FIELD(m_playerLastRaceTime)
        ORVEX_FIELD(m_playerCurRaceTime)
        ORVEX_FIELD(m_rivalRowNum)
        ORVEX_FIELD(m_notEnoughValue)
        ORVEX_FIELD(m_row_Y_Value)
        ORVEX_FIELD(clickEnable)
        ORVEX_FIELD(m_onBackKey)
        .Constructor<&Self::Construct>()
        ORVEX_METHOD(StartDisappearTimeAnimation)
        ORVEX_METHOD(StartAppearTimeAnimation)
        ORVEX_METHOD(OnTeenColorFinished)
        ORVEX_METHOD(TurnOnLabelNotEnough)
        ORVEX_METHOD(StartChangePosAnimation)
        ORVEX_METHOD(PlaySound)
        ORVEX_METHOD(OnTweenPosEnded)
        ORVEX_METHOD(OnNextButtonClicked)
        ORVEX_METHOD(OnRetryButtonClicked)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(NextButtonEffect)
        ORVEX_METHOD(RetryButtonEffect)
        ORVEX_METHOD(NextButtonAction)
        ORVEX_METHOD(CloseResultUI);
}

} // namespace Game
