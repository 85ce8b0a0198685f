// Assets/lobby/UIMainLeague.cpp
// The league area of the main screen: the league button in its open or locked form, the track on
// which the group's six cars stand forward by their league points, a rank plate over each, and the
// operator's bubble; the summary's completion then hands the set-up on.
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/lobby/UIMain.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/kit/GameRandom.h"
#include "Assets/lobby/UIMainLeagueScreen.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/account/PlayerNumber.h"
#include "Assets/protocol/league/game_league_info.h"
#include "Assets/protocol/league/player_league_rank_info.h"
#include "Assets/protocol/league/player_league_rank_table_info.h"
#include "Assets/protocol/vocabulary/error_code.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/RequestErrorHandlerBehaviour.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace Game {
namespace {

using brask::prop;
using brask::protocol::player_league_rank_info;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;

// Cut to 16 bits and then widened with its sign, so a code above 32767 would compare as a negative
// number. OnLeagueRaceRankSummary compares its result with this form.
constexpr int32_t kExpiredLeague = static_cast<int16_t>(brask::error_code::lobby::expired_league);
// A key into the store's configuration, not a level: the locked button prints the value found
// under it after "LV.".
constexpr int16_t kLeagueOpenLevel = 20071;
// A car's position value runs from 0 at the start line to this at a full score.
constexpr int32_t kMaxLeaguePoint = 24;
// Lanes and ranks both run from 1 to 6, so array lookups subtract one, except in goRankNumList,
// which is indexed by the lane itself.
constexpr int32_t kLanes = 6;
// Reserved for the local player: LanesOf gives it to nobody else, and CarTween takes this lane as
// the sign for the local plate colour.
constexpr int32_t kLocalLane = 4;

using UIMainLeagueScreen::kStartLineY;
using UIMainLeagueScreen::kStartScale;
// 24 points times this step make 268 units, the same length that Lane divides by. A full score
// therefore ends at y = 179 - 268 = -89.
constexpr float kYPerPoint = 11.16667f;
// The longest drive lasts one second, so the last car stops two seconds after CarTween. The wait
// for the rank numbers, 1.8 seconds, ends shortly before that.
constexpr float kCarDelaySeconds = 1.0f;
constexpr float kRankNumberDelaySeconds = 1.8f;
constexpr float kPlateFadeSeconds = 0.3f;
constexpr float kRankTweenSeconds = 0.5f;

constexpr Orvex::ColorLayout kLocalPlate{1.0f, 81.0f / 255.0f, 19.0f / 255.0f, 1.0f};
constexpr Orvex::ColorLayout kOtherPlate{45.0f / 255.0f, 1.0f, 153.0f / 255.0f, 1.0f};

// The perspective track: each lane is a line x = (y - origin) * spread / 268 from the start line
// towards the near side.
struct Lane {
    // The y at which the lane's line would cross x = 0; spread is the change of x over the track's
    // 268 units of y.
    float origin;
    float spread;

    // Lane 1 at the start line gives (179 - 240.2) * 162 / 268 = -36.994, which is its entry in
    // kStartX. The two tables must stay in step, or a car would leave its line on the way.
    float XAt(float y) const { return (y - origin) * spread / 268.0f; }
};
// Ordered by lane number less one. As y falls, a positive spread leads the car to the left and a
// negative one to the right, so lanes 1 to 3 fan out left and lanes 4 to 6 right.
constexpr std::array<Lane, kLanes> kTrack = {{
    {240.2f, 162.0f},
    {236.02127f, 94.0f},
    {222.2258f, 31.0f},
    {271.125f, -32.0f},
    {254.375f, -96.0f},
    {249.35f, -160.0f},
}};

OrvexEngine::GameObject Child(const OrvexEngine::GameObject& parent, const std::string& path) {
    // An empty parent or a path that is not found gives an empty object, which ComponentOf turns
    // into null, so lookups can be chained without checks in between.
    if (!parent)
        return {};
    const OrvexEngine::Transform child = parent.transform().Find(OrvexEngine::String(path));
    return child ? child.gameObject() : OrvexEngine::GameObject();
}

template <typename Component>
Component* ComponentOf(const OrvexEngine::GameObject& object) {
    return object ? object.GetComponent<Component>() : nullptr;
}

int32_t PlayerProgress() {
    const PlayerDataManager* player = PlayerDataManager::get_instance();
    // Without a player manager the answer is 0, the value for which ShowLeagueStatus shows the
    // locked button.
    return player != nullptr ? player->game_league_progress : 0;
}

int32_t Tutorial() {
    const DataStore* store = DataManager::GetStore();
    // The operator's bubble shows only at 0, so a store that is not there counts the same as a
    // tutorial value of 0.
    return store != nullptr ? store->tutorial : 0;
}

bool NothingRunning(int32_t leagueProgress) {
    // 0 and 3 are handled alike here; DisplayLeaueTooltipDefault2 tells them apart and gives 3 the
    // text for a season that is over.
    return leagueProgress == 0 || leagueProgress == 3;
}

int32_t LeagueNumber(const LeagueState& league) {
    return league.m_leagueInfo != nullptr ? league.m_leagueInfo->GetPropTable(prop::league_no) : 0;
}

// The result does not own the row. The local shared pointer is released on return, so the row
// lives on through the table's own reference, and the pointer must not be kept past a change of
// the table.
const player_league_rank_info* RowOfRank(const LeagueState& league, int32_t rank) {
    std::shared_ptr<player_league_rank_info> row;
    if (league.m_league_rank_table == nullptr ||
        !league.m_league_rank_table->GetLeagueRankTable(static_cast<int16_t>(rank), row))
        return nullptr;
    return row.get();
}

std::string Formatted(const char* key, std::initializer_list<Orvex::ManagedObject*> arguments) {
    // The span only views the caller's braced list, which lives until the whole call has finished;
    // it must not be stored.
    return Orvex::FormatComposite(Localization::Localize(key),
                                  std::span<Orvex::ManagedObject* const>(arguments.begin(), arguments.size()));
}

Orvex::ManagedObject* Boxed(int32_t value) {
    // The composite formatter takes managed objects, so a plain number has to be boxed before it
    // can fill a placeholder.
    return Orvex::ManagedHeap::Box(Orvex::GetCoreClass(Orvex::kCoreInt32), &value);
}

std::string Key(ListOf<Orvex::ManagedString*>* list, int32_t index) {
    return Orvex::ManagedStringToUTF8(UIList::At(list, index));
}

// A uniformly drawn key of the list; empty for an empty list.
std::string PickOne(ListOf<Orvex::ManagedString*>* list) {
    const int32_t count = UIList::Count(list);
    // The upper bound is exclusive: three keys draw 0, 1 or 2. The count is tested first because
    // an empty list has no index to draw.
    return count > 0 ? Key(list, RandomRange(0, count)) : std::string();
}

// The lead over the second place: 18 points against 15 put 3 into the text. With no row of rank 2
// the text is empty.
std::string LeaderComment(const LeagueState& league) {
    const player_league_rank_info* second = RowOfRank(league, 2);
    if (second == nullptr)
        return {};
    return Formatted("MAIN_DIALOG_1ST_01", {Boxed(league.m_leaguePoint - second->GetPropTable(prop::league_rank_point))});
}

// The two keys need different numbers. At rank 3 with 12 points and 15 points above, the first
// text gets 2 and 3, the rank above and the gap, while the second gets the gap alone. A key that
// is neither gives an empty text.
std::string ChaserComment(const LeagueState& league, const std::string& key) {
    const int32_t rank = league.m_leagueRank;
    const player_league_rank_info* above = RowOfRank(league, rank - 1);
    const int32_t pointsAbove = above != nullptr ? above->GetPropTable(prop::league_rank_point) : 0;
    const int32_t gap = pointsAbove - league.m_leaguePoint;
    if (key == "MAIN_DIALOG_NOT1ST_01")
        return Formatted("MAIN_DIALOG_NOT1ST_01", {Boxed(rank - 1), Boxed(gap)});
    // On a tie the gap is 0, and the text names 1 point instead.
    if (key == "MAIN_DIALOG_NOT1ST_02")
        return Formatted("MAIN_DIALOG_NOT1ST_02", {Boxed(pointsAbove == league.m_leaguePoint ? 1 : gap)});
    return {};
}

// The position value of the points on the track, 0 to 24; a season without races keeps every car
// at the start.
int32_t PositionValue(int32_t points, int32_t fullScore) {
    if (fullScore <= 0)
        return 0;
    // The product is formed in 64 bits so that large points cannot overflow it, and the division
    // drops the remainder: 13 points of 30 give 312 / 30 = 10. The clamp holds points above the
    // full score at 24 and negative ones at 0.
    return std::clamp(static_cast<int32_t>(int64_t{kMaxLeaguePoint} * points / fullScore), 0, kMaxLeaguePoint);
}

int32_t FullScore(const LeagueState& league) {
    // Six points for each race of the season: five races make 30. In other states the full score
    // is 24, so points become position values unchanged.
    if (league.m_leagueProgress == 1 || league.m_leagueProgress == 2)
        return 6 * static_cast<int32_t>(league.m_leagueRaceInfo.Count());
    return kMaxLeaguePoint;
}

// A row of the group on the track.
struct TrackRow {
    int32_t rank;
    // Borrowed from the rank table, so a TrackRow is good only while that table stands; CarTween
    // builds and drops its rows within one call.
    const player_league_rank_info* row;
};

// The group's rows with a rank the six slots hold, by ascending player number.
std::map<int64_t, TrackRow> RowsByPlayer(const LeagueState& league) {
    std::map<int64_t, TrackRow> rows;
    if (league.m_league_rank_table == nullptr)
        return rows;
    // The table is ordered by rank, while the result is keyed by player number. That order decides
    // the lanes in LanesOf, so a car keeps its lane when only the ranks change.
    for (const auto& [rank, row] : league.m_league_rank_table->GetLeagueRankTable()) {
        // The rank becomes part of the plate's sprite name, so a row outside 1 to 6 is reported
        // and left out rather than drawn.
        if (row == nullptr || rank < 1 || rank > kLanes) {
            Orvex::ReportErrorFormat(0, "The league group's row of rank %d has no place on the lobby's track", rank);
            continue;
        }
        // One entry per player: should a player turn up under two ranks, the row visited last
        // stays.
        rows[brask::protocol::PlayerNumber::OfRow(*row)] = {rank, row.get()};
    }
    return rows;
}

// The lanes by player number: the local player in lane 4, the others in 1, 2, 3, 5, 6 by
// ascending player number; 0 for a row past the lanes.
std::map<int64_t, int32_t> LanesOf(const std::map<int64_t, TrackRow>& rows) {
    // With players 10, 20, 30, 40, 50 and 60, of whom 20 is local, the lanes come out as 1, 4, 2,
    // 3, 5 and 6.
    std::map<int64_t, int32_t> lanes;
    int32_t next = 1;
    for (const auto& [playerNo, row] : rows) {
        if (playerNo == AuthConnector::playerID) {
            lanes[playerNo] = kLocalLane;
            continue;
        }
        // Lane 4 is passed over even when the local player has no row; it then stays empty, and a
        // sixth player from elsewhere gets 0.
        if (next == kLocalLane)
            ++next;
        lanes[playerNo] = next <= kLanes ? next++ : 0;
    }
    return lanes;
}

// The value stored is the position value from 0 to 24, not the points. Progress 1 is recorded by
// league, class and player together with the rank, other progress by player and value alone.
// CarTween calls this for each placed row and then SaveForMain once.
void RecordForMain(const LeagueState& league, int64_t playerNo, int32_t rank, int32_t value) {
    RankData* records = RankData::get_instance();
    if (records == nullptr)
        return;
    int32_t lastRank = 0;
    int32_t lastValue = 0;
    if (league.m_leagueProgress == 1)
        records->LeagueRankForMain(LeagueNumber(league), league.m_classNo, playerNo, rank, value, lastRank, lastValue);
    else
        records->AmateurLeagueRankForMain(playerNo, value, lastValue);
}

void SaveForMain(const LeagueState& league) {
    // Chooses by the same progress as RecordForMain; the two must agree, or the records just
    // changed would not be the ones written.
    if (RankData* records = RankData::get_instance())
        league.m_leagueProgress == 1 ? records->SerializeLeagueRankForMain()
                                     : records->SerializeAmateurLeagueRankForMain();
}

// From its start now, however late the summary answered.
void Restart(UITweener& tween) {
    tween.ResetToBeginning();
    tween.PlayForward();
}

// The lane must be 1 to 6, since it indexes two tables less one; CarTween skips lane 0 before it
// gets here. Position and scale run over the same delay and duration, so the car grows as it comes
// nearer.
void DriveCar(const OrvexEngine::GameObject& car, int32_t laneNumber, int32_t value) {
    const Lane& lane = kTrack[laneNumber - 1];
    // Value 12 gives 179 - 134 = 45, halfway down the track.
    const float y = kStartLineY - kYPerPoint * static_cast<float>(value);
    // Value 0 leaves the start scale as it is, and 24 steps of either factor bring its axis to
    // about 1, the car's full size. A changed start scale needs new factors.
    const Orvex::Vector3Layout scale{0.194f * std::pow(1.070718f, static_cast<float>(value)),
                                     0.14f * std::pow(1.0853699f, static_cast<float>(value)), 1.0f};
    const Orvex::Vector3Layout start{UIMainLeagueScreen::kStartX[laneNumber - 1], kStartLineY, 0.0f};
    // Placed by hand before the tweens are touched, so that a car lacking a tween still stands at
    // the start and not where an earlier run left it.
    car.transform().localScale(kStartScale);
    car.transform().localPosition(start);
    // The time grows with the distance: value 12 takes half a second and 24 a full one, so cars
    // cover the y axis at one speed. A car at 0 gets a duration of 0.
    const float seconds = static_cast<float>(value) / kMaxLeaguePoint;
    if (TweenPosition* move = ComponentOf<TweenPosition>(car)) {
        move->from = start;
        move->to = {lane.XAt(y), y, 0.0f};
        move->delay = kCarDelaySeconds;
        move->duration = seconds;
        Restart(*move);
    }
    if (TweenScale* grow = ComponentOf<TweenScale>(car)) {
        grow->from = kStartScale;
        grow->to = scale;
        grow->delay = kCarDelaySeconds;
        grow->duration = seconds;
        Restart(*grow);
    }
}

// Prepares the plate but leaves its number hidden; StartShowRankNumber reveals it later. The
// sprite name carries the message between them: a row without a race time gets an empty name,
// which the coroutine reads as nothing to show.
void DressPlate(const OrvexEngine::GameObject& plate, int32_t rank, bool local, bool timed) {
    const OrvexEngine::GameObject front = Child(plate, "FG");
    UISprite* number = ComponentOf<UISprite>(front);
    Show(front, false);
    Show(Child(plate, "BG"), timed);
    if (number == nullptr)
        return;
    // Rank 2 gives "ranking_02_01". One digit is enough because RowsByPlayer admits ranks 1 to 6
    // only.
    number->spriteName = OrvexEngine::String(timed ? "ranking_0" + std::to_string(rank) + "_01" : std::string());
    if (timed)
        number->color = local ? kLocalPlate : kOtherPlate;
}

void FadeIn(const OrvexEngine::GameObject& object, float seconds) {
    // The tween is added on first use, so the faded objects need none in the layout; later calls
    // find it and run it again from transparent.
    TweenAlpha* fade = UITools::AddMissingComponent<TweenAlpha>(object);
    if (fade == nullptr)
        return;
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = seconds;
    fade->delay = 0.0f;
    Restart(*fade);
}

int32_t NextTooltipState(int32_t state) {
    // The bubble's cycle: Normal3 wraps to Rank, and the other states step by one. The states must
    // therefore stay consecutive numbers with Normal3 the highest.
    return state >= UIMain::Normal3 ? UIMain::Rank : state + 1;
}

std::string RankComment(const UIMain& screen, const LeagueState& league) {
    if (league.m_leagueRank == 1) {
        const std::string key = PickOne(screen.rank1TipList);
        // This key's text needs the lead filled in, so it goes through LeaderComment; the other
        // keys are complete once localized.
        return key == "MAIN_DIALOG_1ST_01" ? LeaderComment(league) : Localization::Localize(key);
    }
    if (league.m_leagueRank > 1)
        return ChaserComment(league, PickOne(screen.rankTipList));
    // A rank below 1 has no place to talk about, and the bubble's text becomes empty.
    return {};
}

std::string RatingComment(const UIMain& screen, int32_t classRating) {
    // The rating picks the list to draw from: 1 for up, 0 for stay, -1 for down. A value outside
    // these clears the text.
    switch (classRating) {
    case 1:
        return Localization::Localize(PickOne(screen.upTipList));
    case 0:
        return Localization::Localize(PickOne(screen.stayTipList));
    case -1:
        return Localization::Localize(PickOne(screen.downTipList));
    default:
        return {};
    }
}

void ShowSeasonMarks(UIMain& screen, const LeagueState& league) {
    RankData* records = RankData::get_instance();
    if (records == nullptr)
        return;
    // Comes before the reward badge on purpose: for a new league the enter stamps are reset first,
    // and GetEnterStamp below then reads them after the reset.
    if (records->IsLeagueButtonNew(LeagueNumber(league))) {
        Show(Child(screen.goLeagueButton, "Sprite_badge"), true);
        records->ResetEnterStamp();
    }
    const float hours = league.get_RemainHourFloat();
    // Whole days, rounded down: 50 hours give 2, and less than 24 give 0, as does a season with no
    // time left.
    const int32_t daysLeft = hours > 0.0f ? static_cast<int32_t>(hours / 24.0f) : 0;
    // Without a race time of the player's own, the reward badge is left as it stands.
    if (!Common::Util::IsEmptyRaceTime(league.m_leagueRaceTime))
        Show(Child(screen.goLeagueButton, "Sprite_badge_reward"), !records->GetEnterStamp(daysLeft));
}

void DisableSlide(const OrvexEngine::GameObject& plates) {
    // Keeps the plate list from sliding until StartShowRankNumber enables the tween again.
    if (TweenPosition* slide = ComponentOf<TweenPosition>(plates))
        OrvexEngine::ScriptBehaviour(slide).enabled(false);
}

// The button, the track and the bubble as the player's league stands.
void ShowLeagueStatus(UIMain& screen) {
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        return;
    const int32_t pp = PlayerProgress();
    const int32_t lp = league->m_leagueProgress;
    // With no season running there are no cars to drive. The player's own progress then decides
    // between the open button and the locked one with its level, and both ways return before the
    // track is touched.
    if (NothingRunning(lp)) {
        Show(screen.goCarList, false);
        Show(screen.goRankIndicatorList, true);
        DisableSlide(screen.goRankIndicatorList);
        Show(screen.goLeagueButton, pp != 0);
        Show(screen.m_goLeagueLockButton, pp == 0);
        if (pp == 0) {
            const DataStore* store = DataManager::GetStore();
            if (const OrvexEngine::GameObject label = Child(screen.m_goLeagueLockButton, "Label_openLv"); label && store)
                SetLabel(label.GetComponent<UILabel>(), "LV." + std::to_string(store->Config(kLeagueOpenLevel)));
            screen.DisplayLeaueTooltipDefault();
            return;
        }
        Show(Child(screen.goLeagueButton, "Sprite_badge"), true);
        screen.DisplayLeaueTooltipDefault2();
        // The shine stays until the first entry into the league has been recorded as played.
        Show(Child(screen.goLeagueButton, "shine"),
             !Party::PartytrackData::instance().IsItPlayedBefore(Activity::FIRST_LEAGUE_MAIN_ENTER));
        return;
    }
    // The track needs a player with league progress and a league in state 1 or 2; otherwise the
    // widgets stay as they are.
    if (pp == 0 || (lp != 1 && lp != 2))
        return;
    if (lp == 1)
        ShowSeasonMarks(screen, *league);
    Show(screen.goLeagueButton, true);
    Show(screen.m_goLeagueLockButton, false);
    // The track runs first and shows the bubble at the end of its coroutine; for a running league
    // DisplayLeaueTooltip only sets the text, ready for that moment.
    screen.CarTween();
    screen.DisplayLeaueTooltip();
}

} // namespace

void UIMain::OnLeagueRaceRankSummary(int32_t result) {
    if (result == kExpiredLeague) {
        // The season ended under the player: the new one's data answers the same way.
        if (LeagueManager* league = LeagueManager::get_instance())
            OrvexEngine::ScriptBehaviour(this).StartCoroutine(
                league->ReloadLeagueData(MakeDelegate<ReloadComplete>(this, &UIMain::OnLeagueRaceRankSummary))
                    .ToManagedObject());
        return;
    }
    if (result != kResultSuccess) {
        ShowErrorResult(result, 1);
        return;
    }
    ShowLeagueStatus(*this);
    // With invitations enabled the set-up goes on through the friends request, and neither the
    // event polling nor the release of the screen below happens here.
    if (GameManager::isEnableInviteFriend) {
        MirvenHubPlugin::GetInflowFriends();
        return;
    }
    // The answer may come after the lobby is gone, so the callback holds this handle and tests it
    // before it touches the screen.
    const HeldBehaviour self(this);
    RequestMainEventPolling([self](int32_t dailyRewardCnt, const brask::protocol::game_item_info* reward, int32_t answer) {
        if (self)
            static_cast<UIMain*>(self.GetLayout())->OnMainEventPolling(dailyRewardCnt, reward, answer);
    });
    // Called once the request has been made, not from its answer.
    if (RequestErrorHandlerBehaviour* blocker = RequestErrorHandlerBehaviour::get_instance())
        blocker->SetDisableScreen(false);
}

void UIMain::ShowErrorResult(int32_t result, int32_t flag) {
    // A pointer that is not null may still name a destroyed behaviour, hence the second test.
    if (popupUIManager == nullptr || !OrvexEngine::ScriptBehaviour(popupUIManager))
        return;
    // Flag 1 chooses the pop-up type POPUP_ERROR_BACK, any other value plain POPUP_ERROR; the
    // summary passes 1.
    popupUIManager->OpenSinglePopup(
        Localization::Localize("ERROR_POPUP_TITLE"), Formatted("ERROR_CODE", {Boxed(result)}),
        Localization::Localize("OK"),
        flag == 1 ? Common::PopupType::POPUP_ERROR_BACK : Common::PopupType::POPUP_ERROR, this);
}

void UIMain::DisplayLeaueTooltipDefault() {
    SetLabel(labelToolTip, Localization::Localize("MAIN_DIALOG_DEFAULT"));
    Show(goOperatorToolTip, Tutorial() == 0);
}

void UIMain::DisplayLeaueTooltipDefault2() {
    const LeagueState* league = LeagueManager::GetState();
    const bool seasonOver = league != nullptr && league->m_leagueProgress == 3;
    SetLabel(labelToolTip, Localization::Localize(seasonOver ? "MAIN_DIALOG_DEFAULT3" : "MAIN_DIALOG_DEFAULT2"));
    Show(goOperatorToolTip, Tutorial() == 0);
}

// The tests run from the most general to the special: league locked, no season running, no race
// time yet, and only then the cycle of comments. The early returns leave tooltipState alone, so
// the cycle starts where it last stopped.
void UIMain::DisplayLeaueTooltip() {
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        return;
    if (PlayerProgress() == 0) {
        DisplayLeaueTooltipDefault();
        return;
    }
    if (NothingRunning(league->m_leagueProgress)) {
        DisplayLeaueTooltipDefault2();
        return;
    }
    if (Common::Util::IsEmptyRaceTime(league->m_leagueRaceTime)) {
        SetLabel(labelToolTip, Localization::Localize("MAIN_DIALOG_NOTRECORD_01"));
        return;
    }
    std::string text;
    switch (tooltipState) {
    case Normal1:
    case Normal2:
    case Normal3: {
        const int32_t tips = UIList::Count(normalTipList);
        // One number more than there are tips is drawn, and the extra one means moving on: with
        // three tips that is one chance in four. An empty list can only draw 0, which equals its
        // count, so it moves on each time.
        const int32_t drawn = RandomRange(0, tips + 1);
        if (drawn == tips) {
            tooltipState = NextTooltipState(tooltipState);
            // The call on itself ends at the latest when Normal3 wraps to Rank, which draws no
            // such number.
            DisplayLeaueTooltip();
            return;
        }
        text = Localization::Localize(Key(normalTipList, drawn));
        break;
    }
    case Rank:
        text = RankComment(*this, *league);
        break;
    case UpDown:
        text = RatingComment(*this, league->m_classRating);
        break;
    case Remain:
        text = Orvex::FormatComposite(
            Localization::Localize("MAIN_DIALOG_TIMELIMIT_01"),
            std::array<Orvex::ManagedObject*, 1>{Orvex::ManagedStringFromUTF8(league->get_LeagueRemainString().c_str())});
        break;
    }
    // Stepped after the text is chosen, so the next call speaks on the next subject.
    tooltipState = NextTooltipState(tooltipState);
    SetLabel(labelToolTip, text);
}

// Rebuilds the track from the rank table: every lane is cleared, each placed row then gets its car
// and plate, and a coroutine reveals the rank numbers once the cars have nearly arrived.
void UIMain::CarTween() {
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        return;
    const std::map<int64_t, TrackRow> rows = RowsByPlayer(*league);
    const std::map<int64_t, int32_t> lanes = LanesOf(rows);
    if (league->m_leagueProgress == 1)
        if (RankData* records = RankData::get_instance())
            for (const auto& [playerNo, entry] : rows)
                records->IsPointChangedForMain(LeagueNumber(*league), league->m_classNo, playerNo,
                                               entry.row->GetPropTable(prop::league_rank_point));
    // Lanes without a row show no car and no plate.
    for (int32_t lane = 1; lane <= kLanes; ++lane) {
        // Indexed by lane, so the list must hold at least seven entries; entry 0 is not used.
        // Clearing it keeps StartShowRankNumber from lighting a number of an earlier group.
        goRankNumList->begin()[lane] = OrvexEngine::GameObject();
        Show(Child(goCarList, "Car_0" + std::to_string(lane)), false);
        Show(Child(goRankIndicatorList, std::to_string(lane)), false);
    }
    const int32_t fullScore = FullScore(*league);
    for (const auto& [playerNo, entry] : rows) {
        // LanesOf enters every row, if need be with 0, so the lookup cannot fail.
        const int32_t lane = lanes.at(playerNo);
        if (lane == 0) {
            Orvex::ReportErrorFormat(0, "The league group has more players than the lobby's track has lanes");
            continue;
        }
        const int32_t value = PositionValue(entry.row->GetPropTable(prop::league_rank_point), fullScore);
        RecordForMain(*league, playerNo, entry.rank, value);
        const OrvexEngine::GameObject car = Child(goCarList, "Car_0" + std::to_string(lane));
        Show(car, true);
        DriveCar(car, lane, value);
        const OrvexEngine::GameObject plate = Child(goRankIndicatorList, std::to_string(lane));
        Show(plate, true);
        DressPlate(plate, entry.rank, lane == kLocalLane,
                   !Common::Util::IsEmptyRaceTime(entry.row->GetPropTable(prop::race_time)));
        // Kept for the coroutine, which runs after this method has returned and reads the number
        // objects from this list.
        goRankNumList->begin()[lane] = Child(plate, "FG");
    }
    if (!rows.empty())
        SaveForMain(*league);
    Show(goRankIndicatorList, true);
    DisableSlide(goRankIndicatorList);
    // Started last, when the number list is filled and the slide is still.
    Game::StartCoroutine<&UIMain::StartShowRankNumber>(*this, kRankNumberDelaySeconds);
}

// Called from CarTween, the slide starts after 1.8 seconds, the numbers begin to fade in at about
// 2.1, and the bubble appears at about 2.4.
Orvex::ManagedCoroutine UIMain::StartShowRankNumber(float delay) {
    co_yield WaitForSeconds(delay);
    if (TweenPosition* slide = ComponentOf<TweenPosition>(goRankIndicatorList)) {
        OrvexEngine::ScriptBehaviour(slide).enabled(true);
        slide->PlayForward();
    }
    co_yield WaitForSeconds(0.01f);
    co_yield WaitForSeconds(0.3f);
    for (int32_t lane = 1; lane <= kLanes; ++lane) {
        const OrvexEngine::GameObject number = goRankNumList->begin()[lane];
        const UISprite* sprite = ComponentOf<UISprite>(number);
        // Passes over lanes without a car, whose entry is empty, and rows without a race time,
        // whose sprite name DressPlate left empty.
        if (sprite == nullptr || Orvex::ManagedStringToUTF8(sprite->spriteName).empty())
            continue;
        Show(number, true);
        FadeIn(number, kPlateFadeSeconds);
    }
    co_yield WaitForSeconds(0.3f);
    // The bubble comes last, with the text that was set while the cars were driving.
    Show(goOperatorToolTip, Tutorial() == 0);
}

void UIMain::OnCarTweenPosFinished(float delay) {
    // The same reveal as after CarTween, with the wait chosen by the caller.
    Game::StartCoroutine<&UIMain::StartShowRankNumber>(*this, delay);
}

void UIMain::RankTween() {
    // Fades whole plates, found by path, where StartShowRankNumber fades only the numbers on them.
    for (int32_t lane = 1; lane <= kLanes; ++lane)
        FadeIn(Child(goRankIndicatorList, std::to_string(lane)), kRankTweenSeconds);
}

} // namespace Game
