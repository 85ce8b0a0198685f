// Assets/league_cup/UILeagueTracks.cpp: the league screen's track tiles and track rank rows, its
// slides between the standings view and one track's ranks, the player's rank letters, the world
// rank button and the season rank box, and the rank screens opened over it.
#include "Assets/data/LeagueManager.h"
#include "Assets/data/RankData.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/league_cup/LeagueScreenParts.h"
#include "Assets/league_cup/UILeagueAmateur.h"
#include "Assets/missions/WorldRankScreens.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace Game {
namespace {

using brask::prop;
using brask::protocol::game_league_race_info;
using brask::protocol::player_league_race_rank_table_info;
using brask::protocol::PlayerNumber;
using Common::Util;
using OrvexEngine::GameObject;
namespace Parts = LeagueParts;

// Builds the track tiles, fills the rank rows of a chosen track and moves the panels between the
// two views. InitTrack names each tile after its race number, and the later highlighting,
// background and rank letter code finds tiles by that name. Rank rows are likewise named by rank
// and reused from one track to the next, so ShowTrackRank has to overwrite or hide what the
// previous track left. The enableClick flag is the shared gate: the detail buttons close it, and
// the end of an incoming slide or OnWorldRankClose opens it again.
constexpr float kSlideSeconds = 0.1f;
constexpr float kRankButtonSeconds = 0.1f;
// The season box travels 540 units along x, from -900 to -360, while y stays at -280.
constexpr Orvex::Vector3Layout kSeasonOut{-900, -280, 0};
constexpr Orvex::Vector3Layout kSeasonIn{-360, -280, 0};

// Builds the lookup key for tiles. Callers pass the race number, not the track_no property: race 3
// is "Track3" whichever track it runs on.
std::string TrackName(int32_t trackNo) {
    return "Track" + std::to_string(trackNo);
}

// The race's track properties; none for a race without a track record.
int32_t TrackProperty(const game_league_race_info& race, int16_t key) {
    // The 0 for a missing record then reads as no hurdle and no rain in FillTrackTile.
    return race.GetTrackInfo() != nullptr ? race.GetTrackInfo()->GetPropTable(key) : 0;
}

// A tile's texts, marks and road sprites for its race.
void FillTrackTile(const GameObject& tile, const game_league_race_info& race) {
    const int32_t trackNo = TrackProperty(race, prop::track_no);
    const int32_t weather = TrackProperty(race, prop::weather);
    const int32_t hurdle = TrackProperty(race, prop::hurdle);
    const int32_t road = TrackProperty(race, prop::road);
    Parts::SetText(tile, "TrackName",
                   GarageDataManager::GetTrackName(trackNo, TrackProperty(race, prop::direction), weather, hurdle));
    Parts::ShowChild(tile, "TrackName", true);
    Parts::SetText(tile, "Lap/LapCount", std::to_string(TrackProperty(race, prop::lap)));
    Parts::SetText(tile, "Lap/Label", "Lap");
    Parts::ShowChild(tile, "Lap", true);
    Parts::ShowChild(tile, "Hurdle", hurdle >= 1);
    Parts::ShowChild(tile, "Rain", weather == 2);
    Parts::RoadSprites sprites{};
    // The road sprites come last because this return skips them: a road and weather pair without
    // sprites still leaves the tile with its name, laps and marks.
    if (!Parts::RoadSpritesOf(road, weather, sprites))
        return;
    Parts::SetSprite(tile, "Road1", sprites.road1);
    Parts::SetSprite(tile, "Road2", sprites.road2);
    Parts::ShowChild(tile, "Road1", true);
    Parts::ShowChild(tile, "Road2", true);
}

// The rank screen keeps its opener, to which it gives input back as it closes; the amateur screen
// has a field of its own there.
template <typename RankScreen>
OnMenuLoaded* KeepOpener(UILeague& opener) {
    // The delegate outlives this call, so it captures the script handle by value rather than the
    // opener reference.
    const OrvexEngine::ScriptBehaviour self(&opener);
    const UILeagueAmateur* amateur = self.gameObject().GetComponent<UILeagueAmateur>();
    // Finding an amateur component on the object is not enough. The addresses are compared after
    // the upcast, so that the opener counts as amateur only if it is that very component.
    const bool isAmateur = amateur != nullptr && static_cast<const UILeague*>(amateur) == &opener;
    // LoadUI receives this as its last argument. A missing screen, or one without the expected
    // component, is left alone.
    return MakeDelegate<OnMenuLoaded>([self, isAmateur](GameObject screen) {
        RankScreen* rank = screen ? screen.GetComponent<RankScreen>() : nullptr;
        if (rank == nullptr)
            return;
        (isAmateur ? rank->uiLeagueAmateur : rank->uiLeague) = self;
    });
}

// The league stays loaded under the rank screen.
Orvex::ManagedCoroutine LoadRankScreen(OrvexEngine::ScriptBehaviour opener, UIAtlas* atlas, Orvex::ManagedString* bundleName,
                                       Orvex::ManagedString* assetName, OnMenuLoaded* opened) {
    // Ends the touch block set by the detail buttons. It comes before the loader check so that
    // touch returns even when there is no loader.
    MainMenuManager::EnableTouch(true);
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    co_yield WaitForCoroutine(loader->Script(),
                              loader->LoadUI(bundleName, assetName, opener.gameObject(), atlas, nullptr, false, opened));
}

} // namespace

// Creates one tile per race that has a place, waiting for its thumbnail before going on to the
// next. It adds children without looking for existing ones, so a second run over the same list
// would add a second set of tiles.
Orvex::ManagedCoroutine UILeague::InitTrack() {
    ActiveLeagueRankBG(true);
    LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        co_return;
    // The lock covers the track rank list with two races or fewer; with three it is hidden.
    Parts::Show(goLockTrackRankList, league->m_leagueRaceInfo.Count() <= 2);
    // Held by value because the loop suspends at each thumbnail, and the state's own list may
    // change in the meantime.
    const auto races = league->m_leagueRaceInfo;
    for (const auto& [raceNo, race] : races) {
        Orvex::Vector3Layout at{};
        // racePos writes the tile's place into its second argument. A race without a record or a
        // place is logged and skipped, and the rest still get their tiles.
        if (race == nullptr || !racePos(raceNo, at)) {
            Tovrel::Logging::Log::Error("UILeague: no tile place for race " + std::to_string(raceNo));
            continue;
        }
        const GameObject tile = UITools::AddChild(goTrackList, prefTrackInfo);
        if (!tile)
            continue;
        tile.transform().localPosition(at);
        // This name is what ActivateTrackInfo, ChangeTrackBG and ShowLeagueRaceRank look for;
        // changing its form here alone would leave them without a match.
        tile.name(OrvexEngine::String(TrackName(raceNo).c_str()));
        tile.SetActive(true);
        UIButtonMessage* message = tile.AddComponent<UIButtonMessage>();
        message->target = Script().gameObject();
        message->functionName = Orvex::ManagedStringFromUTF8(ScriptMethodName<&UILeague::OnClick>());
        // Sized before FillTrackTile shows the tile's parts, so its hidden ones count.
        UITools::AddWidgetCollider(tile, true);
        FillTrackTile(tile, *race);
        // The picture follows the track, not the race: track_no 7 loads "league_stage_7_s", so two
        // races on one track share a thumbnail name.
        const std::string thumbnail = "league_stage_" + std::to_string(TrackProperty(*race, prop::track_no)) + "_s";
        co_yield WaitForCoroutine(Script(), Parts::LoadWidgetTexture(Script(), Parts::ChildWidget<UITexture>(tile, "Thumbnail"),
                                                                     "TrackThumbnail", thumbnail, true));
    }
}

// Shows one race's ranks: highlights its tile, refreshes the world rank button, then fills the
// rows in turn. The highlight and the button are updated even when the race has no rank table.
Orvex::ManagedCoroutine UILeague::ShowTrackRank(int32_t raceNo) {
    ActivateTrackInfo(raceNo);
    LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        co_return;
    // Stays 0 when the race is not in the list or has no track record, and that 0 is then stored
    // as the selection and looked up in ShowWorldRank.
    int32_t trackUniqNo = 0;
    for (const auto& [key, race] : league->m_leagueRaceInfo)
        if (key == raceNo && race != nullptr)
            trackUniqNo = TrackProperty(*race, prop::track_uniq_no);
    league->m_selectTrackUniqNo = trackUniqNo;
    ShowWorldRank(trackUniqNo);
    // A share of the table is held here for the whole coroutine, so the rows stay valid while the
    // icons and flags load.
    std::shared_ptr<player_league_race_rank_table_info> table;
    if (league->m_all_race_rank_table == nullptr ||
        !league->m_all_race_rank_table->GetAllRaceRankTable(static_cast<int16_t>(raceNo), table) || table == nullptr)
        co_return;

    // Rows of ranks this race lacks would show the last track's players: they go out of view.
    const auto& rows = table->GetLeagueRaceRankTable();
    // Ranks are kept as text because they are compared with the names of the row objects.
    std::set<std::string> ranks;
    for (const auto& [rank, row] : rows)
        ranks.insert(std::to_string(rank));
    if (goTrackRankList) {
        const OrvexEngine::Transform list = goTrackRankList.transform();
        // Rows are hidden rather than destroyed, so a later track that has the rank can take them
        // up again. Going from ranks 1 to 5 to a race with 1 to 3 hides "4" and "5".
        for (int32_t child = 0; child < list.childCount(); ++child) {
            const GameObject shown = list.GetChild(child).gameObject();
            if (ranks.count(Orvex::ManagedStringToUTF8(shown.name())) == 0)
                shown.SetActive(false);
        }
    }
    for (size_t at = 0; at < rows.Count(); ++at) {
        const auto& [rank, entry] = *(rows.begin() + static_cast<std::ptrdiff_t>(at));
        Orvex::Vector3Layout place{};
        // trackRankPos writes the row's place into its second argument; a rank without one is
        // logged and its entry skipped.
        if (entry == nullptr || !trackRankPos(rank, place)) {
            Tovrel::Logging::Log::Error("UILeague: no track rank place for rank " + std::to_string(rank));
            continue;
        }
        const std::string name = std::to_string(rank);
        // Takes the row left by an earlier track if there is one and adds a new one otherwise.
        // This keeps the list at one row per rank.
        GameObject row = Parts::Child(goTrackRankList, name);
        if (!row)
            row = UITools::AddChild(goTrackRankList, prefTrackRank);
        if (!row)
            continue;
        // A new row needs the rank as its name, or the next call would not find it and would add
        // another.
        row.name(OrvexEngine::String(name.c_str()));
        row.transform().localPosition(place);
        row.SetActive(true);
        const int64_t playerNo = PlayerNumber::OfRow(*entry);
        const int32_t carNo = entry->GetPropTable(prop::car_no);
        const int32_t carLv = entry->GetPropTable(prop::car_lv);
        int32_t raceTime = entry->GetPropTable(prop::race_time);
        if (CarDetailInfoScrollItemTrigger* trigger = row.GetComponent<CarDetailInfoScrollItemTrigger>()) {
            trigger->carNo = static_cast<int16_t>(carNo);
            trigger->carLv = static_cast<int16_t>(carLv);
        }
        Parts::SetUserTrigger(Parts::Child(row, "Left"), playerNo);
        Parts::SetText(row, "Left/Point", std::to_string(entry->GetPropTable(prop::league_track_point)));
        const bool own = Parts::IsPlayer(playerNo);
        // Both backgrounds are set on every fill, since a reused row may have belonged to the
        // player on the last track.
        Parts::ShowChild(row, "Left/prefab_lgue_main_list_sub_on", own);
        Parts::ShowChild(row, "Left/prefab_lgue_main_list_sub", !own);
        Parts::SetColour(row, "Left/RaceTime", own ? colorActiveYellow : colorDeactiveYellow);
        Parts::SetColour(row, "Left/Rank", Parts::kWhite);
        Parts::SetColour(row, "Left/Nickname", Parts::kWhite);
        // An empty time becomes 0 before it is formatted, so the text is that of a zero time
        // rather than of the marker value.
        if (Util::IsEmptyRaceTime(raceTime))
            raceTime = 0;
        const RankData* records = RankData::get_instance();
        // The amateur league screen shares these rows; its changes are in the amateur store.
        const bool amateur = league->m_leagueProgress == 2;
        const int16_t race = static_cast<int16_t>(raceNo);
        // Without records the change reads as 0, which hides the arrow below.
        const int32_t change = records == nullptr ? 0
                               : amateur          ? records->AmateurLeagueRaceRankChange(race, playerNo)
                                                  : records->LeagueRaceRankChange(race, playerNo);
        if (change != 0) {
            Parts::SetSprite(row, "Left/RankChange", change > 0 ? "comm_rank_up" : "comm_rank_down");
            Parts::SetText(row, "Left/RankChange/Label", std::to_string(std::abs(change)));
            Parts::SetColour(row, "Left/RankChange/Label", colorActiveYellow);
        }
        // Set in both directions: a reused row would otherwise keep the arrow of the last track's
        // player.
        Parts::ShowChild(row, "Left/RankChange", change != 0);
        Parts::ShowChild(row, "Left/RankChange/Label", change != 0);
        Parts::SetPlayerText(row, "Left/Nickname", Parts::UTF8Of(entry->GetTextTable(prop::nickname)));
        Parts::ShowChild(row, "Left/Nickname", true);
        Parts::SetText(row, "Left/RaceTime", Util::RaceTimeToString(raceTime));
        Parts::ShowChild(row, "Left/RaceTime", true);
        // Read before the car icon wait, so that nothing after a wait in this pass needs the
        // entry.
        const std::string countryCode = Parts::UTF8Of(entry->GetTextTable(prop::country_code));
        // A positive car number decides between the two layouts. Car 12 loads "parts_car_12" and
        // shows rank and level; an entry without a car gets dashes, even though it holds a rank in
        // the table.
        if (carNo > 0) {
            Parts::SetText(row, "Left/Rank", name);
            Parts::SetText(row, "Left/RankSuffix", Parts::RankSuffix(rank));
            Parts::SetText(row, "Car/Level", std::to_string(carLv));
            Parts::SetSprite(row, "Car/CarGrade", Parts::CarGradeSprite(carNo));
            co_yield WaitForCoroutine(Script(), Parts::LoadWidgetTexture(Script(), Parts::ChildWidget<UITexture>(row, "Car/CarIcon"),
                                                                         "PartsCar", "parts_car_" + std::to_string(carNo),
                                                                         false));
        } else {
            Parts::SetText(row, "Left/Rank", "-");
            // The suffix and grade sprite are emptied because a reused row may still carry those
            // of a player with a car.
            Parts::SetText(row, "Left/RankSuffix", "");
            Parts::SetText(row, "Car/Level", "-");
            Parts::SetSprite(row, "Car/CarGrade", "");
            Parts::ShowChild(row, "Car/CarIcon", false);
        }
        for (const char* part : {"Left/Rank", "Car/Level", "Car/CarGrade"})
            Parts::ShowChild(row, part, true);
        // Hidden before the download, or a reused row would show the former player's flag beside
        // the new name while the right one loads.
        Parts::ShowChild(row, "Left/NationalFlag", false);
        co_yield WaitForCoroutine(Script(), Parts::LoadWidgetTexture(Script(), Parts::ChildWidget<UITexture>(row, "Left/NationalFlag"),
                                                                     "NationalFlag", countryCode, true));
    }
}

// Turns the chosen tile's lap count and name white and the others light gray. The number is
// matched against tile names, so it has to be the race number; one without a tile leaves them all
// gray.
void UILeague::ActivateTrackInfo(int32_t trackNo) {
    if (!goTrackList)
        return;
    const std::string chosen = TrackName(trackNo);
    const OrvexEngine::Transform list = goTrackList.transform();
    for (int32_t child = 0; child < list.childCount(); ++child) {
        const GameObject tile = list.GetChild(child).gameObject();
        const Orvex::ColorLayout colour =
            Orvex::ManagedStringToUTF8(tile.name()) == chosen ? Parts::kWhite : colorLightGray;
        Parts::SetColour(tile, "Lap/LapCount", colour);
        Parts::SetColour(tile, "TrackName", colour);
    }
}

void UILeague::ActiveLeagueRankBG(bool active) {
    if (UISprite* sprite = goLeagueRank ? goLeagueRank.GetComponent<UISprite>() : nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(active ? "lgue_main_title_on" : "lgue_main_title");
}

// Numbers below 1 stand for no tile on that side: (0, 3) only lights race 3, (3, 0) only clears
// it, and (2, 3) does both.
void UILeague::ChangeTrackBG(int32_t currentActiveNo, int32_t newActiveNo) {
    if (currentActiveNo >= 1)
        Parts::SetSprite(goTrackList, TrackName(currentActiveNo) + "/Background", "lgue_main_tab");
    if (newActiveNo >= 1)
        Parts::SetSprite(goTrackList, TrackName(newActiveNo) + "/Background", "lgue_main_tab_on");
}

// The two ends stay the same for both directions: forward runs from the first to the second, and
// backward returns along the same path. Callers therefore swap the flag, not the positions.
void UILeague::SlidePanel(const GameObject& panel, Orvex::Vector3Layout from, Orvex::Vector3Layout to, bool forward,
                          const char* onFinished) {
    if (!panel)
        return;
    // One tween per panel is reused, so that repeated slides do not pile up components moving the
    // same object.
    TweenPosition* tween = UITools::AddMissingComponent<TweenPosition>(panel);
    const OrvexEngine::ScriptBehaviour behaviour(tween);
    // Switched off while its ends and duration change, so that it cannot move the panel with half
    // of the old values.
    behaviour.enabled(false);
    tween->from = from;
    tween->to = to;
    tween->duration = kSlideSeconds;
    behaviour.enabled(true);
    // Attached before Play so that the callback is in place when the slide ends; null means the
    // caller needs no notice.
    if (onFinished != nullptr)
        EventDelegate::Add(tween->onFinished, Script(), onFinished, true);
    tween->Play(forward);
}

// Forward brings the track ranks in from the right edge, backward sends them out. Only the
// incoming slide asks for the callback that opens the click gate. With the panel inactive nothing
// moves and no callback comes.
void UILeague::TweenPanelTrackRank(bool forward) {
    if (!goPanelTrackRank || !goPanelTrackRank.activeSelf())
        return;
    SlidePanel(goPanelTrackRank, {screenWidth, 0, 0}, {0, 0, 0}, forward,
               forward ? ScriptMethodName<&UILeague::OnTweenPanelTrackRankFinish>() : nullptr);
}

// Runs opposite to the track rank panel: forward pushes the standings out to the right, backward
// brings them home. The callback therefore sits on the backward slide, so in either direction it
// is the arriving panel that opens the gate. The label is gray while the standings are away.
void UILeague::TweenPanelLeagueRank(bool forward) {
    SlidePanel(goPanelLeagueRank, {0, 0, 0}, {screenWidth, 0, 0}, forward,
               forward ? nullptr : ScriptMethodName<&UILeague::OnTweenPalenLeagueRankFinish>());
    Parts::SetColour(goPanelLeft, "LeagueRank/Label", forward ? colorLightGray : Parts::kWhite);
}

void UILeague::TweenSeasonRank(bool forward) {
    SlidePanel(goSeasonRank, kSeasonOut, kSeasonIn, forward, nullptr);
}

// Reached by method name from the tween, as is its counterpart below.
void UILeague::OnTweenPanelTrackRankFinish() {
    enableClick = true;
}

void UILeague::OnTweenPalenLeagueRankFinish() {
    enableClick = true;
}

// Puts the player's own rank letter on each tile whose race lists them. It needs the tiles from
// InitTrack; races without the player or without a tile are passed over.
void UILeague::ShowLeagueRaceRank() {
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr || league->m_all_race_rank_table == nullptr)
        return;
    for (const auto& [raceNo, table] : league->m_all_race_rank_table->GetAllRaceRankTable()) {
        if (table == nullptr)
            continue;
        for (const auto& [rank, row] : table->GetLeagueRaceRankTable()) {
            if (row == nullptr || !Parts::IsPlayerRow(*row))
                continue;
            const GameObject tile = Parts::Child(goTrackList, TrackName(raceNo));
            if (!tile)
                continue;
            // A listed rank without a race time does not count: rank 4 with an empty time gets
            // letter 0 instead.
            const bool timed = !Util::IsEmptyRaceTime(row->GetPropTable(prop::race_time));
            Parts::SetSprite(tile, "Rank/RankNum", Parts::RankLetter(timed ? rank : 0));
            Parts::ShowChild(tile, "Rank", true);
        }
    }
}

void UILeague::ShowWorldRank(int32_t trackUniqNo) {
    const LeagueState* league = LeagueManager::GetState();
    // Find gives a pointer to the stored value, hence the two checks below: the track may have no
    // entry, or its entry may be null.
    const auto* local = league != nullptr ? league->m_leagueWorldRankLocalDic.Find(trackUniqNo) : nullptr;
    // A track the server sent no ranking for reads as unranked.
    const int32_t rank = local != nullptr && *local != nullptr ? (*local)->GetPlayerRank() : 0;
    const GameObject button = m_goWorldRankButton;
    if (rank == 0) {
        Parts::ShowChild(button, "Label_worldRank_cnt", false);
        Parts::ShowChild(button, "Label_suffix", false);
        Parts::ShowChild(button, "Label_unRanked", true);
        return;
    }
    // A nonzero rank can only have come from a present table, so the dereference holds. The
    // player's own row has to be among the rows for the labels to change, but the number shown is
    // the table's player rank, not the row's key.
    for (const auto& [at, row] : (*local)->GetRankTable()) {
        if (row == nullptr || !Parts::IsPlayerRow(*row))
            continue;
        Parts::SetText(button, "Label_worldRank_cnt", "#" + std::to_string(rank));
        Parts::ShowChild(button, "Label_worldRank_cnt", true);
        Parts::ShowChild(button, "Label_suffix", true);
        Parts::ShowChild(button, "Label_unRanked", false);
    }
}

// Works like ShowWorldRank for the season table, with no suffix label to switch. A missing league,
// a missing table and a rank of 0 all read as unranked.
void UILeague::ShowSeasonRank() {
    const LeagueState* league = LeagueManager::GetState();
    const auto season = league != nullptr ? league->m_seasonLocalTable : nullptr;
    const int32_t rank = season != nullptr ? season->GetPlayerRank() : 0;
    if (rank == 0) {
        Parts::ShowChild(goSeasonRank, "Label_worldRank_cnt", false);
        Parts::ShowChild(goSeasonRank, "Label_unRanked", true);
        return;
    }
    for (const auto& [at, row] : season->GetRankTable()) {
        if (row == nullptr || !Parts::IsPlayerRow(*row))
            continue;
        Parts::SetText(goSeasonRank, "Label_worldRank_cnt", "#" + std::to_string(rank));
        Parts::ShowChild(goSeasonRank, "Label_worldRank_cnt", true);
        Parts::ShowChild(goSeasonRank, "Label_unRanked", false);
    }
}

// The gate closes first, so a second tap cannot start another load. Touch then stays off through
// the short delay until LoadRankScreen turns it on, while the gate remains closed until
// OnWorldRankClose.
void UILeague::OnClickWorldRankDetailButton() {
    if (!enableClick)
        return;
    enableClick = false;
    isShowWroldRank = true;
    MainMenuManager::EnableTouch(false);
    Game::StartCoroutine<&UILeague::ShowWorldRankDetailButtonEffect>(*this);
}

// Follows the same path as the world rank button and shares its flag, so one close handler serves
// both screens.
void UILeague::OnClickSeasonRankDetailButton() {
    if (!enableClick)
        return;
    enableClick = false;
    isShowWroldRank = true;
    MainMenuManager::EnableTouch(false);
    Game::StartCoroutine<&UILeague::ShowSeasonRankDetailButtonEffect>(*this);
}

void UILeague::OnWorldRankClose() {
    enableClick = true;
    isShowWroldRank = false;
}

// Starts the load as a separate coroutine and ends without waiting for it.
Orvex::ManagedCoroutine UILeague::ShowWorldRankDetailButtonEffect() {
    co_yield WaitForSeconds(kRankButtonSeconds);
    Script().StartCoroutine(LoadWorldRank(Orvex::ManagedStringFromUTF8("UIWorldRank"),
                                          Orvex::ManagedStringFromUTF8("LeagueWorldRank"))
                                .ToManagedObject());
}

Orvex::ManagedCoroutine UILeague::ShowSeasonRankDetailButtonEffect() {
    co_yield WaitForSeconds(kRankButtonSeconds);
    Script().StartCoroutine(LoadSeasonRank(Orvex::ManagedStringFromUTF8("UIWorldRank"),
                                           Orvex::ManagedStringFromUTF8("LeagueSeasonRank"))
                                .ToManagedObject());
}

// A plain function, not a coroutine: the atlas, the script handle and the opener delegate are all
// taken at the call, before LoadRankScreen begins to run. The template argument must match the
// component on the loaded asset, or the opener is not stored.
Orvex::ManagedCoroutine UILeague::LoadWorldRank(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    return LoadRankScreen(Script(), atlasLeague, bundleName, assetName, KeepOpener<UILeagueWorldRank>(*this));
}

// Differs from LoadWorldRank in the screen type whose opener field is filled; both assets come
// from the same bundle.
Orvex::ManagedCoroutine UILeague::LoadSeasonRank(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    return LoadRankScreen(Script(), atlasLeague, bundleName, assetName, KeepOpener<UILeagueSeasonRank>(*this));
}

} // namespace Game
