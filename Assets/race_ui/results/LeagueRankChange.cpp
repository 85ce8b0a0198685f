/*
 * Shows the standings in two phases: ShowResult first fills each row at its new rank, then swaps
 * the row table back to the order before the race so that the climb can play forward. The player's
 * two ranks steer everything after that: equal ranks show the movements at once, different ones
 * start StartChangeAnimation, which ends in OnTweenPosEnded. Construct has to run first, because
 * ShowResult writes straight into the row table by rank. Next and the back key both finish in
 * CloseResultUI.
 */
#include "Assets/race_ui/results/LeagueRankChange.h"

#include "Assets/data/LeagueManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/protocol/league/player_league_rank_info.h"
#include "Assets/protocol/league/player_league_rank_table_info.h"
#include "Assets/race_ui/results/LeagueRankChangeScreen.h"
#include "Assets/race_ui/results/RankRows.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/UISoundEffectPlayer.h"

#include <cstdlib>
#include <string>

namespace Game {
namespace {

using namespace ResultWidgets;
using namespace RankRows;
using prop = brask::prop;

// The player's points in the standings held before this race; 0 when unranked.
int32_t HeldPoints() {
    // ShowResult only tests this for zero, so a missing state, a missing table and a player
    // without points all count as unranked. It has to run while the manager still holds the old
    // standings.
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr || league->m_league_rank_table == nullptr)
        return 0;
    for (const auto& [rank, record] : league->m_league_rank_table->GetLeagueRankTable())
        if (record != nullptr && IsPlayer(*record))
            return record->GetPropTable(prop::league_rank_point);
    return 0;
}

} // namespace

void LeagueRankChange::Construct() {
    m_RowTable = NewRowTable();
    m_row_Y_Value = NewSlotHeights();
}

void LeagueRankChange::ShowResult(const brask::protocol::player_league_rank_table_info* rankTable) {
    const OrvexEngine::ScriptBehaviour self(this);
    if (const LeagueState* league = LeagueManager::GetState())
        SetLabel(labelSubTitle, league->get_classNoStringLocal());
    // Equal ranks mean no climb, so a table without the player, or no table at all, goes straight
    // to showing the movements.
    m_playerCurrentRank = m_playerLastRank = 0;
    if (rankTable != nullptr) {
        // Counts every entry with points, including ranks past the six rows, since the total
        // stands in below as the previous rank of a player who had none.
        int32_t count = 0;
        for (const auto& entry : rankTable->GetLeagueRankTable())
            count += entry.second != nullptr && entry.second->GetPropTable(prop::league_rank_point) != 0 ? 1 : 0;
        const int32_t oldPoint = HeldPoints();
        for (const auto& [rank, record] : rankTable->GetLeagueRankTable()) {
            // A rank past the six rows has no row to show it in.
            if (record == nullptr || !IsSlot(rank))
                continue;
            const OrvexEngine::Transform found = self.transform().Find(OrvexEngine::String("rank" + std::to_string(rank)));
            const OrvexEngine::GameObject row = found ? found.gameObject() : OrvexEngine::GameObject();
            // Stored under the new rank for now; the swaps after the loop restore the old order.
            m_RowTable->begin()[rank] = row;
            const int32_t point = record->GetPropTable(prop::league_rank_point);
            const bool isMe = IsPlayer(*record);
            Row entry = RankRows::Of(rank, *record);
            Fill(self, row, entry);
            SetText(row, "Label_rank", point != 0 ? std::to_string(rank) : "-");
            SetText(row, "Label_point", std::to_string(point));
            // A player without earlier points starts from the bottom of the ranked entries: with
            // four of them and a new rank of 2, prevRank is 4 and the row shows 2 places up.
            const int32_t prevRank = isMe && oldPoint == 0 ? count : record->GetPropTable(prop::last_league_rank);
            const int32_t diff = prevRank - rank;
            // A positive difference is a rise: from 5 to 3 gives 2 with the up arrow, from 3 to 5
            // gives -2, shown as 2 with the down arrow.
            if (point == 0 || diff == 0)
                SetMovement(row, "", "");
            else
                SetMovement(row, std::to_string(std::abs(diff)), diff >= 1 ? "comm_rank_up" : "comm_rank_down");
            if (isMe) {
                // A previous rank past the six rows has no slot to climb from: the row stays where it is.
                m_playerLastRank = IsSlot(prevRank) ? prevRank : rank;
                m_playerCurrentRank = rank;
                // The slot directly above the starting one: 4 when the player starts at 5, and 0
                // when starting at 1.
                m_rivalRowNum = m_playerLastRank - 1;
                ShowChild(row, "Sprite_selected", true);
            }
            Show(row, true);
        }
    }
    if (m_playerCurrentRank == m_playerLastRank) {
        ShowMovements(self, false);
    } else {
        // Counting down keeps the overtaken rows in order. With a climb from 4 to 2 and rows A, P,
        // B, C, swapping 2 with 4 gives A, C, B, P, then 2 with 3 gives A, B, C, P. After a drop
        // no swap is made and the rows keep their new places.
        for (int32_t slot = m_playerLastRank; slot > m_playerCurrentRank; --slot)
            SwapRows(m_RowTable, m_playerCurrentRank, slot);
        StartChangeAnimation();
    }
    // Set without waiting for the climb, so Next can be pressed while the row is still moving.
    m_clickEnable = true;
}

void LeagueRankChange::StartChangeAnimation() {
    // The string is this method's own registered name, so a rename has to change both. A true
    // result means that no step is left.
    if (ClimbStep<&LeagueRankChange::PlaySound>(*this, m_playerLastRank, m_playerCurrentRank, "StartChangeAnimation"))
        OnTweenPosEnded();
}

Orvex::ManagedCoroutine LeagueRankChange::PlaySound(float time) {
    co_yield WaitForSeconds(time);
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::RECORD_UP);
}

void LeagueRankChange::OnTweenPosEnded() {
    ShowMovements(OrvexEngine::ScriptBehaviour(this), true);
}

void LeagueRankChange::OnNextButtonClicked() {
    Gated<&LeagueRankChange::NextButtonEffect>();
}

void LeagueRankChange::OnBackKey() {
    BackKey<&LeagueRankChange::CloseResultUI>();
}

Orvex::ManagedCoroutine LeagueRankChange::NextButtonEffect() {
    return PressThen<&LeagueRankChange::NextButtonAction>(spriteNextButtonPressed);
}

void LeagueRankChange::NextButtonAction() {
    CloseResultUI();
}

// Both exits end here, so the back key handler is removed whichever way the player leaves.
void LeagueRankChange::CloseResultUI() {
    ResultFlow::CloseResultUI(nullptr);
    RemoveBackKey();
}

ORVEX_SCRIPT_CLASS(LeagueRankChange) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "LeagueRankChange")
        ORVEX_SERIALIZED_FIELD(labelSubTitle)
        ORVEX_SERIALIZED_FIELD(spriteNextButtonPressed)
        ORVEX_SERIALIZED_FIELD(aniRankChangeEnd)
        ORVEX_FIELD(m_RowTable)
        ORVEX_FIELD(m_playerCurrentRank)
        ORVEX_FIELD(m_playerLastRank)
        ORVEX_FIELD(m_rivalRowNum)
        ORVEX_FIELD(m_row_Y_Value)
        .Constructor<&Self::Construct>()
        ORVEX_METHOD(StartChangeAnimation)
        ORVEX_METHOD(PlaySound)
        ORVEX_METHOD(OnTweenPosEnded)
        ORVEX_METHOD(OnNextButtonClicked)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(NextButtonEffect)
        ORVEX_METHOD(NextButtonAction)
        ORVEX_METHOD(CloseResultUI);
}

} // namespace Game
