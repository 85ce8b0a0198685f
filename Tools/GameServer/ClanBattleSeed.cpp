// Tools/GameServer/ClanBattleSeed.cpp
// What the standalone peer holds of the clan's battles for the result screens: the running battle's
// enemy and both clans' members' figures, and the battle of the season before, won, which is the
// latest result and the one the clan main screen shows once; its enemy broke up since.
#include "Tools/GameServer/ClanAnswers.h"

#include <algorithm>

namespace Orvex {

void ClanAnswers::SeedStandaloneBattles() {
    static constexpr int16_t kNo = 15100, kPoint = 15104, kGrade = 15105, kRank = 15108, kWin = 15111,
                      kLose = 15113, kStreak = 15120, kRankDiff = 15119, kPointDiff = 15132, kMatchPoint = 15126,
                      kMembers = 15130, kEntries = 15123, kResult = 15125, kSeason = 15124, kSeasonsAgo = 15151;
    static constexpr int16_t kCarNo = 303, kCarLv = 324, kPlayerWin = 15127, kPlayerLose = 15128, kRevenge = 15129,
                      kPlayerLv = 313, kAuthority = 15110, kNick = 403, kCountry = 356;
    static constexpr int32_t kWon = 3;
    // A member's figures in a battle: car, record and points, from the member's number.
    const auto odds = [](int64_t playerNo, int32_t authority, const char16_t* nickname, const char16_t* country) {
        const int32_t order = static_cast<int32_t>(playerNo % 10);
        return Entry{{{kCarNo, 1001 + (order % 5) * 1000 + order},
                      {kCarLv, 3 + order},
                      {kPlayerWin, order % 4},
                      {kPlayerLose, 3 - order % 4},
                      {kMatchPoint, 20 * order},
                      {kRevenge, order % 2 == 0 ? 10 : 0},
                      {kPlayerLv, 12 + order},
                      {kAuthority, authority}},
                     playerNo,
                     {{kNick, nickname}, {kCountry, country}},
                     {},
                     {}};
    };
    m_Season = std::max(m_Season, 2);
    // The player's clan as a result reads it: points and rank moved by the last battle.
    if (!m_Lists[List::kClans].empty())
        m_Lists[List::kClans][0].properties.insert(m_Lists[List::kClans][0].properties.end(),
                                                   {{kPointDiff, 15}, {kRankDiff, -1}, {kMatchPoint, 120},
                                                    {kWin, 6}, {kLose, 2}, {kStreak, 2}, {kEntries, 4}});
    // The running battle's enemy as the match seed names it, with the standing the results show.
    Entry& enemy = m_Records[Record::kEnemyClan];
    enemy.properties.insert(enemy.properties.end(), {{kGrade, 1}, {kPoint, 8700}, {kRank, 3}, {kWin, 4}, {kLose, 4},
                                                      {kMembers, 18}, {kEntries, 3}});
    m_Lists[List::kOwnOdds] = {odds(7001, 0, u"MASTER", u"KR"), odds(7002, 1, u"SUBMASTER", u"JP"),
                               odds(7003, 2, u"HIGHCLASS", u"US"), odds(7004, 3, u"NORMAL", u"GB")};
    m_Lists[List::kEnemyOdds] = {odds(8101, 0, u"DRIFTER", u"US"), odds(8102, 3, u"NIGHTOWL", u"KR"),
                                 odds(8103, 3, u"SHADE", u"JP")};
    const int32_t before = m_Season - 1;
    const Entry result{{{kResult, kWon}, {kSeason, before}, {kSeasonsAgo, 1}}, 0, {}, {}, {}};
    m_Records[Record::kLatestMatchResult] = result;
    m_Records[Record::kMatchResult] = result;
    // The enemy of the season before broke up since: it has no name left.
    m_PastMatches[before] = {{{{kNo, 9}, {kGrade, 0}, {kPoint, 4100}, {kMatchPoint, 45}}, 0, {}, {}, {}},
                             {odds(7001, 0, u"MASTER", u"KR"), odds(7003, 2, u"HIGHCLASS", u"US")},
                             {odds(9101, 0, u"FADED", u"GB"), odds(9102, 3, u"GONE", u"US")}};
}

} // namespace Orvex
