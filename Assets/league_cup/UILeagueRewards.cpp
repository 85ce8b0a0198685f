// Assets/league_cup/UILeagueRewards.cpp: what the league pays, as the league screen shows it: the
// standings rows' rewards, the daily reward panel and its rank pop-up, the class rewards, the
// season rewards and the final result of a finished period.
#include "Assets/data/DataManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/Waits.h"
#include "Assets/league_cup/LeagueScreenParts.h"
#include "Assets/league_cup/UILeague.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/SendClockManager.h"
#include "OrvexEngine/Api/Collider.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <memory>
#include <string>

namespace Game {
namespace {

using brask::prop;
using brask::protocol::game_item_info;
using brask::protocol::game_league_season_rank_reward_table_info;
using brask::protocol::gc_ls_game_league_season_rank_table_ans;
using brask::protocol::gc_ls_game_league_season_rank_table_req;
using brask::protocol::PlayerNumber;
using Common::Util;
using OrvexEngine::GameObject;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;
namespace Parts = LeagueParts;

// The pause in seconds between the reward sound and the destruction of the panel, used for both
// the daily reward and the final result.
constexpr float kRewardButtonSeconds = 0.1f;
// How often, in seconds, ShowFinalReward checks again whether the loading screen has gone.
constexpr float kFinalLoadingSeconds = 0.2f;
// A class number in the reward table that stands for no class; SetRewardData skips it both when it
// fills the tables and when it wires the toggles.
constexpr int32_t kFillerClass = -1;
// Colour channels run from 0 to 1, so 88 of 255 becomes about 0.345. The daily pop-up uses this
// for clover counts outside the player's own rank.
constexpr Orvex::ColorLayout kCloverGreen{88 / 255.0f, 180 / 255.0f, 55 / 255.0f, 1};

// The object a known reward key shows in a standings row, on the daily panel, on the final panel
// and as the season reward's sprite; null where that place has none.
struct RewardPlaces {
    // The item key as the reward tables carry it; PlacesOf searches on this.
    int32_t key;
    // Callers pass the row, daily or final field to ShowRewardItems as a member pointer, which
    // lets one function fill three differently named layouts. The names must match the child
    // objects in the screen description.
    const char* row;
    const char* daily;
    const char* final;
    // A sprite name rather than a child object. It is set in each entry of the table below, so
    // OnSeasonReward uses it without a null check.
    const char* season;
};
// One line for each reward key. A null leaves that place without the item: kEvolveBase appears in
// a standings row and on the daily panel but is passed over on the final result.
constexpr RewardPlaces kRewardPlaces[] = {
    {Parts::kTrophy, "RewardTrophy", "Trophy", "Trophy", "comm_class_cup"},
    {Parts::kCoin, "RewardCoin", "Coin", "Coin", "comm_class_coin"},
    {Parts::kGachaPoint, "RewardCoupon", "Coupon", "Coupon", "comm_class_coupon"},
    {Parts::kGasolineTank, nullptr, nullptr, nullptr, "comm_class_gas"},
    {Parts::kClover, "RewardClover", "Clover", "Clover", "comm_class_clover"},
    {Parts::kEvolveBase, "RewardEvo", "Evol", nullptr, "evo_icon"},
    {Parts::kEvolveUnique, nullptr, nullptr, nullptr, "booster_unique"},
};

// A linear search over the short table. An unlisted key gives null, which callers must test before
// reading a place.
const RewardPlaces* PlacesOf(int32_t key) {
    for (const RewardPlaces& places : kRewardPlaces)
        if (places.key == key)
            return &places;
    return nullptr;
}

// Each known item of the reward shown at its place, its label the count as the place writes it.
template <typename Place>
void ShowRewardItems(const GameObject& parent, const game_item_info* items, Place place, const char* prefix) {
    // A rank may come without items; its objects then stay as they were.
    if (items == nullptr)
        return;
    for (const auto& [key, count] : items->GetItemTable()) {
        const RewardPlaces* places = PlacesOf(key);
        // Null covers two cases, an unknown key and a known key with no object at this place, and
        // both are skipped below.
        const char* object = places != nullptr ? places->*place : nullptr;
        if (object == nullptr)
            continue;
        // The text goes in before the object is shown. With the place "Coin", a count of 50 and
        // the prefix "x", "Coin/Label" reads "x50"; a standings row passes an empty prefix and
        // reads "50".
        Parts::SetText(parent, std::string(object) + "/Label", prefix + std::to_string(count));
        Parts::ShowChild(parent, object, true);
    }
}

} // namespace

// Creates one standings row for each paid rank that has a place on screen and fills in its reward
// objects. It adds copies without looking for existing rows, so a second call on a filled list
// would double them.
void UILeague::InitLeagueRewardInfo() {
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        return;
    // The last day of a period shows what its end pays.
    const auto& daily = league->m_daily_rank_reward_table;
    const auto& final = league->m_reward_table_info;
    // The whole hours left choose the table: 24 or more takes the daily one, 23 or fewer the one
    // paid at the end of the period.
    const bool useDaily = league->get_RemainHourInt() >= 24;
    // Just the chosen table has to be there; the other may be null without stopping the rows.
    if ((useDaily && daily == nullptr) || (!useDaily && final == nullptr))
        return;
    const auto& table = useDaily ? daily->GetRewardItemTable() : final->GetRewardItemTable();
    for (const auto& [rank, items] : table) {
        Orvex::Vector3Layout at{};
        // leagueRankPos writes the position into at and returns false for a rank with no place.
        // Such a rank is logged and skipped, and the others still get their rows.
        if (!leagueRankPos(rank, at)) {
            Tovrel::Logging::Log::Error("UILeague: no standings place for rank " + std::to_string(rank));
            continue;
        }
        const GameObject row = UITools::AddChild(goLeagueRankList, prefLeagueRank);
        if (!row)
            continue;
        // The row's name is its bare rank, such as "3", which is how a row is told from its
        // siblings under the list.
        row.name(OrvexEngine::String(std::to_string(rank).c_str()));
        row.transform().localPosition(at);
        row.SetActive(true);
        ShowRewardItems(row, items.get(), &RewardPlaces::row, "");
    }
}

// Fills and opens the daily reward panel. The flag is raised after the early return, so it is not
// left set when there is no panel to close; ChangeDailyRewardCloseButton clears it.
void UILeague::ShowDailyReward() {
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr || !trPanelDailyReward)
        return;
    isShowDailyReward = true;
    const GameObject panel = trPanelDailyReward.gameObject();
    // The order is fixed by the localized text's placeholders: {0} is the class name, {1} the days
    // and {2} the rank.
    Orvex::ManagedObject* const arguments[] = {
        Orvex::ManagedStringFromUTF8(league->get_classNoStringLocal().c_str()),
        Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &league->m_leagueDailyDays),
        Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &league->m_leagueDailyRank)};
    Parts::SetText(panel, "Desc1", Orvex::FormatComposite(Localization::Localize("LUI_DAILYREWARD_DESC1"), arguments));
    std::shared_ptr<game_item_info> items;
    // The lookup takes a 16-bit rank and hands the items back through its second argument. If the
    // rank has no entry, the panel still opens, with its reward objects left hidden.
    if (league->m_daily_reward_table != nullptr &&
        league->m_daily_reward_table->GetRewardItemTable(static_cast<int16_t>(league->m_leagueDailyRank), items))
        ShowRewardItems(panel, items.get(), &RewardPlaces::daily, "x");
    panel.SetActive(true);
}

void UILeague::OnDailyRewardOk() {
    Game::StartCoroutine<&UILeague::ChangeDailyRewardOkButton>(*this);
}

void UILeague::OnDailyRewardClose() {
    Game::StartCoroutine<&UILeague::ChangeDailyRewardCloseButton>(*this);
}

// Not a coroutine body itself: it hands back the one made by the close button, so OK and Close end
// the panel in the same way.
Orvex::ManagedCoroutine UILeague::ChangeDailyRewardOkButton() {
    return ChangeDailyRewardCloseButton();
}

// Ends the daily reward. The flag stays up through the pause, so the panel counts as shown until
// it has been destroyed.
Orvex::ManagedCoroutine UILeague::ChangeDailyRewardCloseButton() {
    UISoundEffectPlayer::PlayClip(EffectName::REWARD);
    co_yield WaitForSeconds(kRewardButtonSeconds);
    // Tested after the pause, because a second tap may have started another run that destroyed the
    // panel first.
    if (trPanelDailyReward)
        UITools::Destroy(trPanelDailyReward.gameObject());
    isShowDailyReward = false;
}

// Opens the pop-up listing what each daily rank pays, with the time left until the daily close.
// Texts and colours are rewritten on each opening, since OnCloseDailyReward merely hides the
// pop-up.
void UILeague::OnShowDailyReward() {
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr || !trPanelDailyRewardPopup)
        return;
    const GameObject popup = trPanelDailyRewardPopup.gameObject();
    Parts::SetText(popup, "Remain/RemainTime/Sprite/Hour", league->get_DailyRemainHour());
    Parts::SetText(popup, "Remain/RemainTime/Sprite/Min", league->get_DailyRemainMinute());
    // The sand clock's animation runs as a coroutine of this screen's script and starts from the
    // remaining close time, cut to a whole number.
    if (SendClockManager* clock = Parts::ChildWidget<SendClockManager>(popup, "Remain/RemainTime/SandGlass"))
        Script().StartCoroutine(
            clock->StartSendClockAnimation(static_cast<int32_t>(league->get_DailyRemainCloseTime())).ToManagedObject());
    // Becomes true once the player has a non-empty race time on at least one track. Without it a
    // player who holds a rank but has not raced would see that rank highlighted as earned.
    bool raced = false;
    if (league->m_all_race_rank_table != nullptr) {
        for (const auto& [raceNo, table] : league->m_all_race_rank_table->GetAllRaceRankTable()) {
            if (table == nullptr)
                continue;
            for (const auto& [rank, row] : table->GetLeagueRaceRankTable())
                raced = raced || (row != nullptr && Parts::IsPlayerRow(*row) &&
                                  !Util::IsEmptyRaceTime(row->GetPropTable(prop::race_time)));
        }
    }
    if (league->m_daily_rank_reward_table != nullptr) {
        for (const auto& [rank, items] : league->m_daily_rank_reward_table->GetRewardItemTable()) {
            // The screen describes rows "Rank1" to "Rank6"; a paid rank without such a row is
            // passed over.
            const GameObject row = Parts::Child(popup, "Rank" + std::to_string(rank));
            if (!row)
                continue;
            Parts::SetText(row, "LabelRank", "#" + std::to_string(rank));
            // Both conditions are needed. With league rank 2 and a recorded time, row 2 takes the
            // highlight colour; with no time, row 2 looks like the rest.
            const bool own = rank == league->m_leagueRank && raced;
            // Colours are set in both cases rather than just for the player's row, so a highlight
            // from an earlier opening does not linger after the rank changes.
            Parts::SetColour(row, "LabelClover", own ? Parts::kColor5 : kCloverGreen);
            Parts::SetColour(row, "LabelCoin", own ? Parts::kColor5 : Parts::kWhite);
            Parts::SetColour(row, "LabelRank", own ? Parts::kColor5 : Parts::kWhite);
            if (items == nullptr)
                continue;
            // A row has labels for clovers and coins alone, so other items in the reward are not
            // listed here.
            for (const auto& [key, count] : items->GetItemTable()) {
                if (key == Parts::kClover)
                    Parts::SetText(row, "LabelClover", std::to_string(count));
                else if (key == Parts::kCoin)
                    Parts::SetText(row, "LabelCoin", std::to_string(count));
            }
        }
    }
    popup.SetActive(true);
}

void UILeague::OnCloseDailyReward() {
    if (trPanelDailyRewardPopup)
        trPanelDailyRewardPopup.gameObject().SetActive(false);
}

// Shows the loading progress, asks for the class reward tables and passes the result to
// OnShowClassReward.
void UILeague::RequestClassReward() {
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->ShowLoadingProgress();
    LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        return;
    // The answer can come after the screen has gone. The callback keeps this holder by value and
    // tests it before turning it back into a UILeague.
    const HeldBehaviour self(this);
    league->RequestLeagueClassReward([self](int32_t result) {
        if (self)
            static_cast<UILeague*>(self.GetLayout())->OnShowClassReward(result);
    });
}

// Takes the result of the class reward request: 1 opens the pop-up, and any other value goes to
// ShowErrorResult.
void UILeague::OnShowClassReward(int32_t result) {
    DestroyBeforeMenu();
    if (result != 1) {
        ShowErrorResult(result, false);
        return;
    }
    enableClick = true;
    Game::StartCoroutine<&UILeague::SetRewardData>(*this);
}

// Fills the class reward pop-up on its first successful opening and wires its toggles. Later
// openings just show it again, with the table chosen last still in view.
Orvex::ManagedCoroutine UILeague::SetRewardData() {
    if (!trPanelClassReward)
        co_return;
    const GameObject popup = trPanelClassReward.gameObject();
    if (isClassRewardInitialized) {
        popup.SetActive(true);
        co_return;
    }
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr || league->m_ClassRewardTable == nullptr)
        co_return;
    // A copy of the shared pointer, so the tables stay alive across the wait below even if the
    // league state replaces them.
    const auto classes = league->m_ClassRewardTable;
    for (const auto& [classNo, table] : classes->GetRewardTableInfo()) {
        const std::string toggle = "Toggle" + std::to_string(classNo);
        // A class is filled if it has a table and the pop-up has a label for it. Class 3, for
        // example, needs "Toggle3/Label", and its ranks go under "RewardTable3/1",
        // "RewardTable3/2" and so on.
        if (classNo == kFillerClass || !Parts::Child(popup, toggle + "/Label") || table == nullptr)
            continue;
        Parts::SetText(popup, toggle + "/Label", Localization::Localize(LeagueState::GetClassNoKey(classNo)));
        const std::string rewards = "RewardTable" + std::to_string(classNo) + "/";
        for (const auto& [rank, items] : table->GetRewardItemTable()) {
            const std::string at = rewards + std::to_string(rank);
            Parts::SetSprite(popup, at + "/Rank", Parts::RankLetter(rank));
            if (items == nullptr)
                continue;
            for (const auto& [key, count] : items->GetItemTable()) {
                if (key == Parts::kTrophy)
                    Parts::SetText(popup, at + "/Reward/Trophy/Count", std::to_string(count));
                else if (key == Parts::kGachaPoint)
                    Parts::SetText(popup, at + "/Reward/Coupon/Count", std::to_string(count));
            }
        }
    }
    // The player's own class is made visible before the pop-up opens, so it does not come up
    // without a table during the wait that follows.
    Parts::ShowChild(popup, "RewardTable" + std::to_string(league->m_classNo), true);
    popup.SetActive(true);
    co_yield WaitForFixedUpdate();
    // Goes through the same handler as a tap, so the checkmark and the visible table agree from
    // the start.
    if (const GameObject current = Parts::Child(popup, "Toggle" + std::to_string(league->m_classNo)))
        OnClassToggle(current);
    // Each class's toggle shows its own table and hides the others.
    for (const auto& [classNo, table] : classes->GetRewardTableInfo()) {
        const GameObject toggle = classNo == kFillerClass ? GameObject() : Parts::Child(popup, "Toggle" + std::to_string(classNo));
        if (!toggle)
            continue;
        // The toggles are not in the screen's button list, so their messages are set up here. An
        // existing component is reused, and the collider gives the toggle an area that can be
        // touched.
        UIButtonMessage* message = UITools::AddMissingComponent<UIButtonMessage>(toggle);
        message->target = Script().gameObject();
        message->functionName = Orvex::ManagedStringFromUTF8(ScriptMethodName<&UILeague::OnClassToggle>());
        UITools::AddWidgetCollider(toggle);
    }
    // Set last, after the wait and the wiring, so that an opening which returned early for want of
    // data is filled on the next try.
    isClassRewardInitialized = true;
}

// Shows one class's table and checkmark and hides those of the others. It needs a toggle named
// "Toggle" followed by the class number.
void UILeague::OnClassToggle(GameObject toggle) {
    if (!toggle || !trPanelClassReward)
        return;
    const GameObject popup = trPanelClassReward.gameObject();
    // "Toggle" has six letters, so "Toggle4" leaves "4". The comparison below is between texts, so
    // no number has to be parsed.
    const std::string chosen = Orvex::ManagedStringToUTF8(toggle.name()).substr(6);
    // The six classes match the six toggles and reward tables of the screen description; a change
    // to one has to be made in both.
    for (int32_t classNo = 1; classNo <= 6; ++classNo) {
        const bool on = std::to_string(classNo) == chosen;
        Parts::ShowChild(popup, "RewardTable" + std::to_string(classNo), on);
        Parts::ShowChild(popup, "Toggle" + std::to_string(classNo) + "/Checkmark", on);
    }
}

// Hides the pop-up and keeps it, because isClassRewardInitialized promises that its filled tables
// and wired toggles still exist.
void UILeague::OnClassRewardClose() {
    if (trPanelClassReward)
        trPanelClassReward.gameObject().SetActive(false);
}

// Requests the season reward table. enableClick is lowered for the length of the request, so a
// second tap does not send another, and OnSeasonReward raises it again.
void UILeague::OnClickSeasonRewardButton() {
    if (!enableClick)
        return;
    enableClick = false;
    using Closure = RequestClosure<gc_ls_game_league_season_rank_table_req, gc_ls_game_league_season_rank_table_ans>;
    const HeldBehaviour self(this);
    // A slot shared by the two callbacks: the first puts the answer's table in it, and the second
    // reads it when the result arrives. The outer pointer keeps the slot alive after this method
    // returns.
    auto table = std::make_shared<std::shared_ptr<game_league_season_rank_reward_table_info>>();
    Closure::SendGameTable(
        [table](const std::shared_ptr<gc_ls_game_league_season_rank_table_ans>& ans) {
            *table = ans->GetSeasonRankRewardTable();
        },
        [self, table](int32_t result) {
            if (!self)
                return;
            UILeague& screen = *static_cast<UILeague*>(self.GetLayout());
            // A failed request stores null, so a table from an earlier request is not mistaken for
            // the current one.
            screen.m_native.Get().seasonRewards = result == 1 ? *table : nullptr;
            screen.OnSeasonReward(result);
        });
}

// Lays the stored season table over the pop-up's range rows and marks the range that holds the
// player's rank. Clicks are allowed again before the result is tested, so a failure does not leave
// the buttons dead.
void UILeague::OnSeasonReward(int32_t result) {
    enableClick = true;
    const auto table = m_native.Get().seasonRewards;
    if (result != 1 || !m_goSeasonRewardPopup)
        return;
    const LeagueState* league = LeagueManager::GetState();
    // A missing season ranking reads as rank 0, which ticks no range.
    const int32_t myRank =
        league != nullptr && league->m_seasonLocalTable != nullptr ? league->m_seasonLocalTable->GetPlayerRank() : 0;
    const GameObject popup = m_goSeasonRewardPopup;
    // As many ranges as the pop-up has both a range row and a reward cell for.
    for (int32_t row = 1;; ++row) {
        const GameObject range = Parts::Child(popup, "Rank" + std::to_string(row));
        const GameObject cell = Parts::Child(popup, "Reward" + std::to_string(row));
        if (!range || !cell)
            break;
        // Table keys count from 1 like the rows. A row without an entry is hidden together with
        // its reward cell, and the loop goes on because a later row may have one.
        const auto* entry = table != nullptr ? table->GetSeasonRankTable().Find(static_cast<int16_t>(row)) : nullptr;
        if (entry == nullptr || *entry == nullptr) {
            range.SetActive(false);
            cell.SetActive(false);
            continue;
        }
        // Shown explicitly, because an earlier opening may have hidden this row.
        range.SetActive(true);
        cell.SetActive(true);
        const int32_t begin = (*entry)->GetPropTable(prop::range_begin);
        const int32_t end = (*entry)->GetPropTable(prop::range_end);
        Parts::SetText(range, "Label_begin", std::to_string(begin));
        Parts::SetText(range, "Label_end", std::to_string(end));
        // Both ends belong to the range: rank 10 ticks a range of 4 to 10, while rank 11 does not.
        // The check is also switched off here when the rank has moved since the last opening.
        Parts::ShowChild(range, "Sprite_check", begin <= myRank && myRank <= end);
        if ((*entry)->GetItemInfo() == nullptr)
            continue;
        for (const auto& [key, count] : (*entry)->GetItemInfo()->GetItemTable()) {
            // A cell has a single label and sprite, so each item writes over the one before. A key
            // missing from kRewardPlaces sets the count and leaves the sprite alone.
            Parts::SetText(cell, "Label", std::to_string(count));
            if (const RewardPlaces* places = PlacesOf(key))
                Parts::SetSprite(cell, "Sprite", places->season);
        }
    }
    popup.SetActive(true);
}

void UILeague::OnCloseSeasonRewardPopup() {
    if (m_goSeasonRewardPopup)
        m_goSeasonRewardPopup.SetActive(false);
}

// Shows the result of the finished period. It waits for the loading screen to go, fills the
// standings row by row while the panel is still hidden, then adds the player's reward and opens
// the panel.
Orvex::ManagedCoroutine UILeague::ShowFinalReward() {
    // Raised before the first wait, so the result already counts as showing while the loading
    // screen is still up.
    isShowFinalReward = true;
    while (isShowLoadingScreen)
        co_yield WaitForSeconds(kFinalLoadingSeconds);
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr || !trPanelFinalReward)
        co_return;
    const GameObject panel = trPanelFinalReward.gameObject();
    Parts::SetText(panel, "Title/Class", Localization::Localize(LeagueState::GetClassNoKey(league->m_lastClassNo)));
    // The league information carries the running period's number and the title names the one
    // before it: with league_no 12 the title gets 11.
    int32_t period = (league->m_leagueInfo != nullptr ? league->m_leagueInfo->GetPropTable(prop::league_no) : 0) - 1;
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &period)};
    Parts::SetText(panel, "Title/Label", Orvex::FormatComposite(Localization::Localize("LUI_FINALRESULT_TITLE"), arguments));
    int32_t playerRank = 0;
    // Holds the standings by its own pointer, since the loop waits for a flag texture in each
    // filled row and the league state may change meanwhile.
    if (const auto standings = league->m_league_final_rank_table) {
        const auto& rows = standings->GetLeagueRankTable();
        // Steps by index and asks for begin and Count afresh on each pass, so no iterator is
        // carried from one row's wait into the next pass.
        for (size_t at = 0; at < rows.Count(); ++at) {
            const auto& [rank, entry] = *(rows.begin() + static_cast<std::ptrdiff_t>(at));
            const GameObject row = entry != nullptr ? Parts::Child(panel, "RankList/" + std::to_string(rank)) : GameObject();
            if (!row) {
                Tovrel::Logging::Log::Error("UILeague: no final result row for rank " + std::to_string(rank));
                continue;
            }
            // The row's texts follow once the flag load has finished, so rows are completed one
            // after another in table order.
            co_yield WaitForCoroutine(Script(), Parts::LoadWidgetTexture(Script(), Parts::ChildWidget<UITexture>(row, "Flag"),
                                                                         "NationalFlag",
                                                                         Parts::UTF8Of(entry->GetTextTable(prop::country_code)),
                                                                         false));
            Parts::SetUserTrigger(row, PlayerNumber::OfRow(*entry));
            Parts::SetPlayerText(row, "Name", Parts::UTF8Of(entry->GetTextTable(prop::nickname)));
            Parts::SetText(row, "Point", std::to_string(entry->GetPropTable(prop::league_rank_point)));
            // The player's row gets the selected background and gives the rank used for the reward
            // below; the others get the dim one. Both backgrounds start hidden in the screen
            // description.
            const bool own = Parts::IsPlayerRow(*entry);
            if (own)
                playerRank = rank;
            Parts::ShowChild(row, own ? "prefab_lgue_main_list/92_select" : "prefab_lgue_main_list/92_dim", true);
        }
    }
    // The rank is still 0 here if the player was not found among the rows shown.
    Parts::SetSprite(panel, "Reward/RankLine/Rank", Parts::RankLetter(playerRank));
    // Fetched again because the waits above may have outlasted the state read at the start.
    league = LeagueManager::GetState();
    std::shared_ptr<game_item_info> items;
    if (league != nullptr && league->m_final_reward_table != nullptr &&
        league->m_final_reward_table->GetRewardItemTable(static_cast<int16_t>(playerRank), items))
        ShowRewardItems(Parts::Child(panel, "Reward"), items.get(), &RewardPlaces::final, "x");
    panel.SetActive(true);
}

void UILeague::OnFinalRewardClose() {
    // Once: the back key and a second tap reach here while the panel closes.
    if (!isShowFinalReward || !trPanelFinalReward)
        return;
    const GameObject ok = Parts::Child(trPanelFinalReward, "OK");
    // A disabled collider on the OK button marks a close already under way, since
    // ChangeFinalRewardOkButton switches it off as its first step.
    if (ok && ok.collider() && !ok.collider().enabled())
        return;
    // Touch stays off until ChangeFinalRewardOkButton turns it back on at its end; an early exit
    // added between the two would leave the menu without input.
    MainMenuManager::EnableTouch(false);
    Game::StartCoroutine<&UILeague::ChangeFinalRewardOkButton>(*this);
}

// Closes the final result and moves on to the class ladder.
Orvex::ManagedCoroutine UILeague::ChangeFinalRewardOkButton() {
    const GameObject ok = trPanelFinalReward ? Parts::Child(trPanelFinalReward, "OK") : GameObject();
    if (ok && ok.collider())
        ok.collider().enabled(false);
    UISoundEffectPlayer::PlayClip(EffectName::REWARD);
    co_yield WaitForSeconds(kRewardButtonSeconds);
    // The ladder is started before the panel is destroyed, with the end of the frame between them,
    // so it has begun by the time the result disappears.
    Game::StartCoroutine<&UILeague::ShowLeagueClass>(*this);
    co_yield WaitForEndOfFrame();
    if (trPanelFinalReward)
        UITools::Destroy(trPanelFinalReward.gameObject());
    MainMenuManager::EnableTouch(true);
    // Lowered last, so the result counts as showing until its panel has been destroyed and touch
    // is back.
    isShowFinalReward = false;
}

} // namespace Game
