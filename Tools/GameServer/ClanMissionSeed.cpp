// Tools/GameServer/ClanMissionSeed.cpp
#include "Tools/GameServer/ClanMissionSeed.h"

#include <string>

namespace Orvex {
namespace {

using Entry = ClanAnswers::Entry;

// Named apart: the peer builds as one unit with the other families' keys.
struct MissionSeed {
    // Several of these numbers, such as 182, 308 and 476, are also the values ClanMatchSeed.cpp
    // gives its own constants, so a key changed here has to be changed there too.
    static constexpr int16_t kPushEnabled = 6;
    static constexpr int16_t kWeather = 182;
    static constexpr int16_t kCarNo = 303;
    static constexpr int16_t kMissionNo = 305;
    static constexpr int16_t kTrackNo = 308;
    static constexpr int16_t kPlayerLevel = 313;
    static constexpr int16_t kCarLevel = 324;
    static constexpr int16_t kCountryCode = 356;
    static constexpr int16_t kLap = 357;
    static constexpr int16_t kRaceTime = 361;
    static constexpr int16_t kRewardBadge = 374;
    static constexpr int16_t kNickname = 403;
    static constexpr int16_t kRoad = 476;
    static constexpr int16_t kHurdle = 477;
    static constexpr int16_t kAchieveCompleted = 563;
    static constexpr int16_t kRaceComplete = 606;
    static constexpr int16_t kMissionLevel = 615;
    static constexpr int16_t kRepeatCount = 621;
    static constexpr int16_t kClanAuthority = 15110;
    static constexpr int16_t kMemberCount = 15130;
    static constexpr int16_t kExpireInSec = 15141;
    static constexpr int16_t kLoseCount = 15152;
    // The served track, and a goal a finished run on it can beat.
    static constexpr int32_t kServedTrack = 1;
    // Lies between the two seeded attempts, 93000 and 101000, so the history shows one run on
    // either side of the goal.
    static constexpr int32_t kGoalTime = 95000;
};

// Mission rows differ in number, achieved flag, seconds left and creator; level, repeat count,
// badge reward and track are the same for all. The race table stays empty, and SeedClanMissions
// fills it for the detail record alone.
Entry SeedMission(int32_t missionNo, int32_t achieved, int32_t expireInSec, const char16_t* creator) {
    return {{{MissionSeed::kMissionNo, missionNo},
             {MissionSeed::kMissionLevel, 2},
             {MissionSeed::kRepeatCount, 1},
             {MissionSeed::kAchieveCompleted, achieved},
             {MissionSeed::kExpireInSec, expireInSec},
             {MissionSeed::kRewardBadge, 1200},
             {MissionSeed::kTrackNo, MissionSeed::kServedTrack}},
            0,
            {{MissionSeed::kNickname, creator}},
            {},
            {}};
}

// The caller passes the time and the completion flag separately and nothing here compares the time
// with the goal, so the two arguments must be kept in step by hand.
Entry SeedAttempt(int64_t playerNo, int32_t authority, const char16_t* nickname, int32_t time,
                  int32_t complete) {
    return {{{MissionSeed::kPlayerLevel, 20},
             {MissionSeed::kCarNo, 2001},
             {MissionSeed::kCarLevel, 5},
             {MissionSeed::kRaceTime, time},
             {MissionSeed::kClanAuthority, authority},
             {MissionSeed::kRaceComplete, complete}},
            playerNo,
            {{MissionSeed::kCountryCode, u"KR"}, {MissionSeed::kNickname, nickname}},
            {},
            {}};
}

} // namespace

// Assigns whole entries, so whatever a map held under these keys is replaced, other keys are left
// alone and a second call gives the same state. It takes no lock, so nothing else may use the maps
// during the call.
void SeedClanMissions(std::map<ClanAnswers::List, std::vector<Entry>>& lists,
                      std::map<ClanAnswers::Record, Entry>& records,
                      std::map<ClanAnswers::Kind, PeerProperties>& answerKeys) {
    // 701 has 86400 seconds left, which is one day. 702 has none left but is flagged achieved, and
    // that flag is what sets it apart from 703 below.
    lists[ClanAnswers::List::kAvailableMissions] = {SeedMission(701, 0, 86400, u"MASTER"),
                                                    SeedMission(702, 1, 0, u"SUBMASTER")};
    lists[ClanAnswers::List::kDisabledMissions] = {SeedMission(703, 0, 0, u"HIGHCLASS")};
    // Built from the same arguments as the list's row for 701, so that the list and the detail
    // agree; change both together.
    Entry detail = SeedMission(701, 0, 86400, u"MASTER");
    detail.race = {{MissionSeed::kTrackNo, MissionSeed::kServedTrack},
                   {MissionSeed::kWeather, 1},
                   {MissionSeed::kHurdle, 0},
                   {MissionSeed::kLap, 2},
                   {MissionSeed::kRaceTime, MissionSeed::kGoalTime},
                   {MissionSeed::kRoad, 1}};
    records[ClanAnswers::Record::kMission] = std::move(detail);
    // 101000 is over the goal of 95000 and goes with completion 0, while 93000 beats it and goes
    // with 1.
    lists[ClanAnswers::List::kMissionHistory] = {SeedAttempt(7001, 0, u"MASTER", 101000, 0),
                                                 SeedAttempt(7004, 3, u"NORMAL", 93000, 1)};
    // The mission race's grid: the player's car (car_no 0) alone, racing the goal time.
    lists[ClanAnswers::List::kStartGrid] = {{{{MissionSeed::kCarNo, 0}}, 0, {}, {}, {}}};
    answerKeys[ClanAnswers::Kind::kClanMission] = {{MissionSeed::kMemberCount, 4},
                                                   {MissionSeed::kLoseCount, 1}};
    answerKeys[ClanAnswers::Kind::kClanMissionTable] = {{MissionSeed::kPushEnabled, 1}};
}

} // namespace Orvex
