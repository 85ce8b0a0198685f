// Assets/data/ClanManager.h
#pragma once
// Everything the client knows of clans: the player's own clan as the last clan answer gave it, the
// lists the clan screens page through, the current clan match and the choices the clan race
// screens make; the sixteen clan requests, and the texts of the clan screens and timelines. A plain
// manager, made on first access; its records live in its native state.
#include "Assets/data/RequestClosure.h"
#include "Assets/data/TimeLineMsg.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brask::protocol {
class clan_info;
class clan_join_request_player_info;
class clan_join_request_player_table_info;
class clan_list_info;
class clan_match_attack_list_info;
class clan_match_defence_list_info;
class clan_match_record_list_info;
class clan_match_result_info;
class clan_member_list_info;
class clan_simple_info;
class game_clan_match_race_info;
} // namespace brask::protocol

namespace OrvexEngine {
class Component;
}

namespace Game {

using RankListCallback = std::function<void(int32_t result, int32_t page, bool hasMore)>;
using BadgeGachaCallback = std::function<void(int32_t result, int32_t itemNo, int32_t gained)>;
using VisitCallback = std::function<void(int32_t result, int32_t lastVisitedTime)>;
using JoinAcceptCallback = std::function<void(int32_t result, int32_t lastVisitedTime, bool deny)>;
using JoinCallback = std::function<void(int32_t result, int32_t joinRemainTime, bool joinRequested)>;
using InviteMessageCallback =
    std::function<void(int32_t result, std::shared_ptr<brask::protocol::clan_info> clan)>;

struct ClanState {
    template <typename T>
    using Held = std::shared_ptr<T>;

    Held<brask::protocol::clan_info> mClanInfo;
    Held<brask::protocol::clan_list_info> mClanList;
    Held<brask::protocol::clan_list_info> mClanRankList;
    Held<brask::protocol::clan_member_list_info> mClanMemberList;
    Held<brask::protocol::clan_join_request_player_table_info> mJoinRequestTable;
    Held<brask::protocol::clan_match_record_list_info> mMatchRecordList;
    Held<brask::protocol::game_clan_match_race_info> mMatchRaceInfo;
    Held<brask::protocol::clan_simple_info> mEnemyClan;
    Held<brask::protocol::clan_match_result_info> mMatchResult;
    Held<brask::protocol::clan_simple_info> mMatchResultClan1;
    Held<brask::protocol::clan_simple_info> mMatchResultClan2;
    Held<brask::protocol::clan_match_result_info> mLatestMatchResult;
    Held<brask::protocol::clan_simple_info> mLatestMatchClan1;
    Held<brask::protocol::clan_simple_info> mLatestMatchClan2;
    Held<brask::protocol::clan_match_attack_list_info> mAttackList;
    Held<brask::protocol::clan_simple_info> mAttackClan1;
    Held<brask::protocol::clan_simple_info> mAttackClan2;
    Held<brask::protocol::clan_match_defence_list_info> mDefenceList;
    Held<brask::protocol::clan_simple_info> mDefenceClan1;
    Held<brask::protocol::clan_simple_info> mDefenceClan2;
    Held<brask::protocol::game_clan_match_race_info> mDefenceRaceInfo;

    int32_t mClanNo = 0;
    int32_t mClanPublic = 0;
    int32_t mClanAggressive = 0;
    int32_t mClanPoint = 0;
    int32_t mClanGrade = 0;
    int32_t mClanLimitLevel = 0;
    std::u16string mClanName;
    int32_t mClanRank = 0;
    std::u16string mClanWelcome;
    // 0 master, 1 sub-master, 2 high class, 3 normal class.
    int32_t mClanAuthority = 0;
    int32_t mClanWin = 0;
    int32_t mClanDraw = 0;
    int32_t mClanLose = 0;
    int32_t mClanWinningStreak = 0;
    int32_t mClanMatchPoint = 0;
    int32_t mClanMemberCount = 0;
    std::u16string mClanNickname;
    // Taken from an answer only while 0: the clan main screen shows a positive one once, then clears it.
    int32_t mClanDailyReward = 0;
    int32_t mClanRankDiff = 0;
    // 2: the clan is matched against mEnemyClan.
    int32_t mClanSeasonStatus = 0;
    int32_t mClanSeasonStatusExpireInSec = 0;
    int32_t mClanEntryCount = 0;
    int32_t mClanMatchSeason = 0;
    // The unique track of the clan match race the player chose.
    int32_t mSelectTrackUniqueNo = 0;
    int32_t mClanMatchResult = -1;
    int32_t mClanEntryPlayer = 0;
    int32_t mClanNewbieCount = 0;
    int32_t mClanBreakupInSec = 0;
    int32_t mClanJoinRequestCount = 0;
    int32_t mMatchOutcome = -1;
    int32_t mLatestMatchOutcome = -1;
    // Local date-times, in seconds on the zone-less clock.
    int64_t mSeasonStatusEndTime = 0;
    int64_t mBreakUpTime = 0;
    // Cleared by result 23510 alone; the old clan's fields stay.
    bool mHasClan = false;

    int32_t mDefenceCarNo = 0;
    int32_t mDefenceCarLv = 0;
    int32_t mDefenceRaceTime = 0;
    int32_t mDefenceTrackUniqNo = 0;

    // Kept here by the screens.
    int32_t mAttackIndex = 0;
    int32_t mDefenceIndex = 0;
    // The clan match entry chosen for an attack or defence race.
    int32_t mMatchUniqNo = 0;
    int32_t mEditMemberIndex = 0;
    // The list row whose clan card is open, and the list it is of (0 the ranking, 1 the recommendations).
    int32_t mSelectClanNo = 0;
    int32_t mClanInfoType = 0;
    std::string mDetailOpener;
    bool mTimelineSessionOpen = false;
    bool mTimelineSessionRequested = false;
    std::vector<std::shared_ptr<TimeLineMsg>> mTimelineMessages;

    // mJoinRequestTable's entries in pages of 6.
    std::vector<std::vector<std::shared_ptr<brask::protocol::clan_join_request_player_info>>> mJoinRequestPages;
    bool mJoinRequested = false;

    // The requests; a result other than 1 leaves the state as it was unless noted, and always reaches
    // the callback.
    // 23510 clears mHasClan and nothing else.
    void RequestPlayerClan(ResultCallback callback);
    // A null name asks for recommendations.
    void RequestPlayerRecommendClan(ResultCallback callback, const std::u16string* name);
    // extraText is not sent.
    void RequestPlayerMakeClan(ResultCallback callback, const std::u16string& name, const std::u16string& extraText,
                               int32_t costCoin, int32_t clanPublic, int32_t clanAggressive, int32_t clanLimitLevel);
    void RequestPlayerBadgeGacha(BadgeGachaCallback callback, int32_t costClanBadge, int32_t clanBadge);
    // The callback gets the page asked for, whatever page the answer names.
    void RequestPlayerClanRankList(RankListCallback callback, const std::u16string* name, int32_t page);
    // Only values that differ from the held ones are sent; leave wins over cancelBreakUp.
    void RequestPlayerEditClan(ResultCallback callback, const std::u16string& welcome, int32_t clanPublic,
                               int32_t clanAggressive, int32_t clanLimitLevel, int32_t cancelBreakUp, int32_t leave);
    // The callback gets the member-list visit time held before the answer.
    void RequestPlayerClanMemberList(VisitCallback callback);
    // 23523 drops the applicant's entry.
    void RequestClanJoinAccept(JoinAcceptCallback callback, int64_t playerNo, bool deny);
    // authority -1 leaves the member's authority as it is.
    void RequestPlayerEidtClanMamber(ResultCallback callback, int32_t authority, int32_t fire, int64_t playerNo);
    void RequestPlayerJoinClan(JoinCallback callback, int32_t clanNo, int32_t cancel);
    void RequestPlayerClanInvite(ResultCallback callback, const std::u16string* nickname);
    void RequestPlayerClanInviteReply(JoinCallback callback, int32_t messageNo, int32_t reply);
    void RequestPlayerClanInviteMessage(InviteMessageCallback callback, int32_t messageNo);
    void RequestPlayerClanMatchRecord(ResultCallback callback);
    void RequestClanAttackMatch(ResultCallback callback);
    void RequestClanDefenceMatch(ResultCallback callback);

    void RefreshClanJoinRequestList();
    // Appends 23 empty join requests; a development aid.
    void DummyData();

    std::string get_mRemainTime() const;
    std::string get_mRemainBreakUpTime() const;
    std::string get_mRemainHour() const;
    std::string get_mRemainMinute() const;
    int32_t get_mClanMatchCount() const { return mClanWin + mClanDraw + mClanLose; }

private:
    // The clan answer's values after its result was found 1.
    template <typename Answer>
    void TakeClanAnswer(const Answer& ans);
    // The member and join-request lists of an answer, then the visit time; the one held before.
    template <typename Answer>
    int32_t TakeMemberLists(const Answer& ans);
};

struct ClanManager : Singleton<ClanManager> {
    NativeHandle<ClanState> m_State;
    // Around a timeline start: the lobby and the timeline screens set the second, the hub's answer
    // to the start sets the first and clears the second.
    bool timeLineInitialized;
    bool timeLineInitializing;

    // Set at class initialisation; the timeline screens hold at most this many messages.
    static constexpr int32_t timelineMessageLimit = 30;

    static ClanManager* get_instance() { return GetInstance(); }
    // The live manager's state, or null when none can be made.
    static ClanState* GetState();
    ClanState& State() { return m_State.Get(); }
    void Finalize() { m_State.Release(); }

    static std::string GetClanAuthorityString(int32_t authority);
    static std::string GetClanAuthoritySpriteName(bool flag);
    // A time-ago label of a moment in milliseconds since 1970-01-01 00:00 UTC.
    static std::string CreateTimeToString(int64_t milliseconds);
    // The timeline answer's message list; null for text that is not such an answer.
    static std::shared_ptr<nlohmann::json> ParseTimeline(const std::string& json);
    // The display text of one timeline message; false and the empty text for a message of no known
    // kind or with members of the wrong type.
    static bool CreateMsgFromObject(const nlohmann::json& message, std::string& msg);
    // One message of a timeline list's entry; none for an entry whose body does not read, whose
    // kind has no text, or that names no author.
    static std::optional<TimeLineMsg> TimelineMsgOf(const nlohmann::json& entry);
    // Destroys the game object of every child of the component's transform.
    static void RemoveChildren(const OrvexEngine::Component& component);
};

} // namespace Game
