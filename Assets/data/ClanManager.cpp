// Assets/data/ClanManager.cpp
#include "Assets/data/ClanManager.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/HubListenerDoor.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/RecordReading.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/garage/player_card_info.h"
#include "Assets/protocol/garage/player_card_table_info.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/vocabulary/error_code.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace Game {
namespace {

using namespace brask::protocol;
using brask::prop;
using Common::Util;

// These two codes get more than a plain failure report: the first clears mHasClan, the second
// drops a withdrawn join request from the held table.
constexpr int32_t kNoClanResult = static_cast<int32_t>(brask::error_code::lobby::you_have_no_clan);
constexpr int32_t kNoJoinRequest = static_cast<int32_t>(brask::error_code::lobby::already_cancel_request_join_clan);
// RefreshClanJoinRequestList cuts the join requests into pages of this many entries.
constexpr size_t kJoinRequestPage = 6;
constexpr int64_t kClanSecondsPerMinute = 60;
constexpr int64_t kClanSecondsPerHour = 3600;
constexpr int64_t kClanSecondsPerDay = 86400;

// Fills a clan request on its own header: the money snapshot, what the operation writes, then
// compressing; the handler takes every answer, whatever its result.
template <class reqT, class ansT>
void SendClan(const std::function<void(reqT&)>& fill, std::function<void(const std::shared_ptr<ansT>&)> onAnswer) {
    // fill runs before this function returns, so the fills below may capture locals by reference.
    // onAnswer is handed to the sender, so the answer lambdas capture by value, and those that
    // capture this need the ClanState to exist when they run.
    NetSender<reqT, ansT> sender;
    reqT& req = *sender.GetReq();
    req.SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    fill(req);
    // Set after fill, because fill may put a new header on the request through NewHeader, and a
    // key set on the earlier header would be lost with it.
    req.GetRequestInfo()->SetPropTable(kCompressingKey, 1);
    sender.Send(std::move(onAnswer));
}

// The same for a request whose header is made new before its keys are set.
template <class reqT>
void NewHeader(reqT& req) {
    // Must come before a fill sets its header keys, since those set earlier stay behind on the
    // replaced header.
    req.SetRequestInfo(player_request_info::New());
}

template <class ansT>
int32_t ClanResult(const ansT& ans) {
    // The narrowing makes the result signed before it widens again: the 16-bit pattern 0xFFFF
    // comes out as -1, not 65535.
    return static_cast<int16_t>(ans.GetResult());
}

// A missing header reads as 0, so a caller that must tell a missing header from a value of 0 needs
// the overload below.
int32_t AnswerValue(const std::shared_ptr<player_answer_info>& header, int16_t key) {
    return header != nullptr ? header->GetPropTable(key) : 0;
}

// With no header this returns false and leaves value as it was, so a caller can pass a field that
// should then keep its content.
bool AnswerValue(const std::shared_ptr<player_answer_info>& header, int16_t key, int32_t& value) {
    return header != nullptr && header->GetPropTable(key, value);
}

// The result can be null, so each user below tests it before use.
DataStore* ClanStore() { return DataManager::GetStore(); }

// The player's holding of a badge prize: coins and gacha points from the store's money, a card the
// garage knows as an experience or car card by the garage's count, anything else from the money.
int32_t HoldingBefore(int32_t itemNo) {
    const DataStore* store = ClanStore();
    if (store == nullptr)
        return 0;
    // Coins and gacha points skip the garage and go straight to the money lookup.
    if (itemNo != prop::coin && itemNo != prop::gacha_point) {
        IGarageDataManager& garage = Orvex::GetModuleInterface<IGarageDataManager>();
        if (garage.IsExpCard(itemNo) || garage.IsValidCarCard(itemNo))
            return garage.GetCarCardCount(itemNo);
    }
    // Also reached by items the garage does not count as cards. A key the money table lacks counts
    // as a holding of 0.
    const auto* money = store->moneyInfoDic.Find(static_cast<int16_t>(itemNo));
    return money != nullptr ? *money : 0;
}

// The three ranges include both ends and hold ten numbers: 16016 is a ticket, 16017 is not.
// RequestPlayerBadgeGacha ignores an item number outside them.
bool IsBadgeExchangeTicket(int32_t itemNo) {
    return (itemNo >= 16013 && itemNo <= 16016) || (itemNo >= 16024 && itemNo <= 16026) ||
           (itemNo >= 16034 && itemNo <= 16036);
}

// Picks the prize out of the answer's money table, whose other entries still go to the store but
// are not reported as the prize.
bool IsBadgePrizeMoney(int32_t key) {
    return key == prop::gacha_point || key == prop::coin || (key >= 22611 && key <= 22615);
}

std::string Numbered(const char* key, int64_t value) {
    return LocalizeWithNumber(key, static_cast<int32_t>(value));
}

// The day, hour or minute count of a span, in the three keys given.
std::string SpanText(int64_t span, const char* dayKey, const char* hourKey, const char* minuteKey) {
    // Just the largest unit that is not zero is shown. 93600 seconds (26 hours) gives the day key
    // with 1, 7500 gives the hour key with 2, and 45 gives the minute key with 0.
    if (span / kClanSecondsPerDay > 0)
        return Numbered(dayKey, span / kClanSecondsPerDay);
    const int64_t hours = span / kClanSecondsPerHour % 24;
    if (hours > 0)
        return Numbered(hourKey, hours);
    const int64_t minutes = span / kClanSecondsPerMinute % 60;
    // A negative span fails the day and hour tests and ends here, where the count is held at 0, so
    // a passed deadline never shows a negative number.
    return Numbered(minuteKey, minutes > 0 ? minutes : 0);
}

// A whole number of the JSON, whatever its sign; none for any other member.
std::optional<int64_t> WholeNumber(const nlohmann::json& message, const char* name) {
    const auto member = message.find(name);
    // is_number_integer holds for signed and unsigned members but not for floats: 1 is taken, 1.0
    // gives none.
    if (member == message.end() || !member->is_number_integer())
        return std::nullopt;
    return member->get<int64_t>();
}

// The pointer leads into message itself, so it is valid while message lives unchanged. Null stands
// for an absent member as well as one that is not text.
const std::string* TextMember(const nlohmann::json& message, const char* name) {
    const auto member = message.find(name);
    return member != message.end() && member->is_string() ? member->get_ptr<const std::string*>() : nullptr;
}

// The localized format with one text argument, which stays an argument: player text never becomes
// the format.
std::string WithTextArgument(const std::string& key, const std::string& argument) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedStringFromUTF8(argument.data(), argument.size())};
    return Orvex::FormatComposite(Localization::Localize(key), arguments);
}

} // namespace

// Null while there is no manager instance, so callers must test it. The state belongs to the
// manager and must not be deleted.
ClanState* ClanManager::GetState() {
    ClanManager* manager = GetInstance();
    return manager != nullptr ? &manager->State() : nullptr;
}

// Tells the server the season and member-list visit the player last saw, both 0 without rank data.
// The season is sent in any case, the visit time just when it is above 0.
void ClanState::RequestPlayerClan(ResultCallback callback) {
    RankData* rank = RankData::get_instance();
    const int32_t visitedSeason = rank != nullptr ? rank->get_LastestClanMatchSeason() : 0;
    const int32_t visitedTime = rank != nullptr ? rank->get_ClanMemberLastVisitedTime() : 0;
    SendClan<gc_ls_player_clan_req, gc_ls_player_clan_ans>(
        [&](gc_ls_player_clan_req& req) {
            req.GetRequestInfo()->SetPropTable(prop::clan_visited_match_season, visitedSeason);
            if (visitedTime > 0)
                req.GetRequestInfo()->SetPropTable(prop::clan_member_list_last_visited_time, visitedTime);
        },
        [this, callback = std::move(callback)](const std::shared_ptr<gc_ls_player_clan_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            // Success reloads the clan fields. The no-clan code clears mHasClan but leaves the
            // other fields with their last values, so readers should test mHasClan first. Any
            // other failure changes nothing. The callback comes last and therefore sees the
            // updated state.
            if (result == kResultSuccess)
                TakeClanAnswer(*ans);
            else if (result == kNoClanResult)
                mHasClan = false;
            callback(result);
        });
}

// Spreads a successful answer over the fields that the remaining-time getters and later requests
// read. It overwrites nearly all of them, so it must not run on a failed answer.
template <typename Answer>
void ClanState::TakeClanAnswer(const Answer& ans) {
    const std::shared_ptr<player_answer_info>& info = ans.GetAnswerInfo();
    // Taken just while the held reward is 0, so a later answer cannot wipe it: with 50 held and 0
    // in the answer, 50 stays.
    if (mClanDailyReward == 0)
        mClanDailyReward = AnswerValue(info, prop::clan_daily_reward);
    mClanRankDiff = AnswerValue(info, prop::clan_rank_diff);
    mClanSeasonStatus = AnswerValue(info, prop::clan_season_status);
    mClanSeasonStatusExpireInSec = AnswerValue(info, prop::clan_season_status_expire_in_sec);
    // The remaining seconds become a fixed end time, so the getters can count down without another
    // request. At time 1000 with 600 left the end is 1600; at 1300 the getter finds 300 seconds,
    // or 5 minutes.
    mSeasonStatusEndTime = Util::GetCurTime() + mClanSeasonStatusExpireInSec;
    mClanMatchSeason = AnswerValue(info, prop::clan_match_season);
    mClanBreakupInSec = AnswerValue(info, prop::clan_breakup_in_sec);
    // The same conversion for the break-up, read by get_mRemainBreakUpTime.
    mBreakUpTime = Util::GetCurTime() + mClanBreakupInSec;
    mClanEntryCount = AnswerValue(info, prop::clan_entry_count);
    mClanEntryPlayer = AnswerValue(info, prop::clan_entry_player);
    mClanMatchResult = AnswerValue(info, prop::clan_match_result);
    mClanNewbieCount = AnswerValue(info, prop::clan_newbie_count);
    mClanJoinRequestCount = AnswerValue(info, prop::clan_join_request_count);

    mClanInfo = CopyOf(ans.GetClanInfo());
    // When there is no clan info, the fields below are read from this empty record, so the
    // previous clan's values do not linger.
    const clan_info none;
    const clan_info& clan = mClanInfo != nullptr ? *mClanInfo : none;
    mClanNo = clan.GetPropTable(prop::clan_no);
    mClanPublic = clan.GetPropTable(prop::clan_public);
    mClanAggressive = clan.GetPropTable(prop::clan_aggresive);
    mClanPoint = clan.GetPropTable(prop::clan_point);
    mClanGrade = clan.GetPropTable(prop::clan_grade);
    mClanLimitLevel = clan.GetPropTable(prop::clan_limit_level);
    mClanName = clan.GetTextTable(prop::clan_name);
    mClanRank = clan.GetPropTable(prop::clan_rank);
    mClanWelcome = clan.GetTextTable(prop::clan_welcome);
    mClanAuthority = clan.GetPropTable(prop::clan_authority);
    mClanWin = clan.GetPropTable(prop::clan_win);
    mClanDraw = clan.GetPropTable(prop::clan_draw);
    mClanLose = clan.GetPropTable(prop::clan_lose);
    mClanWinningStreak = clan.GetPropTable(prop::clan_winning_streak);
    mClanMatchPoint = clan.GetPropTable(prop::clan_match_point);
    mClanMemberCount = clan.GetPropTable(prop::clan_member_count);
    mClanNickname = clan.GetTextTable(prop::nickname);
    // This value is kept by the player manager rather than here, and is dropped when there is no
    // such manager.
    if (PlayerDataManager* player = PlayerDataManager::get_instance())
        player->playerClanValue = clan.GetPropTable(prop::max_clan_mission_no);
    // Must follow the assignment of mClanNo above, or the listener would be asked about the
    // previous clan.
    Orvex::GetModuleInterface<IHubListener>().HasNewClanArticle(mClanNo);

    // In any other season status the enemy clan from an earlier answer is kept, so readers should
    // look at mClanSeasonStatus as well.
    if (mClanSeasonStatus == 2)
        mEnemyClan = CopyOf(ans.GetEnemyClanInfo());
    // Treats a match result and its two clans as one unit: all three are replaced or all three are
    // cleared, so a result is never paired with the clans of another match.
    const auto takeResult = [](const std::shared_ptr<clan_match_result_info>& result, int32_t& outcome,
                               Held<clan_match_result_info>& held, Held<clan_simple_info>& clan1,
                               Held<clan_simple_info>& clan2) {
        // The test itself fills outcome. A result that lacks the clan_match_result key is handled
        // as no result at all.
        if (result != nullptr && result->GetPropTable(prop::clan_match_result, outcome)) {
            held = CopyOf(result);
            clan1 = CopyOf(result->GetClan1Info());
            clan2 = CopyOf(result->GetClan2Info());
            return;
        }
        held.reset();
        clan1.reset();
        clan2.reset();
        // -1 marks that there is no result. It is written after the lookup, so it also replaces
        // anything a failed lookup left behind.
        outcome = -1;
    };
    takeResult(ans.GetMatchResult(), mMatchOutcome, mMatchResult, mMatchResultClan1, mMatchResultClan2);
    takeResult(ans.GetLatestMatchResult(), mLatestMatchOutcome, mLatestMatchResult, mLatestMatchClan1,
               mLatestMatchClan2);
    // The money table goes to the shared store, not to a clan field. An answer without money info
    // leaves the store alone.
    if (DataStore* store = ClanStore(); store != nullptr && ans.GetMoneyInfo() != nullptr)
        store->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
    mHasClan = true;
}

void ClanState::RequestPlayerRecommendClan(ResultCallback callback, const std::u16string* name) {
    // A null name leaves the key off the request, which asks for recommendations without a search.
    // An empty name is still sent.
    const std::optional<std::u16string> searched = name != nullptr ? std::optional(*name) : std::nullopt;
    SendClan<gc_ls_player_recommend_clan_req, gc_ls_player_recommend_clan_ans>(
        [&](gc_ls_player_recommend_clan_req& req) {
            if (searched)
                req.SetTextTable(prop::clan_name, *searched);
        },
        [this, callback = std::move(callback)](const std::shared_ptr<gc_ls_player_recommend_clan_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            // A failed request leaves the earlier list in place. RequestPlayerJoinClan replaces
            // this same list.
            if (result == kResultSuccess)
                mClanList = CopyOf(ans->GetListInfo());
            callback(result);
        });
}

void ClanState::RequestPlayerMakeClan(ResultCallback callback, const std::u16string& name, const std::u16string&,
                                      int32_t costCoin, int32_t clanPublic, int32_t clanAggressive,
                                      int32_t clanLimitLevel) {
    SendClan<gc_ls_player_make_clan_req, gc_ls_player_make_clan_ans>(
        [&](gc_ls_player_make_clan_req& req) {
            req.SetTextTable(prop::clan_name, name);
            req.GetRequestInfo()->SetPropTable(prop::cost_coin, costCoin);
            req.GetRequestInfo()->SetPropTable(prop::clan_public, clanPublic);
            req.GetRequestInfo()->SetPropTable(prop::clan_aggresive, clanAggressive);
            req.GetRequestInfo()->SetPropTable(prop::clan_limit_level, clanLimitLevel);
        },
        [callback = std::move(callback)](const std::shared_ptr<gc_ls_player_make_clan_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            // Success updates the money here, but the clan fields and mHasClan wait until an
            // answer goes through TakeClanAnswer, as RequestPlayerClan's does.
            if (DataStore* store = ClanStore(); result == kResultSuccess && store != nullptr && ans->GetMoneyInfo())
                store->UpdatePlayerMoneyInfo(ans->GetMoneyInfo()->GetPropTable());
            callback(result);
        });
}

// Finds the prize in up to three parts of the answer and reports how much the holding grew. The
// money and card tables carry new totals, so the holding before the update is subtracted.
void ClanState::RequestPlayerBadgeGacha(BadgeGachaCallback callback, int32_t costClanBadge, int32_t clanBadge) {
    SendClan<gc_ls_player_badge_gacha_run_req, gc_ls_player_badge_gacha_run_ans>(
        [&](gc_ls_player_badge_gacha_run_req& req) {
            req.GetRequestInfo()->SetPropTable(prop::cost_clan_badge, costClanBadge);
            req.GetRequestInfo()->SetPropTable(prop::clan_badge, clanBadge);
        },
        [callback = std::move(callback)](const std::shared_ptr<gc_ls_player_badge_gacha_run_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            if (result != kResultSuccess) {
                callback(result, 0, 0);
                return;
            }
            // Three sources are tried in rising priority: the ticket named here, then a prize in
            // the money table, then a card. A later match replaces an earlier one, and with no
            // match itemNo stays 0.
            int32_t itemNo = AnswerValue(ans->GetAnswerInfo(), prop::item_no);
            int32_t count = AnswerValue(ans->GetAnswerInfo(), prop::item_count);
            if (!IsBadgeExchangeTicket(itemNo))
                itemNo = count = 0;
            if (ans->GetMoneyInfo() != nullptr) {
                // The whole table is scanned without stopping, so if several keys are prize money
                // the last one visited is reported.
                for (const auto& [key, value] : ans->GetMoneyInfo()->GetPropTable()) {
                    if (IsBadgePrizeMoney(key)) {
                        itemNo = key;
                        count = value;
                    }
                }
            }
            if (ans->GetCardTableInfo() != nullptr) {
                // Cards outrank money and tickets. An entry without card data is skipped and does
                // not replace a prize found earlier.
                for (const auto& [cardNo, card] : ans->GetCardTableInfo()->GetCardTable()) {
                    if (card != nullptr) {
                        itemNo = cardNo;
                        count = card->GetPropTable(prop::card_count);
                    }
                }
            }
            // Must be read before the store takes the answer below. Afterwards the store would
            // already hold the new total and the difference would come out as 0.
            const int32_t previous = HoldingBefore(itemNo);
            if (DataStore* store = ClanStore()) {
                if (ans->GetMoneyInfo() != nullptr)
                    store->UpdatePlayerMoneyInfo(ans->GetMoneyInfo()->GetPropTable());
                if (ans->GetCardTableInfo() != nullptr)
                    store->UpdatePlayerCardInfoDic(ans->GetCardTableInfo()->GetCardTable());
            }
            // With 1000 coins held and 1500 in the answer, the callback gets the coin number and
            // 500. Without a store the holding before counts as 0, so the full count is reported.
            callback(kResultSuccess, itemNo, count - previous);
        });
}

void ClanState::RequestPlayerClanRankList(RankListCallback callback, const std::u16string* name, int32_t page) {
    const std::optional<std::u16string> searched = name != nullptr ? std::optional(*name) : std::nullopt;
    SendClan<gc_ls_player_clan_rank_list_req, gc_ls_player_clan_rank_list_ans>(
        [&](gc_ls_player_clan_rank_list_req& req) {
            if (searched)
                req.SetTextTable(prop::clan_name, *searched);
            req.GetRequestInfo()->SetPropTable(prop::scroll_page, page);
        },
        [this, page, callback = std::move(callback)](const std::shared_ptr<gc_ls_player_clan_rank_list_ans>& ans) {
            // The page is captured at the call and handed back with the answer, failed or not, so
            // the caller knows which page it belongs to.
            const int32_t result = ClanResult(*ans);
            bool hasMore = false;
            if (result == kResultSuccess) {
                // The list is replaced, not extended: it holds the last page received, and a
                // caller that scrolls must gather the earlier pages itself.
                mClanRankList = CopyOf(ans->GetListInfo());
                // Just the value 1 means that more pages follow. A missing header reads as 0 and
                // ends the scrolling.
                hasMore = AnswerValue(ans->GetAnswerInfo(), prop::scroll_more) == 1;
            }
            callback(result, page, hasMore);
        });
}

// Sends settings that differ from the held ones, so those fields must be current: with limit level
// 10 held, passing 10 sends no key and passing 12 sends 12.
void ClanState::RequestPlayerEditClan(ResultCallback callback, const std::u16string& welcome, int32_t clanPublic,
                                      int32_t clanAggressive, int32_t clanLimitLevel, int32_t cancelBreakUp,
                                      int32_t leave) {
    SendClan<gc_ls_player_edit_clan_req, gc_ls_player_edit_clan_ans>(
        [&](gc_ls_player_edit_clan_req& req) {
            player_request_info& header = *req.GetRequestInfo();
            if (clanPublic != mClanPublic)
                header.SetPropTable(prop::clan_public, clanPublic);
            if (clanLimitLevel != mClanLimitLevel)
                header.SetPropTable(prop::clan_limit_level, clanLimitLevel);
            if (clanAggressive != mClanAggressive)
                header.SetPropTable(prop::clan_aggresive, clanAggressive);
            if (welcome != mClanWelcome)
                req.SetTextTable(prop::clan_welcome, welcome);
            // clan_forced_fire with 0 cancels a break-up. It is sent just for authority 0, the
            // level GetClanAuthorityString maps to CLAN_MASTER; for other levels the flag is
            // ignored.
            if (cancelBreakUp == 1 && mClanAuthority == 0)
                header.SetPropTable(prop::clan_forced_fire, 0);
            // Set last: a leave keeps the cancel's place and wins.
            if (leave == 1)
                header.SetPropTable(prop::clan_forced_fire, 1);
        },
        [this, callback = std::move(callback)](const std::shared_ptr<gc_ls_player_edit_clan_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            if (result == kResultSuccess) {
                const std::shared_ptr<player_answer_info>& info = ans->GetAnswerInfo();
                // The fields are passed by reference and the return values are ignored on purpose:
                // with no header, the held settings stay as they are.
                AnswerValue(info, prop::clan_public, mClanPublic);
                AnswerValue(info, prop::clan_limit_level, mClanLimitLevel);
                AnswerValue(info, prop::clan_aggresive, mClanAggressive);
                AnswerValue(info, prop::clan_breakup_in_sec, mClanBreakupInSec);
                // The welcome text is read from the answer itself, while the numbers above come
                // from its header.
                ans->GetTextTable(prop::clan_welcome, mClanWelcome);
            }
            callback(result);
        });
}

// Takes the members and join requests from a successful answer and returns the visit time held
// before it, so the callback can tell what is new since the last visit.
template <typename Answer>
int32_t ClanState::TakeMemberLists(const Answer& ans) {
    mClanMemberList = CopyOf(ans.GetListInfo());
    mJoinRequestTable = CopyOf(ans.GetRequestListInfo());
    // The pages are built from the table, so they must be rebuilt after it is replaced.
    RefreshClanJoinRequestList();
    RankData* rank = RankData::get_instance();
    // Read before the new time is stored. With 500 held and 900 in the answer, this call returns
    // 500 and the next one returns 900.
    const int32_t before = rank != nullptr ? rank->get_ClanMemberLastVisitedTime() : 0;
    int32_t visited = 0;
    // The null test comes first, so the lookup and the store are skipped without rank data. The
    // held time also stays when the answer does not carry the key.
    if (rank != nullptr && AnswerValue(ans.GetAnswerInfo(), prop::clan_member_list_last_visited_time, visited))
        rank->set_ClanMemberLastVisitedTime(visited);
    return before;
}

void ClanState::RequestPlayerClanMemberList(VisitCallback callback) {
    // This request has no keys of its own; the empty fill leaves it with the money snapshot and
    // the compressing key from SendClan.
    SendClan<gc_ls_player_clan_member_list_req, gc_ls_player_clan_member_list_ans>(
        [](gc_ls_player_clan_member_list_req&) {},
        [this, callback = std::move(callback)](const std::shared_ptr<gc_ls_player_clan_member_list_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            // A failure reports 0 as the visit time and leaves the lists and the stored time
            // untouched.
            callback(result, result == kResultSuccess ? TakeMemberLists(*ans) : 0);
        });
}

// Answers one player's request to join, with deny choosing between refusal and acceptance. The
// flag is passed back to the callback in all outcomes, so it can word its message.
void ClanState::RequestClanJoinAccept(JoinAcceptCallback callback, int64_t playerNo, bool deny) {
    SendClan<gc_ls_player_join_clan_accept_req, gc_ls_player_join_clan_accept_ans>(
        [&](gc_ls_player_join_clan_accept_req& req) {
            NewHeader(req);
            req.GetRequestInfo()->SetPropTable(prop::clan_join_request_deny, deny ? 1 : 0);
            req.SetRequestPlayerNo(playerNo);
            req.GetRequestInfo()->SetPropTable(prop::clan_no, mClanNo);
        },
        [this, playerNo, deny,
         callback = std::move(callback)](const std::shared_ptr<gc_ls_player_join_clan_accept_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            if (result == kResultSuccess) {
                // A successful answer brings both lists anew, so the old ones are emptied and
                // released before TakeMemberLists fills them and rebuilds the pages.
                if (mClanMemberList != nullptr)
                    mClanMemberList->Clear();
                if (mJoinRequestTable != nullptr)
                    mJoinRequestTable->Clear();
                mClanMemberList.reset();
                mJoinRequestTable.reset();
                callback(result, TakeMemberLists(*ans), deny);
                return;
            }
            // The player withdrew the request in the meantime. Removing the entry here makes it
            // vanish from the pages without fetching the lists again, though the callback still
            // gets the error code.
            if (result == kNoJoinRequest && mJoinRequestTable != nullptr) {
                // Declared without a reference, so the loop walks its own copy of the list while
                // RemoveRequestList changes the table's.
                const auto requests = mJoinRequestTable->GetRequestList();
                for (const auto& entry : requests) {
                    if (entry != nullptr && entry->GetPlayerNo() == playerNo)
                        mJoinRequestTable->RemoveRequestList(entry);
                }
                // Rebuilt once after the loop, so later entries move up and no page keeps a gap.
                RefreshClanJoinRequestList();
            }
            callback(result, 0, deny);
        });
}

void ClanState::RequestPlayerEidtClanMamber(ResultCallback callback, int32_t authority, int32_t fire,
                                            int64_t playerNo) {
    SendClan<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
        [&](gc_ls_player_edit_clan_member_req& req) {
            req.SetPlayerNo(playerNo);
            // 0 is a real authority, so a negative value stands for no change: -1 with fire 1
            // sends the removal alone.
            if (authority >= 0)
                req.GetRequestInfo()->SetPropTable(prop::clan_authority, authority);
            if (fire == 1)
                req.GetRequestInfo()->SetPropTable(prop::clan_forced_fire, 1);
        },
        [this, callback = std::move(callback)](const std::shared_ptr<gc_ls_player_edit_clan_member_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            int32_t own = 0;
            // The answer may carry the player's own new authority. Just the value 3, which
            // GetClanAuthorityString maps to CLAN_NORMALCLASS, is taken over; any other value
            // leaves mClanAuthority alone.
            if (result == kResultSuccess && AnswerValue(ans->GetAnswerInfo(), prop::clan_authority, own) && own == 3)
                mClanAuthority = 3;
            callback(result);
        });
}

void ClanState::RequestPlayerJoinClan(JoinCallback callback, int32_t clanNo, int32_t cancel) {
    // Recorded when the request goes out. A cancel of 1 gives false and any other value true, the
    // same test that picks the key sent below.
    mJoinRequested = cancel != 1;
    SendClan<gc_ls_player_join_clan_req, gc_ls_player_join_clan_ans>(
        [&](gc_ls_player_join_clan_req& req) {
            // The header is replaced first, so the two keys that follow land on the one that is
            // sent.
            NewHeader(req);
            req.GetRequestInfo()->SetPropTable(prop::clan_join_request_cancel, cancel == 1 ? 1 : 0);
            req.GetRequestInfo()->SetPropTable(prop::clan_no, clanNo);
        },
        [this, callback = std::move(callback)](const std::shared_ptr<gc_ls_player_join_clan_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            // Read whatever the result is, so a refused player can also be told a waiting time.
            const int32_t remain = AnswerValue(ans->GetAnswerInfo(), prop::clan_join_remain_time);
            if (result == kResultSuccess)
                mClanList = CopyOf(ans->GetListInfo());
            callback(result, remain, mJoinRequested);
        });
}

void ClanState::RequestPlayerClanInvite(ResultCallback callback, const std::u16string* nickname) {
    const std::optional<std::u16string> invitee = nickname != nullptr ? std::optional(*nickname) : std::nullopt;
    SendClan<gc_ls_player_clan_invite_req, gc_ls_player_clan_invite_ans>(
        [&](gc_ls_player_clan_invite_req& req) {
            // Without a nickname the key is left off; an empty nickname is still sent.
            if (invitee)
                req.SetTextTable(prop::nickname, *invitee);
        },
        [callback = std::move(callback)](const std::shared_ptr<gc_ls_player_clan_invite_ans>& ans) {
            // No clan state changes here; the caller gets the bare result.
            callback(ClanResult(*ans));
        });
}

void ClanState::RequestPlayerClanInviteReply(JoinCallback callback, int32_t messageNo, int32_t reply) {
    SendClan<gc_ls_player_clan_invite_reply_req, gc_ls_player_clan_invite_reply_ans>(
        [&](gc_ls_player_clan_invite_reply_req& req) {
            req.GetRequestInfo()->SetPropTable(prop::message_no, messageNo);
            req.GetRequestInfo()->SetPropTable(prop::message_reply, reply);
        },
        [callback = std::move(callback)](const std::shared_ptr<gc_ls_player_clan_invite_reply_ans>& ans) {
            // The last argument is fixed at false because this callback type is shared with
            // RequestPlayerJoinClan, which passes mJoinRequested there. An accepted invitation
            // does not set mHasClan; that takes an answer through TakeClanAnswer.
            callback(ClanResult(*ans), AnswerValue(ans->GetAnswerInfo(), prop::clan_join_remain_time), false);
        });
}

void ClanState::RequestPlayerClanInviteMessage(InviteMessageCallback callback, int32_t messageNo) {
    SendClan<gc_ls_player_clan_invite_message_req, gc_ls_player_clan_invite_message_ans>(
        [&](gc_ls_player_clan_invite_message_req& req) {
            req.GetRequestInfo()->SetPropTable(prop::message_no, messageNo);
        },
        [callback = std::move(callback)](const std::shared_ptr<gc_ls_player_clan_invite_message_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            // The inviting clan goes straight to the callback and not into mClanInfo, which
            // describes the player's own clan. A failure passes null.
            callback(result, result == kResultSuccess ? CopyOf(ans->GetClanInfo()) : nullptr);
        });
}

void ClanState::RequestPlayerClanMatchRecord(ResultCallback callback) {
    SendClan<gc_ls_player_clan_match_record_req, gc_ls_player_clan_match_record_ans>(
        [&](gc_ls_player_clan_match_record_req& req) {
            // The season comes from the last answer TakeClanAnswer took, so RequestPlayerClan
            // should have succeeded before this. The attack and defence requests depend on it in
            // the same way.
            req.GetRequestInfo()->SetPropTable(prop::clan_match_season, mClanMatchSeason);
        },
        [this, callback = std::move(callback)](const std::shared_ptr<gc_ls_player_clan_match_record_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            if (result == kResultSuccess) {
                // The records and their race info are replaced together, and a failure keeps the
                // earlier pair.
                mMatchRecordList = CopyOf(ans->GetRecordList());
                mMatchRaceInfo = CopyOf(ans->GetRaceInfo());
            }
            callback(result);
        });
}

void ClanState::RequestClanAttackMatch(ResultCallback callback) {
    SendClan<gc_ls_player_clan_attack_match_req, gc_ls_player_clan_attack_match_ans>(
        [&](gc_ls_player_clan_attack_match_req& req) {
            req.GetRequestInfo()->SetPropTable(prop::clan_match_season, mClanMatchSeason);
        },
        [this, callback = std::move(callback)](const std::shared_ptr<gc_ls_player_clan_attack_match_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            if (result == kResultSuccess) {
                // Both clans and the list come from one answer, so they always describe the same
                // match.
                mAttackClan1 = CopyOf(ans->GetClan1Info());
                mAttackClan2 = CopyOf(ans->GetClan2Info());
                mAttackList = CopyOf(ans->GetInfoList());
            }
            callback(result);
        });
}

void ClanState::RequestClanDefenceMatch(ResultCallback callback) {
    SendClan<gc_ls_player_clan_defence_match_req, gc_ls_player_clan_defence_match_ans>(
        [&](gc_ls_player_clan_defence_match_req& req) {
            req.GetRequestInfo()->SetPropTable(prop::clan_match_season, mClanMatchSeason);
        },
        [this, callback = std::move(callback)](const std::shared_ptr<gc_ls_player_clan_defence_match_ans>& ans) {
            const int32_t result = ClanResult(*ans);
            if (result == kResultSuccess) {
                // The car, time and track are plain header values, each 0 when the answer has no
                // header; the clans, list and race info are parts of their own.
                const std::shared_ptr<player_answer_info>& info = ans->GetAnswerInfo();
                mDefenceCarNo = AnswerValue(info, prop::car_no);
                mDefenceCarLv = AnswerValue(info, prop::car_lv);
                mDefenceRaceTime = AnswerValue(info, prop::race_time);
                mDefenceTrackUniqNo = AnswerValue(info, prop::track_uniq_no);
                mDefenceClan1 = CopyOf(ans->GetClan1Info());
                mDefenceClan2 = CopyOf(ans->GetClan2Info());
                mDefenceList = CopyOf(ans->GetInfoList());
                mDefenceRaceInfo = CopyOf(ans->GetRaceInfo());
            }
            callback(result);
        });
}

// Cuts the table into pages in its own order. 23 requests give pages of 6, 6, 6 and 5. Call it
// after each change to mJoinRequestTable, because the pages do not follow the table by themselves.
void ClanState::RefreshClanJoinRequestList() {
    if (mJoinRequestTable == nullptr)
        return;
    mJoinRequestPages.clear();
    std::vector<std::shared_ptr<clan_join_request_player_info>> page;
    for (const auto& entry : mJoinRequestTable->GetRequestList()) {
        page.push_back(entry);
        if (page.size() == kJoinRequestPage) {
            mJoinRequestPages.push_back(std::move(page));
            // A vector that was moved from is valid but has no guaranteed content; clearing it
            // makes it empty before the next page is filled.
            page.clear();
        }
    }
    // Adds the last, partly filled page. With 12 requests there are two full pages and nothing is
    // left, so no empty page is added.
    if (!page.empty())
        mJoinRequestPages.push_back(std::move(page));
}

void ClanState::DummyData() {
    if (mJoinRequestTable == nullptr)
        mJoinRequestTable = clan_join_request_player_table_info::New();
    // Blank requests are appended to whatever the table holds, so each call adds 23 more. They
    // reach the pages once RefreshClanJoinRequestList runs.
    for (int i = 0; i < 23; ++i)
        mJoinRequestTable->AddRequestList(clan_join_request_player_info::New());
}

// Worked out from the clock at each call, so the text is current without a new answer. After the
// end time it shows 0 minutes.
std::string ClanState::get_mRemainTime() const {
    return SpanText(mSeasonStatusEndTime - Util::GetCurTime(), "DAY", "HOUR", "MIN");
}

std::string ClanState::get_mRemainBreakUpTime() const {
    return SpanText(mBreakUpTime - Util::GetCurTime(), "DAY", "HOUR", "MIN");
}

// Counts all the hours left, with no split into days: 2 days and 3 hours give "51h". Seven hours
// give "7h" without padding, and less than one hour gives "00h".
std::string ClanState::get_mRemainHour() const {
    const int64_t hours = (mSeasonStatusEndTime - Util::GetCurTime()) / kClanSecondsPerHour;
    return hours <= 0 ? "00h" : std::to_string(hours) + "h";
}

// The minutes within the current hour, meant to stand beside get_mRemainHour: 7500 seconds left
// give "2h" there and "5m" here.
std::string ClanState::get_mRemainMinute() const {
    const int64_t minutes = (mSeasonStatusEndTime - Util::GetCurTime()) / kClanSecondsPerMinute % 60;
    return minutes <= 0 ? "00m" : std::to_string(minutes) + "m";
}

std::string ClanManager::GetClanAuthorityString(int32_t authority) {
    // The authority is the index, so the order of the keys is fixed by the numbers in use. A value
    // outside 0 to 3 gives an empty string.
    static const char* const kKeys[] = {"CLAN_MASTER", "CLAN_SUBMASTER", "CLAN_HIGHCLASS", "CLAN_NORMALCLASS"};
    return authority >= 0 && authority <= 3 ? Localization::Localize(kKeys[authority]) : std::string();
}

std::string ClanManager::GetClanAuthoritySpriteName(bool flag) {
    return flag ? "add_clan_member_silver" : "add_clan_member_gold";
}

std::string ClanManager::CreateTimeToString(int64_t milliseconds) {
    // The argument is in milliseconds and the clock in seconds, hence the division. A message 5400
    // seconds old gives the hour key with 1, and a time ahead of the clock gives 0 minutes.
    const int64_t span = Util::GetUniversalTime() - milliseconds / 1000;
    return SpanText(span, "CLAN_TIMELINE_DAYAGO", "CLAN_TIMELINE_TIMEAGO", "CLAN_TIMELINE_MINAGO");
}

namespace {

// The values of a message's "type" member. CreateMsgFromObject tests for the same two numbers, so
// they must change together.
constexpr int64_t kTimelineMemberMessage = 0;
constexpr int64_t kTimelineClanMessage = 1;

// The message object inside an item's "message" text; null when the item has none that reads.
std::optional<nlohmann::json> TimelineBodyOf(const nlohmann::json& item) {
    // The body is JSON held as text inside the item's JSON, so it needs a second parse after
    // ParseTimeline has read the list.
    const auto text = item.find("message");
    if (text == item.end() || !text->is_string())
        return std::nullopt;
    // A member writes this text: it gets the bounds of any text from outside.
    nlohmann::json message = Orvex::BoundedJsonReader::Parse(text->get<std::string>(), "clan timeline message");
    // A body without a type is refused here, so that the 0 TimelineInteger falls back to cannot
    // pass it off as a member message.
    if (message.is_discarded() || !message.is_object() || !message.contains("type"))
        return std::nullopt;
    return message;
}

// An absent member and one that is not a whole number both read as 0, so callers cannot tell
// either from a real 0.
int64_t TimelineInteger(const nlohmann::json& item, const char* key) {
    const auto found = item.find(key);
    return found != item.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

std::string TimelineText(const nlohmann::json& item, const char* key) {
    const auto found = item.find(key);
    return found != item.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

// Returns the object entries found under result and timelineList, in their order. Null means the
// text could not be read or had another shape, while an empty array means a proper list without
// usable entries.
std::shared_ptr<nlohmann::json> ClanManager::ParseTimeline(const std::string& json) {
    nlohmann::json parsed = Orvex::BoundedJsonReader::Parse(json, "clan timeline");
    if (parsed.is_discarded() || !parsed.is_object())
        return nullptr;
    const auto result = parsed.find("result");
    if (result == parsed.end() || !result->is_object())
        return nullptr;
    const auto list = result->find("timelineList");
    if (list == result->end() || !list->is_array())
        return nullptr;
    auto messages = std::make_shared<nlohmann::json>(nlohmann::json::array());
    for (auto& entry : *list) {
        // Entries are moved out because the parsed tree is local and ends with this call. Anything
        // that is not an object is skipped without failing the list.
        if (entry.is_object())
            messages->push_back(std::move(entry));
    }
    return messages;
}

// Turns a message body into display text. msg is cleared first and set on success, so a false
// return leaves it empty instead of holding the previous message's text.
bool ClanManager::CreateMsgFromObject(const nlohmann::json& message, std::string& msg) {
    msg.clear();
    if (!message.is_object())
        return false;
    const std::optional<int64_t> type = WholeNumber(message, "type");
    // A missing type compares unequal to 0, so it is not mistaken for a member message. Member
    // text is passed on as written, with no localization.
    if (type == 0) {
        const std::string* text = TextMember(message, "msg");
        if (text == nullptr)
            return false;
        msg = *text;
        return true;
    }
    // The kind is read for type 1 alone. Any other type leaves it empty and fails the test below
    // together with kinds outside 0 to 5.
    const std::optional<int64_t> kind = type == 1 ? WholeNumber(message, "clanMsgType") : std::nullopt;
    if (!kind || *kind < 0 || *kind > 5)
        return false;
    // Kinds count from 0 and the keys from 1: kind 3 gives CLAN_TIMELINE_CLANMSG04. The single
    // leading zero works because the kind is at most 5.
    const std::string key = "CLAN_TIMELINE_CLANMSG0" + std::to_string(*kind + 1);
    // This kind's text has no placeholder to fill, so it needs no other member of the message.
    if (*kind == 5) {
        msg = Localization::Localize(key);
        return true;
    }
    if (*kind == 3) {
        // Unlike the type and kind, this may be a fraction, so any JSON number is accepted.
        const auto remain = message.find("remainBreakUpTime");
        if (remain == message.end() || !remain->is_number())
            return false;
        // Whole hours, truncated, held within what the format's integer takes.
        const double hours = std::trunc(remain->get<double>() / kClanSecondsPerHour);
        // The clamp must come before the cast, since converting a double outside the range of
        // int32_t is undefined. 90000 seconds give 25, and 5000 give 1.
        msg = LocalizeWithNumber(key, static_cast<int32_t>(std::clamp(hours, -2147483648.0, 2147483647.0)));
        return true;
    }
    // The remaining kinds, 0, 1, 2 and 4, all name a player, so they fail without a nickname.
    const std::string* nickname = TextMember(message, "nickname");
    if (nickname == nullptr)
        return false;
    msg = WithTextArgument(key, *nickname);
    return true;
}

void ClanManager::RemoveChildren(const OrvexEngine::Component& component) {
    const OrvexEngine::Transform parent = component.transform();
    // Going from the last index down keeps the indexes still to be visited valid, even if a
    // destroyed child leaves the list at once. The component's own object stays.
    for (int32_t i = parent.childCount() - 1; i >= 0; --i)
        OrvexEngine::Object::Destroy(parent.GetChild(i).gameObject());
}

// Joins two levels of JSON: type and text come from the body, while user, name, time and id come
// from the item around it. An item without a readable body, a displayable text or a user id gives
// none.
std::optional<TimeLineMsg> ClanManager::TimelineMsgOf(const nlohmann::json& item) {
    const std::optional<nlohmann::json> message = TimelineBodyOf(item);
    if (!message)
        return std::nullopt;
    std::string msg;
    if (!ClanManager::CreateMsgFromObject(*message, msg))
        return std::nullopt;
    // Required for clan messages too, although their displayed name does not come from the user.
    const std::string userId = TimelineText(item, "user_id");
    if (userId.empty())
        return std::nullopt;
    // CreateMsgFromObject has accepted the body by now, so the type is 0 or 1 and one of the
    // branches below sets the nickname.
    const int64_t type = TimelineInteger(*message, "type");
    std::string nickname;
    // A clan message shows a localized label as its sender in place of the item's nick_name.
    if (type == kTimelineClanMessage)
        nickname = Localization::Localize("CLAN_TIMELINE_CLANMSG");
    else if (type == kTimelineMemberMessage)
        nickname = TimelineText(item, "nick_name");
    // A missing time or id does not drop the item; it becomes 0. A member message without a
    // nick_name likewise keeps an empty name.
    return TimeLineMsg(TimelineInteger(item, "create_time"), TimelineInteger(item, "id"), std::move(msg), std::move(nickname),
                       userId, type);
}

} // namespace Game
