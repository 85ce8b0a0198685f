#include "Assets/race_ui/results/CupRankChange.h"

#include "Assets/data/CupManager.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/account/PlayerNumber.h"
#include "Assets/protocol/cup/player_cup_class_rank_info.h"
#include "Assets/protocol/cup/player_cup_class_rank_table_info.h"
#include "Assets/protocol/cup/player_expert_cup_class_rank_info.h"
#include "Assets/protocol/cup/player_expert_cup_class_rank_table_info.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultTextures.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/TweenColor.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdlib>
#include <string>

namespace Game {
namespace {

using namespace ResultWidgets;
using prop = brask::prop;

constexpr Orvex::ColorLayout kGold{225.0f / 255.0f, 174.0f / 255.0f, 46.0f / 255.0f, 1.0f};
constexpr Orvex::ColorLayout kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kFlashSeconds = 0.2f;
constexpr const char* kFlagBundle = "NationalFlag";

// One row of a class ranking as the screen reads it.
struct RankRow {
    int32_t rank = 0;
    int32_t lastRank = 0;
    int32_t time = 0;
    std::u16string name;
    std::u16string country;
};

template <typename Record>
RankRow RowOf(int16_t rank, const Record& record) {
    return {rank, record.GetPropTable(prop::last_race_rank), record.GetPropTable(prop::race_time),
            record.GetTextTable(prop::nickname), record.GetTextTable(prop::country_code)};
}

// The player's row (rank 0 when the table lacks it) and the row of the given offset from it.
template <typename Table>
std::pair<RankRow, RankRow> PlayerAndNeighbour(const Table& table, int32_t offset) {
    RankRow player, neighbour;
    for (const auto& [rank, record] : table.GetRankTable())
        if (record != nullptr && brask::protocol::PlayerNumber::OfRow(*record) == AuthConnector::playerID)
            player = RowOf(rank, *record);
    for (const auto& [rank, record] : table.GetRankTable())
        if (record != nullptr && player.rank != 0 && rank == player.rank + offset)
            neighbour = RowOf(rank, *record);
    return {player, neighbour};
}

OrvexEngine::GameObject Child(const OrvexEngine::GameObject& row, const char* name) {
    if (!row)
        return {};
    const OrvexEngine::Transform child = row.transform().Find(OrvexEngine::String(name));
    return child ? child.gameObject() : OrvexEngine::GameObject();
}

UILabel* LabelOf(const OrvexEngine::GameObject& row, const char* name) {
    const OrvexEngine::GameObject child = Child(row, name);
    return child ? child.GetComponent<UILabel>() : nullptr;
}

void SetRowLabel(const OrvexEngine::GameObject& row, const char* name, const std::string& text) {
    SetLabel(LabelOf(row, name), text);
}

void SetTween(const OrvexEngine::GameObject& row, bool enabled) {
    if (TweenPosition* tween = row ? row.GetComponent<TweenPosition>() : nullptr)
        OrvexEngine::ScriptBehaviour(tween).enabled(enabled);
}

// The rank movement and its arrow, hidden until the rows have traded places.
void SetMovement(const OrvexEngine::GameObject& row, int32_t moved, const char* arrow) {
    SetRowLabel(row, "Label_diff", std::to_string(moved));
    Show(Child(row, "Label_diff"), false);
    const OrvexEngine::GameObject sprite = Child(row, "Sprite_arrow");
    if (UISprite* widget = sprite ? sprite.GetComponent<UISprite>() : nullptr)
        widget->spriteName = Orvex::ManagedStringFromUTF8(arrow);
    Show(sprite, false);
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
    SetLabel(labelClass, CupManagerState::GetClassString(cups != nullptr ? cups->State().mSelectClassNo : 0));
    ShowTable(rankTable, change_rank_condition, recentRaceTime, lastRaceTime);
}

void CupRankChange::ShowExpertResult(const brask::protocol::player_expert_cup_class_rank_table_info* rankTable,
                                     int32_t change_rank_condition, int32_t recentRaceTime, int32_t lastRaceTime) {
    ShowWidget(labelClass, false);
    ShowTable(rankTable, change_rank_condition, recentRaceTime, lastRaceTime);
}

template <typename Table>
void CupRankChange::ShowTable(const Table* rankTable, int32_t change_rank_condition, int32_t recentRaceTime,
                         int32_t lastRaceTime) {
    m_changeCondition = change_rank_condition;
    m_recentRaceTime = recentRaceTime;
    m_lastRaceTime = lastRaceTime;
    ResultWidgets::Show(goRankAbove, true);
    ResultWidgets::Show(goRankUnder, true);
    if (rankTable != nullptr) {
        if (change_rank_condition < 3)
            RaceRankNotChanged(*rankTable, recentRaceTime);
        else
            RaceRankChanged(*rankTable, lastRaceTime);
    }
    enableClick = true;
}

template <typename Table>
void CupRankChange::RaceRankNotChanged(const Table& rankTable, int32_t recentRaceTime) {
    auto [player, rival] = PlayerAndNeighbour(rankTable, -1);
    player.time = recentRaceTime;
    const bool first = player.rank == 1;
    const OrvexEngine::GameObject playerRow = first ? goRankAbove : goRankUnder;
    const OrvexEngine::GameObject otherRow = first ? goRankUnder : goRankAbove;
    SetLabel(labelNotEnough,
             first ? std::string()
                   : ResultFlow::LocalizeWithText("RUI_CUP_NOT_ENOUGH",
                                                  Common::Util::RaceTimeToString(std::abs(player.time - rival.time))));
    ShowWidget(labelNotEnough, false);
    EnableRowTweens(false);
    FillRow(playerRow, player.rank, player.name, player.time, player.country);
    ResultWidgets::Show(Child(playerRow, "Sprite_selected"), true);
    ResultWidgets::Show(Child(playerRow, "Label_diff"), false);
    ResultWidgets::Show(Child(playerRow, "Sprite_arrow"), false);
    if (rival.time != 0) {
        FillRow(otherRow, rival.rank, rival.name, rival.time, rival.country);
        ResultWidgets::Show(Child(otherRow, "Label_diff"), false);
        ResultWidgets::Show(Child(otherRow, "Sprite_arrow"), false);
    } else {
        ResultWidgets::Show(otherRow, false);
    }
    m_goTimeAnimationTarget = playerRow;
    StartDisappearTimeAnimation();
}

template <typename Table>
void CupRankChange::RaceRankChanged(const Table& rankTable, int32_t lastRaceTime) {
    int32_t count = 0;
    for (const auto& [rank, record] : rankTable.GetRankTable())
        count += record != nullptr && !Common::Util::IsEmptyRaceTime(record->GetPropTable(prop::race_time)) ? 1 : 0;
    const auto [player, rival] = PlayerAndNeighbour(rankTable, 1);
    FillRow(goRankUnder, player.rank, player.name, player.time, player.country);
    ResultWidgets::Show(Child(goRankUnder, "Sprite_bg"), true);
    const int32_t from = Common::Util::IsEmptyRaceTime(lastRaceTime) ? count : player.lastRank;
    SetMovement(goRankUnder, std::abs(from - player.rank), "comm_rank_up");
    if (rival.time == 0) {
        ResultWidgets::Show(goRankAbove, false);
        // No row was passed: nothing trades places, so OK shows at once.
        ResultWidgets::Show(spriteButtonOk, true);
        return;
    }
    FillRow(goRankAbove, rival.rank, rival.name, rival.time, rival.country);
    SetMovement(goRankAbove, rival.rank - rival.lastRank, "comm_rank_down");
    ShowWidget(labelNotEnough, false);
    EnableRowTweens(false);
    m_goTimeAnimationTarget = goRankUnder;
    StartDisappearTimeAnimation();
}

void CupRankChange::FillRow(OrvexEngine::GameObject row, int32_t rank, const std::u16string& name, int32_t time,
                            const std::u16string& country) {
    SetRowLabel(row, "Label_rank", std::to_string(rank));
    // Server nicknames are the players' own: their colour tags are shown as typed.
    if (UILabel* label = LabelOf(row, "Label_name"))
        label->markup = false;
    SetRowLabel(row, "Label_name", ToUTF8(name));
    SetRowLabel(row, "Label_time", Common::Util::RaceTimeToString(time));
    const OrvexEngine::GameObject flag = Child(row, "Texture_flag");
    if (UITexture* texture = flag ? flag.GetComponent<UITexture>() : nullptr) {
        const OrvexEngine::ScriptBehaviour self(this);
        self.StartCoroutine(LoadTextureOnto(self, texture, kFlagBundle, ToUTF8(country), true).ToManagedObject());
    }
}

void CupRankChange::EnableRowTweens(bool enabled) {
    SetTween(goRankAbove, enabled);
    SetTween(goRankUnder, enabled);
    // Both rows slide alike: the player's row's arrival ends the slide, once.
    if (TweenPosition* tween = enabled && goRankUnder ? goRankUnder.GetComponent<TweenPosition>() : nullptr)
        EventDelegate::Add(tween->onFinished, OrvexEngine::ScriptBehaviour(this), "OnTweenPosFinished", true);
}

void CupRankChange::FlashTime(const Orvex::ColorLayout& from, const Orvex::ColorLayout& to, float delay,
                              const char* then) {
    const OrvexEngine::GameObject label = Child(m_goTimeAnimationTarget, "Label_time");
    if (!label)
        return;
    TweenColor* tween = label.AddComponent<TweenColor>();
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->duration = kFlashSeconds;
    EventDelegate::Add(tween->onFinished, OrvexEngine::ScriptBehaviour(this), then, true);
    tween->PlayForward();
}

void CupRankChange::StartDisappearTimeAnimation() {
    SetRowLabel(m_goTimeAnimationTarget, "Label_time", Common::Util::RaceTimeToString(m_lastRaceTime));
    FlashTime(kGold, kWhite, 0.5f, "StartAppearTimeAnimation");
}

void CupRankChange::StartAppearTimeAnimation() {
    SetRowLabel(m_goTimeAnimationTarget, "Label_time", Common::Util::RaceTimeToString(m_recentRaceTime));
    FlashTime(kWhite, kGold, 0.0f, "OnTeenColorFinished");
}

void CupRankChange::OnTeenColorFinished() {
    const bool changed = m_changeCondition >= 3;
    EnableRowTweens(changed);
    if (!changed)
        ShowWidget(labelNotEnough, true);
    ResultWidgets::Show(spriteButtonOk, true);
}

void CupRankChange::OnTweenPosFinished() {
    for (const OrvexEngine::GameObject& row : {goRankUnder, goRankAbove}) {
        ResultWidgets::Show(Child(row, "Label_diff"), true);
        ResultWidgets::Show(Child(row, "Sprite_arrow"), true);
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
    return ResultFlow::PressThen<&ResultFlow::RetryRace<CupRankChange>>(this, spriteButtonRetryPressed);
}

void CupRankChange::NextButtonAction() {
    CloseResultUI();
}

void CupRankChange::CloseResultUI() {
    ResultFlow::CloseResultUI(m_onBackKey);
}

} // namespace Game
