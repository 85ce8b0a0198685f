// Tools/GameServer/RankingAnswers.h
#pragma once
// The lobby's world rankings and players' profiles, read and written from their byte layout: the
// rankings of a stage race, a special mission, a league (the current and earlier seasons), a league
// track, and the league's season rewards by rank range; and the profile of a ranked player. Every ranking ranks
// the seeded players in the order given, with the signed-in player among them at the place set
// (none when unranked): its top table holds the first ranks, its surround table the two ranks above
// and below the player's. A profile is given only of a seeded player or of the signed-in one; any
// other is refused with 22003, which the client shows by its number. Every request is recorded with
// its fault. Until it holds a player it answers nothing, and the stage and league families answer
// their rankings empty.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class BodyWriter;

class RankingAnswers {
public:
    static constexpr int16_t kUnknownPlayer = 22003;
    // The countries whose flags the asset host serves, in the order the seeded players take them.
    static constexpr const char* kCountries[] = {"KR", "US", "JP", "DE", "FR", "GB", "BR"};
    static constexpr size_t kTopRows = 10;

    enum class Kind {
        kStageRaceWorldRank, kMissionRaceWorldRank, kLeagueWorldRank, kLeagueRaceWorldRank, kSeasonRankTable, kProfile
    };
    struct Request {
        Kind kind = Kind::kStageRaceWorldRank;
        std::vector<std::pair<int16_t, int32_t>> header;
        int64_t playerNo = 0;
        std::string fault;
    };
    // One player as the rows and the profile show them.
    struct Player {
        int64_t playerNo = 0;
        std::u16string nickname;
        std::u16string country;
        int32_t carNo = 0;
        int32_t carLevel = 0;
        int32_t raceTime = 0;
        int32_t level = 1;
        int32_t classNo = 0;
        int32_t leagueRank = 0;
        std::u16string clanName;
        int32_t clanRank = 0;
        // Crew numbers and their levels, in the profile's order.
        std::vector<std::pair<int16_t, int32_t>> crew;
    };
    // A row of the season rewards: its rank range and its items by key.
    struct SeasonReward {
        int32_t begin = 0;
        int32_t end = 0;
        std::vector<std::pair<int16_t, int32_t>> items;
    };

    RankingAnswers();

    // Seven players of the served countries, a second apart, on cars of the grades one to six; the
    // last without a crew.
    static std::vector<Player> SeededPlayers();
    // The ranked players in rank order, the signed-in player left out.
    void SetPlayers(std::vector<Player> players);
    // The signed-in player and its rank among them (1 first, 0 unranked).
    void SetSignedIn(Player player, int32_t rank);
    // The signed-in player's number asked at each answer, as the client's login names it, in place
    // of the one set.
    void SetSignedInNumber(std::function<int64_t()> playerNo);
    void SetSeasonRewards(std::vector<SeasonReward> rewards);
    // The next answer of that kind refuses with the code.
    void RefuseNext(Kind kind, int16_t result);

    // The encoded answer to a request body of this family; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);
    std::vector<Request> GetRequests();
    static uint32_t RequestId(Kind kind);

private:
    // The ranking with the signed-in player in its place, by rank from 1.
    std::vector<Player> Ranking() const;
    void PutRankTable(BodyWriter& writer, const std::vector<Player>& ranking, size_t from, size_t to) const;
    std::vector<uint8_t> Build(const Request& request, int16_t result) const;

    std::mutex m_Mutex;
    std::vector<Player> m_Players;
    Player m_SignedIn;
    int32_t m_SignedInRank = 0;
    std::function<int64_t()> m_SignedInNo;
    std::vector<SeasonReward> m_SeasonRewards;
    std::vector<std::pair<Kind, int16_t>> m_Refusals;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
