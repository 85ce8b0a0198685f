// Assets/league_cup/UILeagueSummary.cpp: the season summary the league screen fills once its
// summary has come: the period header with its day marker and clock, the standings with their rank
// changes, the per-race ranks the track rows compare against, the reveal and the first-visit help
// or the reminder to race.
#include "Assets/data/LeagueManager.h"
#include "Assets/data/RankData.h"
#include "Assets/kit/Waits.h"
#include "Assets/league_cup/LeagueScreenParts.h"
#include "Assets/league_cup/UILeague.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/HelpTitle.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/SendClockManager.h"
#include "Assets/ui_common/UIHelp.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace Game {
namespace {

using brask::prop;
using brask::protocol::PlayerNumber;
using brask::protocol::player_league_rank_info;
using brask::protocol::player_league_rank_table_info;
using Common::Util;
using OrvexEngine::GameObject;
namespace Parts = LeagueParts;

// Fills the league screen from the league state in a single coroutine and then reveals it.
// OnSetLeagueSummary waits for the track tiles, writes the header, and passes standings entries
// one by one to LeagueParts::FillStandingsRow, which asks RankData for the earlier rank and points
// and turns them into a change arrow. The same row filler serves the amateur league through a
// flag. RankData is serialized after the standings and again after the race ranks, and the panels
// are shown after both. The coroutine suspends during the fill, so the league state is fetched
// again after each flag download.
constexpr float kReminderDelaySeconds = 0.3f;

// The standings' places gained since the last showing: with no points before, the scoring members
// ranked below; after a climb, the scoring members passed; otherwise the places lost.
int32_t StandingsRankChange(const player_league_rank_table_info& table, int32_t rank, int32_t lastRank,
                            int32_t lastPoint) {
    // A negative earlier score gives no change, so the row gets no arrow.
    if (lastPoint < 0)
        return 0;
    // Zero or negative: from rank 3 to rank 5 gives -2, and an unchanged rank gives 0.
    if (lastPoint > 0 && lastRank <= rank)
        return lastRank - rank;
    // From rank 8 to rank 5 with points before, ranks 6 to 8 are examined. If the member at rank 7
    // has no points, the result is 2, not 3. With an earlier score of 0 the upper bound drops away
    // and every scoring member below rank 5 counts.
    int32_t passed = 0;
    for (const auto& [other, row] : table.GetLeagueRankTable()) {
        const bool inRange = lastPoint == 0 ? other > rank : other > rank && other <= lastRank;
        if (row != nullptr && inRange && row->GetPropTable(prop::league_rank_point) > 0)
            ++passed;
    }
    return passed;
}

// Looks the help up through the scene object named "UI Root" and gives null when the root, its
// menu manager or the help object is absent, so callers must check the result.
UIHelp* MainHelp() {
    const GameObject root = GameObject::Find("UI Root");
    MainMenuManager* menus = root ? root.GetComponent<MainMenuManager>() : nullptr;
    return menus != nullptr && menus->uiHelp ? menus->uiHelp.GetComponent<UIHelp>() : nullptr;
}

// The period header: class title, remaining time, the day of the period and its clock.
void FillPeriodHeader(UILeague& screen, const LeagueState& league) {
    const GameObject top = screen.goPanelTop;
    Parts::SetText(top, "Texture/Title", Localization::Localize(LeagueState::GetClassNoKey(league.m_classNo)));
    Parts::SetText(top, "Texture/RemainTime/Sprite/Hour", league.get_RemainHour());
    Parts::SetText(top, "Texture/RemainTime/Sprite/Min", league.get_RemainMinute());
    // The whole hours left choose the marker: 50 hours give day 1, 30 give day 2 and 23 give day
    // 3. The bounds belong to the earlier day, so exactly 48 is still day 1 and exactly 24 is
    // still day 2.
    const int32_t hours = league.get_RemainHourInt();
    const std::string day = "Texture/Day/" + std::to_string(hours >= 48 ? 1 : hours >= 24 ? 2 : 3);
    Parts::ShowChild(top, day + "/Sprite", true);
    Parts::SetColour(top, day + "/Label", UILeague::colorLeagueDayActive);
    // The clock runs as a coroutine of its own on the screen. The header does not wait for it, so
    // the standings fill while it counts.
    if (SendClockManager* clock = Parts::ChildWidget<SendClockManager>(top, "Texture/RemainTime/SandGlass"))
        OrvexEngine::ScriptBehaviour(&screen).StartCoroutine(
            clock->StartSendClockAnimation(static_cast<int32_t>(league.get_RemainDailySecond())).ToManagedObject());
}

// The standings badge of the player's own row: its rank letter, and a tap on it goes back to the
// standings view.
void FillStandingsBadge(UILeague& screen, int32_t rank, int32_t raceTime) {
    const GameObject badge = screen.goLeagueRank;
    // A player without a race time gets letter 0 whatever the rank in the table says.
    Parts::SetSprite(badge, "Rank/RankNum", Util::IsEmptyRaceTime(raceTime) ? Parts::RankLetter(0) : Parts::RankLetter(rank));
    Parts::ShowChild(badge, "Rank", true);
    if (!badge)
        return;
    UITools::AddWidgetCollider(badge);
    // Taking an existing component first keeps a second fill from stacking another tap handler on
    // the badge.
    UIButtonMessage* message = UITools::AddMissingComponent<UIButtonMessage>(badge);
    message->target = OrvexEngine::ScriptBehaviour(&screen).gameObject();
    message->functionName = Orvex::ManagedStringFromUTF8(ScriptMethodName<&UILeague::OnClick>());
}

} // namespace

// Fills a row that must already be in the list, named by its rank: rank 4 goes to the child "4".
// It returns false when that child is missing, which tells the caller to skip the flag download
// for it.
bool LeagueParts::FillStandingsRow(UILeague& screen, const LeagueState& league, RankData& records,
                                   const player_league_rank_table_info& table, int32_t leagueNo, int32_t rank,
                                   const player_league_rank_info& entry, bool amateur) {
    const GameObject row = Parts::Child(screen.goLeagueRankList, std::to_string(rank));
    if (!row) {
        Tovrel::Logging::Log::Error("UILeague: no standings row for rank " + std::to_string(rank));
        return false;
    }
    const int64_t playerNo = PlayerNumber::OfRow(entry);
    const int32_t raceTime = entry.GetPropTable(prop::race_time);
    const int32_t point = entry.GetPropTable(prop::league_rank_point);
    Parts::SetUserTrigger(row, playerNo);
    if (Parts::IsPlayer(playerNo)) {
        Parts::ShowChild(row, "prefab_lgue_main_list_on", true);
        Parts::ShowChild(row, "prefab_lgue_main_list", false);
        FillStandingsBadge(screen, rank, raceTime);
    }
    Parts::SetColour(row, "Rank", Parts::kWhite);
    Parts::SetColour(row, "Nickname", Parts::kWhite);
    // Members without points are listed, but with a dash in place of a rank.
    if (point < 1) {
        Parts::SetText(row, "Rank", "-");
    } else {
        Parts::SetText(row, "Rank", std::to_string(rank));
        Parts::SetText(row, "RankSuffix", Parts::RankSuffix(rank));
    }
    Parts::ShowChild(row, "Rank", true);
    Parts::SetPlayerText(row, "Nickname", Parts::UTF8Of(entry.GetTextTable(prop::nickname)));
    Parts::ShowChild(row, "Nickname", true);
    Parts::SetText(row, "Point", std::to_string(point));
    Parts::ShowChild(row, "Point", true);
    // The record call fills both by reference, so it has to come before the rank change is worked
    // out. The amateur records take neither a league number nor a class number.
    int32_t lastRank = 0;
    int32_t lastPoint = 0;
    if (amateur)
        records.AmateurLeagueRank(playerNo, rank, point, lastRank, lastPoint);
    else
        records.LeagueRank(leagueNo, league.m_classNo, playerNo, rank, point, lastRank, lastPoint);
    const int32_t change = StandingsRankChange(table, rank, lastRank, lastPoint);
    if (point > 0) {
        // The sign goes into the arrow and the size into the label: -2 reads as "2" beside the
        // down sprite.
        if (change != 0) {
            Parts::SetText(row, "RankChange", std::to_string(std::abs(change)));
            Parts::SetSprite(row, "RankChange/Sprite", change > 0 ? "comm_rank_up" : "comm_rank_down");
        }
        Parts::ShowChild(row, "RankChange", change != 0);
    }
    // Values other than -1, 0 and 1 leave the sprite as it is.
    switch (entry.GetPropTable(prop::class_rating)) {
    case -1:
        Parts::SetSprite(row, "ClassRating", "lque_main_list_down");
        break;
    case 0:
        Parts::SetSprite(row, "ClassRating", "lque_main_list_equal");
        break;
    case 1:
        Parts::SetSprite(row, "ClassRating", "lque_main_list_up");
        break;
    default:
        break;
    }
    // The amateur league rates its rows throughout; the league only on its last day.
    Parts::ShowChild(row, "ClassRating", amateur || league.get_RemainHourInt() < 24);
    return true;
}

Orvex::ManagedCoroutine UILeague::OnSetLeagueSummary() {
    // The tiles have to exist first: ShowLeagueRaceRank finds them by name and skips a race whose
    // tile is missing.
    co_yield WaitForCoroutine(Script(), InitTrack());
    ShowLeagueRaceRank();
    LeagueState* league = LeagueManager::GetState();
    RankData* records = RankData::get_instance();
    if (league == nullptr || records == nullptr)
        co_return;
    const int32_t leagueNo = league->m_leagueInfo != nullptr ? league->m_leagueInfo->GetPropTable(prop::league_no) : 0;
    FillPeriodHeader(*this, *league);

    // The frame keeps its own share of the standings: the manager may take a new one meanwhile.
    if (const std::shared_ptr<player_league_rank_table_info> standings = league->m_league_rank_table) {
        const auto& rows = standings->GetLeagueRankTable();
        // Walks by position, finding the entry afresh from begin() on each pass, so that no
        // iterator is held across the flag download.
        for (size_t at = 0; at < rows.Count(); ++at) {
            const auto& [rank, entry] = *(rows.begin() + static_cast<std::ptrdiff_t>(at));
            if (entry == nullptr || !Parts::FillStandingsRow(*this, *league, *records, *standings, leagueNo, rank, *entry, false))
                continue;
            const GameObject row = Parts::Child(goLeagueRankList, std::to_string(rank));
            // One flag download at a time: the rows fill one after another.
            co_yield WaitForCoroutine(Script(), Parts::LoadWidgetTexture(Script(), Parts::ChildWidget<UITexture>(row, "Flag"),
                                                                         "NationalFlag",
                                                                         Parts::UTF8Of(entry->GetTextTable(prop::country_code)),
                                                                         false));
            // The state is a raw pointer owned elsewhere, so the one read before the wait may no
            // longer be the current one. Without a state the fill stops here and the panels are
            // not revealed by this run.
            league = LeagueManager::GetState();
            if (league == nullptr)
                co_return;
        }
    }
    records->SerializeLeagueRank();

    if (const auto races = league->m_all_race_rank_table) {
        for (const auto& [raceNo, table] : races->GetAllRaceRankTable()) {
            if (table == nullptr)
                continue;
            for (const auto& [rank, row] : table->GetLeagueRaceRankTable()) {
                if (row == nullptr)
                    continue;
                // The call is made for what RankData does with the rank and time; the earlier rank
                // it hands back is not read here. ShowTrackRank later asks RankData for the change
                // by race and player.
                int32_t lastRank = 0;
                records->LeagueRaceLastRank(leagueNo, league->m_classNo, raceNo, PlayerNumber::OfRow(*row), rank,
                                            row->GetPropTable(prop::race_time), *table, lastRank);
            }
        }
    }
    records->SerializeLeagueRaceRank();

    // Nothing suspends from here to the end of the reveal, so the gate opens and the panels appear
    // in one step.
    enableClick = true;
    const GameObject self = Script().gameObject();
    Parts::ShowChild(self, "PanelBackground", true);
    for (const GameObject& panel : {goPanelTop, goPanelLeft, goPanelLeagueRank, goPanelTrackRank})
        Parts::Show(panel, true);
    ShowSeasonRank();
    DestroyBeforeMenu();
    isShowLoadingScreen = false;

    // The first visit ends with the help and never reaches the reminder; later visits skip the
    // help.
    if (!records->IsToolTipShow(TIP::LEAGUE)) {
        if (UIHelp* help = MainHelp())
            help->Show(HELP_TITLE::LEAGUE_MAIN, self);
        records->SetToolTipShow(TIP::LEAGUE);
        co_return;
    }
    // The reminder is for a player with no league race time yet, and it gives way when a class,
    // final reward or daily reward display is flagged.
    const bool isPlayed = !Util::IsEmptyRaceTime(league->m_leagueRaceTime);
    if (isPlayed || isShowLeagueClass || isShowFinalReward || isShowDailyReward)
        co_return;
    co_yield WaitForSeconds(kReminderDelaySeconds);
    // A player who has left the screen meanwhile (its gate closes on the way out) is not reminded
    // over the next one.
    if (!enableClick)
        co_return;
    // Both callbacks lead to OnOkBtn, and they are subscribed before the popup opens so that its
    // answer finds them in place.
    m_popupSubscription.Subscribe(popupUIManager, this, &UILeague::OnOkBtn, &UILeague::OnOkBtn);
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(Localization::Localize("TITLE_LEAGUE"),
                                        Localization::Localize("LUI_PLEASE_START_RACE"),
                                        Localization::Localize("OK"), Common::PopupType::POPUP_DEFAULT, this);
}

} // namespace Game
