// Assets/league_cup/UILeagueAmateur.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/league_cup/UILeagueAmateur.h"

#include "Assets/data/LeagueManager.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/league_cup/LeagueScreenParts.h"
#include "Assets/league_cup/UILeagueAmateurScreen.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/SendClockManager.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

using brask::prop;
using Common::PopupType;
using Common::Util;
using OrvexEngine::GameObject;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;
namespace Parts = LeagueParts;

// Runs the amateur league screen from loading to leaving. Start loads the atlas, then requests the
// league summary, and the reply in OnSummary picks one of two ways: the final result panel when
// both final tables are present, otherwise the standings, record box and track tiles. Taps go
// through ClickRoutine, which works only while enableClick is true, and the back key goes to
// whichever panel is in front. Reward rows have to be created before the standings are filled,
// because the rows are later found by their rank as name.
constexpr int32_t kNoGrade = 5;
// The short pause after a tap before the grade pop-up opens or closes, and before the final
// panel's OK leaves the screen.
constexpr float kAmateurButtonSeconds = 0.1f;
constexpr float kAmateurReminderSeconds = 0.3f;
constexpr float kAmateurLoadingWaitSeconds = 0.2f;

Orvex::ManagedString* AmateurText(const char* text) {
    return Orvex::ManagedStringFromUTF8(text);
}

// std::to_string yields a std::string, so the plus joins text and does not move the pointer:
// Count("x", 3) gives "x3".
std::string Count(const char* prefix, int32_t count) {
    return prefix + std::to_string(count);
}

} // namespace

// Takes the first limit the sum does not exceed, so limits have to come with the strictest first.
// A limit without its own trophy count keeps the one before it. With limits {1, 100000, 30
// trophies} and {2, 110000, no trophies}, times 52000 and 53000 sum to 105000: the first limit
// fails but leaves 30 in trophies, the second matches, and the result is grade 2 with 30.
UILeagueAmateur::Grade UILeagueAmateur::GradeOf(const std::vector<int32_t>& times, const std::vector<Limit>& limits) {
    // Fewer than two times, or an empty one of them, earn no grade whatever the sum.
    if (times.size() < 2 || Util::IsEmptyRaceTime(times[0]) || Util::IsEmptyRaceTime(times[1]))
        return {kNoGrade, 0};
    const int32_t sum = times[0] + times[1];
    int32_t trophies = 0;
    for (const Limit& limit : limits) {
        if (limit.hasTrophies)
            trophies = limit.trophies;
        // The limit itself still counts: a sum of exactly 110000 earns the grade whose limit is
        // 110000.
        if (sum <= limit.raceTime)
            return {limit.grade, trophies};
    }
    return {kNoGrade, 0};
}

void UILeagueAmateur::Start() {
    ReportScreenFaults(kUILeagueAmateurScreen, *this);
    Game::StartCoroutine<&UILeagueAmateur::LoadAtlas>(*this);
    CoverReturnFromRace();
}

// The request starts only after the atlas has loaded, so the sprites set from the reply have their
// atlas by then.
Orvex::ManagedCoroutine UILeagueAmateur::LoadAtlas() {
    co_yield WaitForCoroutine(Script(), LoadAtalsTexture(atlasLeague, AmateurText("UILeagueAtlas")));
    Game::StartCoroutine<&UILeagueAmateur::RequestSummary>(*this);
    PartytrackPlugIn::SendEvent(Activity::FIRST_LEAGUE_MAIN_ENTER);
}

// Asks for the summary again without loading the atlas or sending the first-entry event.
void UILeagueAmateur::Start2() {
    Game::StartCoroutine<&UILeagueAmateur::RequestSummary>(*this);
}

// Only sends the request; the coroutine ends a frame later and does not wait for the reply, which
// reaches OnSummary through the callback.
Orvex::ManagedCoroutine UILeagueAmateur::RequestSummary() {
    if (LeagueState* league = LeagueManager::GetState()) {
        // The reply can come after the screen has gone, so the callback holds this guard instead
        // of a bare pointer and drops the reply when the guard tests false.
        const HeldBehaviour self(this);
        league->RequestPlayerLeagueRaceRankSummaryInLeague([self](int32_t result) {
            if (self)
                static_cast<UILeagueAmateur*>(self.GetLayout())->OnSummary(result);
        });
    }
    co_yield nullptr;
}

// Decides what the screen shows. A failed result stops here, before the back key is taken on and
// before anything is built.
void UILeagueAmateur::OnSummary(int32_t result) {
    if (OnSummaryFailure(result, true))
        return;
    LeagueState* league = LeagueManager::GetState();
    // The back key acts as the final panel's OK, so it is taken on this way too.
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &UILeagueAmateur::OnBackKey));
    // Both final tables are needed. With only one of them the screen goes on as a running league.
    if (league->m_final_reward_table != nullptr && league->m_league_final_rank_table != nullptr) {
        Game::StartCoroutine<&UILeagueAmateur::ShowFinalReward>(*this);
        DestroyBeforeMenu();
        return;
    }
    // Creates the standings rows that OnSetLeagueSummary looks up by name, so it has to run before
    // that coroutine starts.
    InitLeagueRewardInfo();
    // The background's horizontal scale times 800: a scale of 1.5 gives 1200. The track rank panel
    // is then parked that far to the right, ready to slide in. Without a background the width is 0
    // and the panel stays at the origin.
    screenWidth = trPanelBackground ? trPanelBackground.localScale().x * 800.0f : 0.0f;
    if (goPanelTrackRank)
        goPanelTrackRank.transform().localPosition({screenWidth, 0, 0});
    Game::StartCoroutine<&UILeagueAmateur::OnSetLeagueSummary>(*this);
    enableClick = true;
}

// Closes the front-most thing first: an open world rank or pop-up swallows the key, then the final
// panel acts as its OK, then the grade pop-up closes, and only then does the screen itself go
// back. Changing this order would let the key leave the screen from beneath an open panel.
void UILeagueAmateur::BackEvent() {
    if (isShowWroldRank)
        return;
    if (PopupShown())
        return;
    if (trPanelFinalReward && trPanelFinalReward.gameObject().activeInHierarchy()) {
        OnFinalRewardClose();
        return;
    }
    if (goPanelAmateurReward && goPanelAmateurReward.activeInHierarchy()) {
        Game::StartCoroutine<&UILeagueAmateur::CloseAmateurReward>(*this);
        return;
    }
    const GameObject back = Parts::Child(goPanelTop, "Texture/Back");
    if (!back)
        return;
    // Closes the tap gate before the back animation, as the Back button's own branch in
    // ClickRoutine does.
    enableClick = false;
    Script().StartCoroutine(ChangeBackButton(back).ToManagedObject());
}

void UILeagueAmateur::OnClick(GameObject goButton) {
    Game::StartCoroutine<&UILeagueAmateur::ClickRoutine>(*this, goButton);
}

// Finds the action from the tapped object's name. "GO" and "Back" have to match in full, while the
// others match by prefix, so "RewardButton" falls under "Reward" and "Track2" under "Track". A new
// button whose name begins with one of these prefixes would be caught by that branch.
Orvex::ManagedCoroutine UILeagueAmateur::ClickRoutine(GameObject goButton) {
    if (!goButton || !enableClick)
        co_return;
    const std::string name = Orvex::ManagedStringToUTF8(goButton.name());
    LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        co_return;
    if (name == "GO") {
        // The gate closes before the screen is left, so a second tap finds it shut.
        enableClick = false;
        Script().StartCoroutine(StartButtonEffect().ToManagedObject());
        co_return;
    }
    if (name.rfind("Reward", 0) == 0) {
        // The gate stays shut while the grade pop-up is open; CloseAmateurReward opens it again.
        enableClick = false;
        Game::StartCoroutine<&UILeagueAmateur::ShowReward>(*this);
        co_return;
    }
    if (name.rfind("LeagueRank", 0) == 0) {
        // A false answer means there is no track rank to leave, and the tap ends without a slide.
        if (!BeginLeaveTrackRank(*league))
            co_return;
        co_yield WaitForSeconds(0.3f);
        TweenPanelLeagueRank(false);
        co_return;
    }
    if (name.rfind("Track", 0) == 0) {
        enableClick = false;
        const int32_t index = TrackIndexOf(name.c_str());
        // Track numbers start at 1 and indexes at 0, so index 1 becomes track 2. A negative index,
        // for a name with no track in it, falls back to track 1.
        const int32_t trackNo = 1 + (index < 0 ? 0 : index);
        if (trackNo == league->m_selectTrackNo) {
            // Tapping the track already selected changes nothing, so the gate shut a few lines
            // above has to be opened again here.
            enableClick = true;
            co_return;
        }
        BeginEnterTrackRank(*league, trackNo, false);
        co_yield WaitForCoroutine(Script(), ShowTrackRank(trackNo));
        co_yield WaitForSeconds(0.1f);
        EndEnterTrackRank(trackNo);
        co_return;
    }
    if (name == "Back") {
        enableClick = false;
        Script().StartCoroutine(ChangeBackButton(goButton).ToManagedObject());
        co_return;
    }
    // A button this screen does not know loads nothing.
    Tovrel::Logging::Log::Error("UILeagueAmateur: no action for the button " + name);
}

// Fills the whole running-league screen while its panels are still hidden, and shows them together
// at the end. It yields between steps, so the data is spread over several frames.
Orvex::ManagedCoroutine UILeagueAmateur::OnSetLeagueSummary() {
    // The tiles have to be finished first: InitRecord copies the two track names out of their
    // labels.
    co_yield WaitForCoroutine(Script(), InitTrack());
    InitRecord();
    ShowLeagueRaceRank();
    LeagueState* league = LeagueManager::GetState();
    RankData* records = RankData::get_instance();
    if (league == nullptr || records == nullptr)
        co_return;
    Parts::SetText(goPanelTop, "Texture/RemainTime/Sprite/Hour", league->get_RemainHour());
    Parts::SetText(goPanelTop, "Texture/RemainTime/Sprite/Min", league->get_RemainMinute());
    // Without the amateur league's info the clock animation starts with a close time of 0.
    const int32_t closeTime =
        league->m_amateurLeagueInfo != nullptr ? league->m_amateurLeagueInfo->GetPropTable(prop::close_time) : 0;
    if (SendClockManager* clock = Parts::ChildWidget<SendClockManager>(goPanelTop, "Texture/RemainTime/SandGlass"))
        Script().StartCoroutine(clock->StartSendClockAnimation(closeTime).ToManagedObject());
    const auto standings = league->m_league_rank_table;
    if (standings != nullptr) {
        for (const auto& [rank, entry] : standings->GetLeagueRankTable()) {
            // A rank with no entry, or one whose row could not be filled, is passed over and gets
            // no flag.
            if (entry == nullptr || !Parts::FillStandingsRow(*this, *league, *records, *standings, 0, rank, *entry, true))
                continue;
            const GameObject row = Parts::Child(goLeagueRankList, std::to_string(rank));
            // Each flag is awaited before the next row is filled, so the panels shown further down
            // already have their flags.
            co_yield WaitForCoroutine(Script(), Parts::LoadWidgetTexture(Script(), Parts::ChildWidget<UITexture>(row, "Flag"),
                                                                         "NationalFlag",
                                                                         Parts::UTF8Of(entry->GetTextTable(prop::country_code)),
                                                                         false));
        }
    }
    // Serialized once after the loop over all rows, not per row; the race ranks below follow the
    // same pattern.
    records->SerializeAmateurLeagueRank();
    if (league->m_all_race_rank_table != nullptr) {
        for (const auto& [raceNo, table] : league->m_all_race_rank_table->GetAllRaceRankTable()) {
            if (table == nullptr)
                continue;
            for (const auto& [rank, row] : table->GetLeagueRaceRankTable()) {
                if (row == nullptr)
                    continue;
                // The call needs somewhere to write the last rank, but the value is not used here;
                // the loop is run for what the call does with the records.
                int32_t lastRank = 0;
                records->AmateurLeagueRaceLastRank(raceNo, brask::protocol::PlayerNumber::OfRow(*row), rank,
                                                   row->GetPropTable(prop::race_time), *table, lastRank);
            }
        }
    }
    records->SerializeAmateurLeagueRaceRank();
    enableClick = true;
    Parts::ShowChild(Script().gameObject(), "PanelBackground", true);
    for (const GameObject& panel : {goPanelTop, goPanelLeft, goPanelLeagueRank, goPanelTrackRank})
        Parts::Show(panel, true);
    DestroyBeforeMenu();
    // Lowered only after the panels are on. The league class pop-up's routines loop on this flag
    // before they show anything.
    isShowLoadingScreen = false;
    // The reminder to race appears only when the player has no league time yet and no final
    // standings exist. The wait gives the freshly shown screen a moment before the pop-up covers
    // it.
    if (Util::IsEmptyRaceTime(league->m_leagueRaceTime) && league->m_league_final_rank_table == nullptr) {
        co_yield WaitForSeconds(kAmateurReminderSeconds);
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localization::Localize("TITLE_LEAGUE"),
                                            Localization::Localize("LUI_PLEASE_START_RACE"),
                                            Localization::Localize("OK"), PopupType::POPUP_DEFAULT, this);
    }
}

// Collects the player's own time from each race in table order, then fills the two lines, their
// sum and the grade. The sum and grade need two entries; with fewer, the sum shows the no-record
// text and GradeOf returns grade 5.
void UILeagueAmateur::InitRecord() {
    const LeagueState* league = LeagueManager::GetState();
    std::vector<int32_t> times;
    if (league != nullptr && league->m_all_race_rank_table != nullptr)
        for (const auto& [raceNo, table] : league->m_all_race_rank_table->GetAllRaceRankTable()) {
            if (table == nullptr)
                continue;
            for (const auto& [rank, row] : table->GetLeagueRaceRankTable())
                if (row != nullptr && Parts::IsPlayerRow(*row))
                    times.push_back(row->GetPropTable(prop::race_time));
        }
    const GameObject box = Parts::Child(goPanelLeft, "TrackRecord");
    Parts::SetText(box, "1/TrackName", Parts::TextOf(goTrackList, "Track1/TrackName"));
    Parts::SetText(box, "2/TrackName", Parts::TextOf(goTrackList, "Track2/TrackName"));
    const std::string noRecord = Localization::Localize("LUI_AMA_NORECORD");
    const auto timeText = [&](int32_t time) { return Util::IsEmptyRaceTime(time) ? noRecord : Util::RaceTimeToString(time); };
    // Without two times the box says so instead of keeping the prefab's text.
    const int32_t first = times.size() >= 1 ? times[0] : 0;
    const int32_t second = times.size() >= 2 ? times[1] : 0;
    Parts::SetText(box, "1/RaceTime", timeText(first));
    Parts::SetText(box, "2/RaceTime", timeText(second));
    Parts::SetText(box, "Sum/RaceTime", times.size() >= 2 ? timeText(first + second) : noRecord);
    std::vector<Limit> limits;
    if (league != nullptr && league->m_reward_table_info != nullptr)
        for (const auto& [grade, achieve] : league->m_reward_table_info->GetAchieveTable()) {
            if (achieve == nullptr)
                continue;
            const auto* trophies = achieve->GetItemTable().Find(Parts::kTrophy);
            // The flag keeps a missing trophy count apart from a count of 0: only the missing one
            // lets GradeOf carry the earlier count on.
            limits.push_back({grade, achieve->GetPropTable(prop::race_time), trophies != nullptr,
                              trophies != nullptr ? *trophies : 0});
        }
    const Grade earned = GradeOf(times, limits);
    // Sprite numbers are one below the grade: grade 2 with 30 trophies shows "ms_rank_1" and
    // "x30", and no grade shows "ms_rank_4" and "x0".
    Parts::SetSprite(box, "Rank/Sprite", "ms_rank_" + std::to_string(earned.grade - 1));
    Parts::SetText(box, "Reward/Label", Count("x", earned.grade != kNoGrade ? earned.trophies : 0));
}

// Adds one standings row per rank in the reward table and fills its reward cells. A rank without
// items or without a place on the list is logged and skipped.
void UILeagueAmateur::InitLeagueRewardInfo() {
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr || league->m_reward_table_info == nullptr)
        return;
    for (const auto& [rank, items] : league->m_reward_table_info->GetRewardItemTable()) {
        Orvex::Vector3Layout at{};
        if (items == nullptr || !leagueRankPos(rank, at)) {
            Tovrel::Logging::Log::Error("UILeagueAmateur: no standings place for rank " + std::to_string(rank));
            continue;
        }
        const GameObject row = UITools::AddChild(goLeagueRankList, prefLeagueRank);
        if (!row)
            continue;
        // The rank becomes the row's name, the key by which OnSetLeagueSummary finds the row for
        // its flag.
        row.name(OrvexEngine::String(std::to_string(rank)));
        row.transform().localPosition(at);
        row.SetActive(true);
        const auto& table = items->GetItemTable();
        // Looked up before the loop because the trophy may come before the clover in the table,
        // and its position depends on whether a clover follows.
        const bool hasClover = table.Find(Parts::kClover) != nullptr;
        for (const auto& [key, count] : table) {
            const char* cell = key == Parts::kCoin         ? "RewardCoin"
                               : key == Parts::kTrophy     ? "RewardTrophy"
                               : key == Parts::kClover     ? "RewardClover"
                               : key == Parts::kGachaPoint ? "RewardCoupon"
                                                           : nullptr;
            // An item with no cell in the row is left out without a log entry.
            if (cell == nullptr)
                continue;
            Parts::SetText(row, std::string(cell) + "/Label", std::to_string(count));
            if (key == Parts::kTrophy && hasClover)
                if (const GameObject trophy = Parts::Child(row, cell))
                    trophy.transform().localPosition({130, 0, 0});
            Parts::ShowChild(row, cell, true);
        }
    }
}

Orvex::ManagedCoroutine UILeagueAmateur::ShowReward() {
    co_yield WaitForSeconds(kAmateurButtonSeconds);
    // The list doubles as the mark that the rows are filled: it starts hidden and is switched on
    // after the first fill. activeSelf is needed because the surrounding panel is hidden between
    // openings, which would make activeInHierarchy false each time.
    const GameObject list = Parts::Child(goPanelAmateurReward, "RewardList");
    if (list && list.activeSelf()) {
        Parts::Show(goPanelAmateurReward, true);
        co_return;
    }
    const LeagueState* league = LeagueManager::GetState();
    std::string lastLimit;
    if (league != nullptr && league->m_reward_table_info != nullptr)
        for (const auto& [grade, achieve] : league->m_reward_table_info->GetAchieveTable()) {
            if (achieve == nullptr)
                continue;
            const std::string row = std::to_string(grade);
            if (const auto* trophies = achieve->GetItemTable().Find(Parts::kTrophy))
                Parts::SetText(list, row + "/ItemCount", std::to_string(*trophies));
            lastLimit = Util::RaceTimeToString(achieve->GetPropTable(prop::race_time));
            Parts::SetText(list, row + "/RaceTime", lastLimit);
            Parts::SetText(list, row + "/RaceTime/Label", Localization::Localize("LUI_AMA_WITHIN"));
        }
    // Row 5 stands for times above the last limit, so it repeats that limit with the "exceed"
    // label. If the last grade's limit reads 2:00, row 5 reads 2:00 as well. With no grades the
    // text is empty.
    Parts::SetText(list, "5/RaceTime", lastLimit);
    Parts::SetText(list, "5/RaceTime/Label", Localization::Localize("LUI_AMA_EXCEED"));
    Parts::Show(list, true);
    Parts::Show(goPanelAmateurReward, true);
}

// Shared by the Close button and the back key. Only the outer panel is hidden; the list inside
// stays on, so the next opening skips the fill.
Orvex::ManagedCoroutine UILeagueAmateur::CloseAmateurReward() {
    co_yield WaitForSeconds(kAmateurButtonSeconds);
    Parts::Show(goPanelAmateurReward, false);
    enableClick = true;
}

void UILeagueAmateur::OnAmateurRewardClose() {
    Game::StartCoroutine<&UILeagueAmateur::CloseAmateurReward>(*this);
}

// Fills the final panel while it is hidden and shows it last, after the flags have loaded.
Orvex::ManagedCoroutine UILeagueAmateur::ShowFinalReward() {
    // One wait, not a loop: OnSetLeagueSummary, which lowers this flag, is not started on the
    // final path.
    if (isShowLoadingScreen)
        co_yield WaitForSeconds(kAmateurLoadingWaitSeconds);
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        co_return;
    const GameObject panel = trPanelFinalReward ? trPanelFinalReward.gameObject() : GameObject();
    // Stays 0 when the player has no row in the final standings; the rank sprite and the reward
    // lookup below then work with 0.
    int32_t playerRank = 0;
    const auto standings = league->m_league_final_rank_table;
    if (standings != nullptr)
        for (const auto& [rank, entry] : standings->GetLeagueRankTable()) {
            const std::string row = "RankList/" + std::to_string(rank);
            // The panel has six fixed rows, so a rank of 7 finds no child and is logged and
            // skipped.
            if (entry == nullptr || !Parts::Child(panel, row)) {
                Tovrel::Logging::Log::Error("UILeagueAmateur: no final row for rank " + std::to_string(rank));
                continue;
            }
            co_yield WaitForCoroutine(Script(), Parts::LoadWidgetTexture(Script(), Parts::ChildWidget<UITexture>(panel, row + "/Flag"),
                                                                         "NationalFlag",
                                                                         Parts::UTF8Of(entry->GetTextTable(prop::country_code)),
                                                                         false));
            Parts::SetUserTrigger(Parts::Child(panel, row), brask::protocol::PlayerNumber::OfRow(*entry));
            Parts::SetPlayerText(panel, row + "/Name", Parts::UTF8Of(entry->GetTextTable(prop::nickname)));
            Parts::SetText(panel, row + "/Point", std::to_string(entry->GetPropTable(prop::league_rank_point)));
            if (Parts::IsPlayerRow(*entry)) {
                playerRank = rank;
                Parts::ShowChild(panel, row + "/prefab_lgue_main_list/92_select", true);
            } else {
                Parts::ShowChild(panel, row + "/prefab_lgue_main_list/92_dim", true);
            }
        }
    Parts::SetSprite(panel, "Reward/RankLine/Rank", Parts::RankLetter(playerRank));
    std::shared_ptr<brask::protocol::game_item_info> items;
    if (league->m_final_reward_table != nullptr &&
        league->m_final_reward_table->GetRewardItemTable(static_cast<int16_t>(playerRank), items) && items != nullptr)
        for (const auto& [key, count] : items->GetItemTable()) {
            const char* cell = key == Parts::kClover ? "Reward/Clover"
                               : key == Parts::kTrophy ? "Reward/Trophy"
                               : key == Parts::kGachaPoint ? "Reward/Coupon"
                                                           : nullptr;
            if (cell == nullptr)
                continue;
            Parts::SetText(panel, std::string(cell) + "/Label", Count("x", count));
            Parts::ShowChild(panel, cell, true);
        }
    Parts::Show(panel, true);
}

// Touch goes off before the coroutine starts, and is not switched on again in this class.
void UILeagueAmateur::OnFinalRewardClose() {
    MainMenuManager::EnableTouch(false);
    Game::StartCoroutine<&UILeagueAmateur::ChangeFinalRewardOkButton>(*this);
}

Orvex::ManagedCoroutine UILeagueAmateur::ChangeFinalRewardOkButton() {
    // The OK and the back key both lead here: the league screen loads once.
    if (m_leavingFinal)
        co_return;
    // Set before the first yield, so a second call in the same frame already returns above.
    m_leavingFinal = true;
    const GameObject ok = Parts::Child(trPanelFinalReward, "OK");
    if (ok && ok.collider())
        ok.collider().enabled(false);
    UISoundEffectPlayer::PlayClip(EffectName::REWARD);
    co_yield WaitForSeconds(kAmateurButtonSeconds);
    co_yield WaitForEndOfFrame();
    co_yield WaitForCoroutine(Script(), LoadPanel(AmateurText("UILeague"), AmateurText("League")));
}

// Registers the class with UILeague as its base. The macros take the member names, so a renamed
// method or field has to be changed here too.
ORVEX_SCRIPT_CLASS(UILeagueAmateur) {
    DefineScriptClass<Self, UILeague>(image, nameSpace, "UILeagueAmateur")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(goPanelAmateurReward)
        ORVEX_FIELD(m_leavingFinal)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(Start2)
        ORVEX_METHOD(RequestSummary)
        ORVEX_METHOD(OnSummary)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(OnClick)
        ORVEX_METHOD(ClickRoutine)
        ORVEX_METHOD(OnSetLeagueSummary)
        ORVEX_METHOD(InitRecord)
        ORVEX_METHOD(InitLeagueRewardInfo)
        ORVEX_METHOD(ShowReward)
        ORVEX_METHOD(CloseAmateurReward)
        ORVEX_METHOD(OnAmateurRewardClose)
        ORVEX_METHOD(ShowFinalReward)
        ORVEX_METHOD(OnFinalRewardClose)
        ORVEX_METHOD(ChangeFinalRewardOkButton);
}

} // namespace Game
