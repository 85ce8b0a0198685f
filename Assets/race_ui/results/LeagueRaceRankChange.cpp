#include "Assets/race_ui/results/LeagueRaceRankChange.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/league/player_league_race_rank_info.h"
#include "Assets/protocol/league/player_league_race_rank_table_info.h"
#include "Assets/protocol/league/player_league_rank_table_info.h"
#include "Assets/race_ui/results/RankRows.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/TweenPosition.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdlib>
#include <string>

namespace Game {
namespace {

using namespace ResultWidgets;
using namespace RankRows;

constexpr int32_t kSlotY[LeagueRaceRankChange::kRows + 1] = {0, 160, 80, 0, -80, -160, -240};
constexpr float kSlideSeconds = 0.2f;
constexpr float kFirstSlideDelay = 1.0f;
constexpr float kNextSlideDelay = 0.15f;

bool IsSlot(int32_t slot) {
    return slot >= 1 && slot <= LeagueRaceRankChange::kRows;
}

template <typename T>
ArrayOf<T>* NewArray(int32_t length) {
    return static_cast<ArrayOf<T>*>(Orvex::ManagedHeap::NewArray(ManagedClassFor<T>(), length));
}

// The row's tween set to slide it from one slot's height to another's after the delay.
TweenPosition* Slide(const OrvexEngine::GameObject& row, float fromY, float toY, float delay) {
    TweenPosition* tween = row ? row.GetComponent<TweenPosition>() : nullptr;
    if (tween == nullptr)
        return nullptr;
    tween->from = {0.0f, fromY, 0.0f};
    tween->to = {0.0f, toY, 0.0f};
    tween->duration = kSlideSeconds;
    tween->delay = delay;
    tween->ResetToBeginning();
    return tween;
}

} // namespace

void LeagueRaceRankChange::Construct() {
    m_raceTimeArray = NewArray<int32_t>(kRows);
    m_RowTable = NewArray<OrvexEngine::GameObject>(kRows + 1);
    m_row_Y_Value = NewArray<int32_t>(kRows + 1);
    std::copy(std::begin(kSlotY), std::end(kSlotY), m_row_Y_Value->begin());
}

void LeagueRaceRankChange::Start() {
    m_onBackKey = ResultFlow::RegisterBackKey(this);
}

void LeagueRaceRankChange::OnDestroy() {
    m_rankTable.Release();
}

void LeagueRaceRankChange::ShowResult(const brask::protocol::player_league_race_rank_table_info* raceRankTable,
                                      const brask::protocol::player_league_rank_table_info* rankTable,
                                      int32_t change_rank_condition, int32_t recentRaceTime, int32_t lastRaceTime) {
    m_ChangeRankCondition = change_rank_condition;
    m_rankTable.Get().rankTable = CopyOf(rankTable);
    m_playerCurRaceTime = recentRaceTime;
    m_playerLastRaceTime = lastRaceTime;
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    // Below code 2 the answer's ranking is not this race's: the one from the race's start is.
    const brask::protocol::player_league_race_rank_table_info* table =
        change_rank_condition >= 2 ? raceRankTable : race != nullptr ? race->leagueRaceRankTable.get() : nullptr;
    const bool moved = change_rank_condition >= 3;
    if (race != nullptr)
        SetLabel(labelSubTitle, GarageDataManager::GetTrackName(race->trackNo, race->isReverseTrack ? 2 : 1,
                                                                race->weather, race->obstacles));
    const OrvexEngine::Transform screen = OrvexEngine::ScriptBehaviour(this).transform();
    for (int32_t slot = 1; slot <= kRows; ++slot) {
        const OrvexEngine::Transform row = screen.Find(OrvexEngine::String("rank" + std::to_string(slot)));
        RowAt(slot) = row ? row.gameObject() : OrvexEngine::GameObject();
    }
    m_playerLastRaceRank = 0;
    clickEnable = true;
    const int32_t playerSlot = table != nullptr ? FillRows(*table, moved, recentRaceTime, lastRaceTime) : 0;
    if (playerSlot == 0) {
        // Without the player's row on the page there is nothing to climb: the page stays as it is.
        Show(spriteButtonRetry, true);
        return;
    }
    if (Common::Util::IsEmptyRaceTime(lastRaceTime) && playerSlot != m_playerLastRaceRank &&
        RowAt(m_playerLastRaceRank)) {
        // A first time in the table: the player's row starts from the last ranked slot.
        OrvexEngine::GameObject& playerRow = RowAt(playerSlot);
        OrvexEngine::GameObject& lastRow = RowAt(m_playerLastRaceRank);
        const Orvex::Vector3Layout at = playerRow.transform().position();
        playerRow.transform().position(lastRow.transform().position());
        lastRow.transform().position(at);
        std::swap(playerRow, lastRow);
    }
    if (change_rank_condition != 1)
        StartDisappearTimeAnimation();
}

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
        m_raceTimeArray->begin()[key - 1] = timed ? entry.time : 0;
        Fill(self, row, entry);
        if (player && !moved)
            SetText(row, "Label_time", Common::Util::RaceTimeToString(recentRaceTime));
        const int32_t diff = slot - key;
        if (moved && diff != 0) {
            SetMovement(row, std::to_string(std::abs(diff)), diff >= 1 ? "comm_rank_up" : "comm_rank_down");
            ShowWidget(labelNotEnough, false);
        } else {
            SetMovement(row, "", "");
            if (player && key != 1) {
                m_notEnoughValue = recentRaceTime - m_raceTimeArray->begin()[key - 2];
                SetLabel(labelNotEnough,
                         ResultFlow::LocalizeWithText("RUI_LEAGUE_NOT_ENOUGH",
                                                      Common::Util::RaceTimeToString(std::abs(m_notEnoughValue))));
                ShowWidget(labelNotEnough, false);
            }
        }
        if (moved && !timed) {
            SetText(row, "Label_rank", "-");
            SetMovement(row, "", "");
        }
        if (player) {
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

void LeagueRaceRankChange::TurnOnLabelNotEnough() {
    ShowWidget(labelNotEnough, m_notEnoughValue != 0);
    Show(spriteButtonRetry, m_notEnoughValue != 0);
}

void LeagueRaceRankChange::StartChangePosAnimation() {
    if (m_rivalRowNum < m_playerCurRaceRank) {
        if (aniRankChangeEnd != nullptr) {
            const OrvexEngine::Transform marker = OrvexEngine::ScriptBehaviour(aniRankChangeEnd).transform();
            Orvex::Vector3Layout at = marker.localPosition();
            at.y = SlotY(m_playerCurRaceRank);
            marker.localPosition(at);
            aniRankChangeEnd->Play();
        }
        OnTweenPosEnded();
        return;
    }
    const float delay = m_playerLastRaceRank == m_rivalRowNum + 1 ? kFirstSlideDelay : kNextSlideDelay;
    TweenPosition* player = Slide(PlayerRow(), SlotY(m_rivalRowNum + 1), SlotY(m_rivalRowNum), delay);
    TweenPosition* rival = Slide(RowAt(m_rivalRowNum), SlotY(m_rivalRowNum), SlotY(m_rivalRowNum + 1), delay);
    if (player != nullptr)
        EventDelegate::Add(player->onFinished, OrvexEngine::ScriptBehaviour(this), "StartChangePosAnimation", true);
    Game::StartCoroutine<&LeagueRaceRankChange::PlaySound>(*this, delay);
    --m_rivalRowNum;
    if (player != nullptr)
        player->PlayForward();
    if (rival != nullptr)
        rival->PlayForward();
}

Orvex::ManagedCoroutine LeagueRaceRankChange::PlaySound(float time) {
    co_yield WaitForSeconds(time);
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::RECORD_UP);
}

void LeagueRaceRankChange::OnTweenPosEnded() {
    for (int32_t slot = 1; slot <= kRows; ++slot) {
        ShowChild(RowAt(slot), "Label_diff", true);
        ShowChild(RowAt(slot), "Sprite_arrow", true);
    }
}

void LeagueRaceRankChange::OnNextButtonClicked() {
    ResultFlow::Gated<&LeagueRaceRankChange::NextButtonEffect>(*this, clickEnable);
}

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

void LeagueRaceRankChange::NextButtonAction() {
    if (m_ChangeRankCondition != 4) {
        OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(false);
        CloseResultUI();
        return;
    }
    // The league standings take the kept table from here once they are built.
    ResultFlow::OpenNextScreen(OrvexEngine::ScriptBehaviour(this), "LeagueRankChange(Clone)");
}

void LeagueRaceRankChange::CloseResultUI() {
    ResultFlow::CloseResultUI(m_onBackKey);
}

} // namespace Game
