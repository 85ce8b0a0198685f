// Tools/GameServer/ClanMatchSeed.cpp
// The running clan battle the peer holds when it runs as a program, on the builder's track whose
// thumbnail the asset host serves.
#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/ClanAnswers.h"

namespace Orvex {
namespace {

using namespace AnswerKeys;

constexpr int16_t kSeedWeather = 182;
constexpr int16_t kSeedDirection = 191;
constexpr int16_t kSeedTrackNo = 308;
constexpr int16_t kSeedPlayerLv = 313;
constexpr int16_t kSeedCountry = 356;
constexpr int16_t kSeedRoad = 476;
constexpr int16_t kSeedHurdle = 477;
constexpr int16_t kSeedUniqNo = 412;
constexpr int16_t kSeedRemainChance = 533;
constexpr int16_t kSeedAuthority = 15110;
constexpr int16_t kSeedClanName = 15107;
constexpr int16_t kSeedSeasonStatus = 15121;
constexpr int16_t kSeedStatusExpire = 15122;
constexpr int16_t kSeedEntryCount = 15123;
constexpr int16_t kSeedMatchResult = 15125;
constexpr int16_t kSeedMatchPoint = 15126;
constexpr int16_t kSeedEntryPlayer = 15131;
// The battle phase, a day and a half to go.
constexpr int32_t kBattlePhase = 2;
constexpr int32_t kPhaseSeconds = 129600;
// The builder's one track, dry, forward, on-road, two laps.
constexpr int32_t kServedTrack = 1;
constexpr int32_t kServedTrackUniqNo = 1;

PeerProperties ServedRace() {
    return {{kSeedTrackNo, kServedTrack}, {kSeedWeather, 1}, {kSeedDirection, 1}, {kSeedRoad, 1},
            {kLap, 2},                    {kSeedHurdle, 0},  {kTrackUniqNo, kServedTrackUniqNo}};
}

} // namespace

void ClanAnswers::SeedStandaloneMatch() {
    m_AnswerKeys[Kind::kPlayerClan] = {{kSeedSeasonStatus, kBattlePhase},
                                           {kSeedStatusExpire, kPhaseSeconds},
                                           {kSeedEntryCount, 4},
                                           {kSeedEntryPlayer, 1},
                                           {kSeedMatchResult, 0}};
    m_Records[Record::kEnemyClan] = Entry{{{kClanNo, 2}, {kSeedMatchPoint, 240}}, 0, {{kSeedClanName, u"NIGHT DRIFT"}}, {}, {}};
    // The enemy's entries: one won already, one lost with an attempt left, one not raced.
    const auto attack = [](int32_t uniqNo, int32_t result, int32_t chances, int32_t points, int64_t playerNo,
                           const char16_t* nickname, int32_t carNo, const char16_t* country) {
        return Entry{{{kSeedUniqNo, uniqNo},
                      {kSeedMatchResult, result},
                      {kSeedRemainChance, chances},
                      {kSeedMatchPoint, points},
                      {kCarNo, carNo},
                      {kCarLevel, 3},
                      {kTrackUniqNo, kServedTrackUniqNo},
                      {kRaceTime, 95000}},
                     playerNo,
                     {{kNickname, nickname}, {kSeedCountry, country}},
                     ServedRace(),
                     {}};
    };
    m_Lists[List::kAttacks] = {attack(801, 1, 1, 120, 8101, u"DRIFTER", 2011, u"JP"),
                               attack(802, 2, 2, 0, 8102, u"NITRO", 3021, u"GB"),
                               attack(803, 0, 3, 0, 8103, u"APEX", 1011, u"KR")};
    // RAIDER's win over the player's defence, worth as much as the player's clan's win over DRIFTER.
    m_Lists[List::kDefences] = {Entry{{{kSeedUniqNo, 901}, {kSeedMatchResult, 2}, {kSeedMatchPoint, 120}, {kCarNo, 2011},
                                       {kCarLevel, 2}, {kRaceTime, 99000}},
                                      8104,
                                      {{kNickname, u"RAIDER"}, {kSeedCountry, u"BR"}},
                                      {},
                                      {}}};
    m_AnswerKeys[Kind::kDefenceMatch] = {
        {kCarNo, 1011}, {kCarLevel, 1}, {kRaceTime, 98000}, {kTrackUniqNo, kServedTrackUniqNo}};
    // The record race, which the defence tab's revenge races too.
    m_Records[Record::kMatchRace] = Entry{ServedRace(), 0, {}, {}, {}};
    m_Lists[List::kMatchRecords] = {
        Entry{{{kCarNo, 5021}, {kCarLevel, 4}, {kSeedAuthority, 0}, {kSeedPlayerLv, 31}, {kRaceTime, 93000},
               {kSeedTrackNo, kServedTrack}},
              7001,
              {{kNickname, u"MASTER"}, {kSeedCountry, u"KR"}},
              {},
              {}},
        Entry{{{kCarNo, 4031}, {kCarLevel, 2}, {kSeedAuthority, 1}, {kSeedPlayerLv, 22}, {kRaceTime, 0},
               {kSeedTrackNo, kServedTrack}},
              7002,
              {{kNickname, u"SUBMASTER"}, {kSeedCountry, u"JP"}},
              {},
              {}}};
}

} // namespace Orvex
