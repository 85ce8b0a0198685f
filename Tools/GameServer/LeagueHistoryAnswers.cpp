// Tools/GameServer/LeagueHistoryAnswers.cpp: the league history's two tables, the past seasons and
// one season class's final standings, as the peer holds them.
#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/LeagueAnswers.h"

#include <utility>

namespace Orvex {
namespace {

// Property keys of the two history tables. The league number is read from the request's header,
// while the other four are written into the answer's rows.
constexpr int16_t kHistoryLeagueNo = 306;
constexpr int16_t kHistoryLeagueRank = 404;
constexpr int16_t kHistoryPoints = 405;
constexpr int16_t kHistoryClassRating = 410;
constexpr int16_t kHistoryCountryCode = 356;

} // namespace

void LeagueAnswers::SetHistory(std::vector<HistorySeason> seasons) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_History = std::move(seasons);
}

void LeagueAnswers::SetHistoryStandings(int32_t leagueNo, int32_t classNo, std::vector<HistoryRow> rows) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A second call for the same league and class replaces its rows, and those of other pairs
    // stay. The league comes first in the key, and PutHistoryStandings has to build its lookup in
    // that same order.
    m_HistoryStandings[{leagueNo, classNo}] = std::move(rows);
}

void LeagueAnswers::PutHistorySummary(BodyWriter& writer, bool success) const {
    // The count precedes the rows and has to agree with the loop below, so both depend on success:
    // a refusal writes 0 and no row.
    writer.Put(static_cast<uint32_t>(success ? m_History.size() : 0));
    for (size_t at = 0; success && at < m_History.size(); ++at) {
        const HistorySeason& season = m_History[at];
        PutProperties(writer.Put(season.leagueNo), {{kHistoryLeagueRank, season.leagueRank},
                                                    {AnswerKeys::kClassNo, season.classNo},
                                                    {kHistoryClassRating, season.classRating}});
    }
}

void LeagueAnswers::PutHistoryStandings(BodyWriter& writer, const Request& request, bool success) const {
    const auto held = m_HistoryStandings.find(
        {ValueOf(request.header, kHistoryLeagueNo), ValueOf(request.header, AnswerKeys::kClassNo)});
    if (!success || held == m_HistoryStandings.end()) {
        writer.Put(uint32_t{0});
        return;
    }
    writer.Put(static_cast<uint32_t>(held->second.size()));
    for (const HistoryRow& row : held->second) {
        // The 64-bit player number travels as two 32-bit halves: 4294967298 gives high 1 and low
        // 2. The rank is the row's own value, not its place in the list.
        PutProperties(writer.Put(row.rank), {{AnswerKeys::kPlayerNoHigh, static_cast<int32_t>(row.playerNo >> 32)},
                                             {AnswerKeys::kPlayerNoLow, static_cast<int32_t>(row.playerNo & 0xFFFFFFFF)},
                                             {kHistoryPoints, row.points},
                                             {AnswerKeys::kCarNo, row.carNo},
                                             {AnswerKeys::kCarLevel, row.carLevel}});
        PutTexts16(writer, {{AnswerKeys::kNickname, row.nickname}, {kHistoryCountryCode, row.countryCode}});
    }
}

} // namespace Orvex
