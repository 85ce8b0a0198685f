/*
 * Shows how a cup race changed the player's place, using two rows of the rank table: the player's
 * and a neighbour's. Both entry points, for the normal and the expert cup, meet in ShowTable,
 * which fills the rows for a changed or an unchanged rank. The player's time then flashes from the
 * last to the recent one through a chain of callbacks. After it the rows slide if the rank
 * changed, or the missing time is shown if it did not. The condition, both times and the flashing
 * row are kept in members, because the later steps take no arguments.
 */
#include "Assets/race_ui/results/CupRankChange.h"

#include "Assets/data/CupManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/cup/player_cup_class_rank_info.h"
#include "Assets/protocol/cup/player_cup_class_rank_table_info.h"
#include "Assets/protocol/cup/player_expert_cup_class_rank_info.h"
#include "Assets/protocol/cup/player_expert_cup_class_rank_table_info.h"
#include "Assets/race_ui/results/RankRows.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/TweenPosition.h"

#include <cstdlib>
#include <string>

namespace Game {
namespace {

using namespace ResultWidgets;
using namespace RankRows;

// The player's row (rank 0 when the table lacks it) and the row of the given offset from it.
template <typename Table>
std::pair<Row, Row> PlayerAndNeighbour(const Table& table, int32_t offset) {
    // Two passes are needed, since the neighbour's rank is known only once the player is found,
    // and the neighbour may stand earlier in the table. For a player ranked 4, offset -1 finds
    // rank 3 and offset 1 finds rank 5.
    Row player, neighbour;
    for (const auto& [rank, record] : table.GetRankTable())
        if (record != nullptr && IsPlayer(*record))
            player = RankRows::Of(rank, *record);
    for (const auto& [rank, record] : table.GetRankTable())
        if (record != nullptr && player.rank != 0 && rank == player.rank + offset)
            neighbour = RankRows::Of(rank, *record);
    return {player, neighbour};
}

void SetTween(const OrvexEngine::GameObject& row, bool enabled) {
    // An empty row object or one without a tween is skipped. The slide is set up only when
    // enabling, before the tween starts to run.
    if (TweenPosition* tween = row ? row.GetComponent<TweenPosition>() : nullptr) {
        if (enabled)
            RankRows::SlideEvenly(*tween);
        OrvexEngine::ScriptBehaviour(tween).enabled(enabled);
    }
}

} // namespace

void CupRankChange::Start() {
    Show(spriteButtonRetry, false);
    Show(spriteButtonOk, false);
    m_onBackKey = ResultFlow::RegisterBackKey(this);
}

void CupRankChange::ShowResult(const brask::protocol::player_cup_class_rank_table_info* rankTable,
                               int32_t change_rank_condition, int32_t recentRaceTime, int32_t lastRaceTime) {
    CupManager* cups = CupManager::get_instance();
    // Falls back to class 0 when there is no cup manager.
    SetLabel(labelClass, CupManagerState::GetClassString(cups != nullptr ? cups->State().mSelectClassNo : 0));
    ShowTable(rankTable, change_rank_condition, recentRaceTime, lastRaceTime);
}

void CupRankChange::ShowExpertResult(const brask::protocol::player_expert_cup_class_rank_table_info* rankTable,
                                     int32_t change_rank_condition, int32_t recentRaceTime, int32_t lastRaceTime) {
    // The expert cup gives no class to name, so the label is hidden instead of filled.
    ShowWidget(labelClass, false);
    ShowTable(rankTable, change_rank_condition, recentRaceTime, lastRaceTime);
}

template <typename Table>
void CupRankChange::ShowTable(const Table* rankTable, int32_t change_rank_condition, int32_t recentRaceTime,
                         int32_t lastRaceTime) {
    m_changeCondition = change_rank_condition;
    m_recentRaceTime = recentRaceTime;
    m_lastRaceTime = lastRaceTime;
    // Both rows are switched on again, as the branches below hide the one that has no rival to
    // show.
    ResultWidgets::Show(goRankAbove, true);
    ResultWidgets::Show(goRankUnder, true);
    if (rankTable != nullptr) {
        // Conditions 0 to 2 mean the rank stayed, 3 and up that it changed. OnTeenColorFinished
        // tests the same limit, so the two must change together.
        if (change_rank_condition < 3)
            RaceRankNotChanged(*rankTable, recentRaceTime);
        else
            RaceRankChanged(*rankTable, lastRaceTime);
    }
    // Set even without a table, so the back key isn't left shut.
    enableClick = true;
}

template <typename Table>
void CupRankChange::RaceRankNotChanged(const Table& rankTable, int32_t recentRaceTime) {
    // Looks one rank up, at the rival still ahead. The pair is a modifiable copy, because the
    // player's time is replaced by this race's time before the gap is taken.
    auto [player, rival] = PlayerAndNeighbour(rankTable, -1);
    player.time = recentRaceTime;
    const bool first = player.rank == 1;
    // A player in first place has nobody above, so that row goes on top and the lower one is for
    // the rival, which is hidden below if none was found.
    const OrvexEngine::GameObject playerRow = first ? goRankAbove : goRankUnder;
    const OrvexEngine::GameObject otherRow = first ? goRankUnder : goRankAbove;
    // The gap is between this race and the rival's time: 84000 against 83456 gives 544 ms. The
    // text is set now but stays hidden until the flash is over.
    SetLabel(labelNotEnough,
             first ? std::string()
                   : ResultFlow::LocalizeWithText("RUI_CUP_NOT_ENOUGH",
                                                  Common::Util::RaceTimeToString(std::abs(player.time - rival.time))));
    ShowWidget(labelNotEnough, false);
    EnableRowTweens(false);
    const OrvexEngine::ScriptBehaviour self(this);
    Fill(self, playerRow, player);
    ShowChild(playerRow, "Sprite_selected", true);
    ShowChild(playerRow, "Label_diff", false);
    ShowChild(playerRow, "Sprite_arrow", false);
    // Time 0 marks a row that was not found, as a default Row is left in that case.
    if (rival.time != 0) {
        Fill(self, otherRow, rival);
        ShowChild(otherRow, "Label_diff", false);
        ShowChild(otherRow, "Sprite_arrow", false);
    } else {
        ResultWidgets::Show(otherRow, false);
    }
    // Must be set before the animation starts, which writes the last time over the one just filled
    // in.
    m_goTimeAnimationTarget = playerRow;
    StartDisappearTimeAnimation();
}

template <typename Table>
void CupRankChange::RaceRankChanged(const Table& rankTable, int32_t lastRaceTime) {
    const int32_t count = CountTimed(rankTable.GetRankTable());
    // Looks one rank down, at the rival the player has just passed.
    const auto [player, rival] = PlayerAndNeighbour(rankTable, 1);
    const OrvexEngine::ScriptBehaviour self(this);
    Fill(self, goRankUnder, player);
    ShowChild(goRankUnder, "Sprite_bg", true);
    // Without an earlier time there is no old rank to count from, so the number of timed rows
    // stands in: 5 timed rows and new rank 3 give 2 places up. With a last rank of 7 and new rank
    // 4 it is 3.
    const int32_t from = Common::Util::IsEmptyRaceTime(lastRaceTime) ? count : player.lastRank;
    SetMovement(goRankUnder, std::to_string(std::abs(from - player.rank)), "comm_rank_up");
    if (rival.time == 0) {
        ResultWidgets::Show(goRankAbove, false);
        // No row was passed: nothing trades places, so OK shows at once.
        ResultWidgets::Show(spriteButtonOk, true);
        return;
    }
    Fill(self, goRankAbove, rival);
    // The rival fell, so its new rank is the larger number: from 4 to 5 shows 1.
    SetMovement(goRankAbove, std::to_string(rival.rank - rival.lastRank), "comm_rank_down");
    ShowWidget(labelNotEnough, false);
    EnableRowTweens(false);
    m_goTimeAnimationTarget = goRankUnder;
    StartDisappearTimeAnimation();
}

void CupRankChange::EnableRowTweens(bool enabled) {
    SetTween(goRankAbove, enabled);
    SetTween(goRankUnder, enabled);
    // Both rows slide alike: the player's row's arrival ends the slide, once.
    if (TweenPosition* tween = enabled && goRankUnder ? goRankUnder.GetComponent<TweenPosition>() : nullptr)
        EventDelegate::Add(tween->onFinished, OrvexEngine::ScriptBehaviour(this), "OnTweenPosFinished", true);
}

void CupRankChange::StartDisappearTimeAnimation() {
    SetText(m_goTimeAnimationTarget, "Label_time", Common::Util::RaceTimeToString(m_lastRaceTime));
    // The next step is passed by name, so the string must match the method as registered at the
    // end of the file.
    FlashTime(OrvexEngine::ScriptBehaviour(this), m_goTimeAnimationTarget, kGold, kWhite, 0.5f,
              "StartAppearTimeAnimation");
}

void CupRankChange::StartAppearTimeAnimation() {
    SetText(m_goTimeAnimationTarget, "Label_time", Common::Util::RaceTimeToString(m_recentRaceTime));
    // Runs the colours the other way, white to gold, now with the recent time in the label.
    FlashTime(OrvexEngine::ScriptBehaviour(this), m_goTimeAnimationTarget, kWhite, kGold, 0.0f,
              "OnTeenColorFinished");
}

void CupRankChange::OnTeenColorFinished() {
    const bool changed = m_changeCondition >= 3;
    // Starts the slide for a changed rank; otherwise the tweens stay off and the label with the
    // missing time appears.
    EnableRowTweens(changed);
    if (!changed)
        ShowWidget(labelNotEnough, true);
    ResultWidgets::Show(spriteButtonOk, true);
}

void CupRankChange::OnTweenPosFinished() {
    // The slide is over, so the place counts set by RaceRankChanged and their arrows are switched
    // on for both rows.
    for (const OrvexEngine::GameObject& row : {goRankUnder, goRankAbove}) {
        ShowChild(row, "Label_diff", true);
        ShowChild(row, "Sprite_arrow", true);
    }
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::RECORD_UP);
    if (aniRankChangeEnd != nullptr)
        aniRankChangeEnd->Play();
    ResultWidgets::Show(spriteButtonOk, true);
}

void CupRankChange::OnNextButtonClicked() {
    ResultFlow::Gated<&CupRankChange::NextButtonEffect>(*this, enableClick);
}

void CupRankChange::OnRetryButtonClicked() {
    ResultFlow::Gated<&CupRankChange::RetryButtonEffect>(*this, enableClick);
}

void CupRankChange::OnBackKey() {
    ResultFlow::BackKey<&CupRankChange::CloseResultUI>(*this, enableClick);
}

Orvex::ManagedCoroutine CupRankChange::NextButtonEffect() {
    return ResultFlow::PressThen<&CupRankChange::NextButtonAction>(this, spriteButtonOkPressed);
}

Orvex::ManagedCoroutine CupRankChange::RetryButtonEffect() {
    // RetryRace runs in place of CloseResultUI, so the two buttons differ only in what follows the
    // press.
    return ResultFlow::PressThen<&ResultFlow::RetryRace<CupRankChange>>(this, spriteButtonRetryPressed);
}

void CupRankChange::NextButtonAction() {
    CloseResultUI();
}

void CupRankChange::CloseResultUI() {
    ResultFlow::CloseResultUI(m_onBackKey);
}

// Methods are registered by name here because the flash, tween and back key reach them from
// outside; a renamed callback needs its string changed too.
ORVEX_SCRIPT_CLASS(CupRankChange) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "CupRankChange")
        ORVEX_SERIALIZED_FIELD(labelClass)
        ORVEX_SERIALIZED_FIELD(labelNotEnough)
        ORVEX_SERIALIZED_FIELD(goRankAbove)
        ORVEX_SERIALIZED_FIELD(goRankUnder)
        ORVEX_SERIALIZED_FIELD(aniRankChangeEnd)
        ORVEX_SERIALIZED_FIELD(spriteButtonOk)
        ORVEX_SERIALIZED_FIELD(spriteButtonRetry)
        ORVEX_SERIALIZED_FIELD(spriteButtonOkPressed)
        ORVEX_SERIALIZED_FIELD(spriteButtonRetryPressed)
        ORVEX_FIELD(m_changeCondition)
        ORVEX_FIELD(m_goTimeAnimationTarget)
        ORVEX_FIELD(m_recentRaceTime)
        ORVEX_FIELD(m_lastRaceTime)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_METHOD(StartDisappearTimeAnimation)
        ORVEX_METHOD(StartAppearTimeAnimation)
        ORVEX_METHOD(OnTeenColorFinished)
        ORVEX_METHOD(OnTweenPosFinished)
        ORVEX_METHOD(OnNextButtonClicked)
        ORVEX_METHOD(OnRetryButtonClicked)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(NextButtonEffect)
        ORVEX_METHOD(RetryButtonEffect)
        ORVEX_METHOD(NextButtonAction)
        ORVEX_METHOD(CloseResultUI);
}

} // namespace Game
