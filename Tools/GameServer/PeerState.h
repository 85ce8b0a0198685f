// Tools/GameServer/PeerState.h
#pragma once
// What the standalone peer has confirmed to its players, kept in a state file between its runs: the
// players it knows, where the player was seeded, the money record, cars and cards, the days attended,
// the store transactions credited, the nickname and language set in the options, the player's clan,
// league and its races' records, cup chances, cup best times, the cup races started and not yet
// finished and the cup season's points, the battery, the mission road's progress with its race
// started and not yet finished, the mailbox's messages not yet received, the achievements with their
// progress and claims, and each player's last confirmed answer with the request's bytes,
// so that a re-send of that request after a lost answer is answered again rather than applied twice.
#include "Tools/GameServer/AchieveAnswers.h"
#include "Tools/GameServer/MailAnswers.h"
#include "Tools/GameServer/PeerBattery.h"
#include "Tools/GameServer/PeerBody.h"
#include "Tools/GameServer/StageProgress.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

struct PeerState {
    // A confirmed answer: the request's id and body as received, the frames sent back.
    struct Confirmed {
        uint32_t requestId = 0;
        std::vector<uint8_t> request;
        std::vector<uint8_t> answer;
        bool operator==(const Confirmed&) const = default;
    };
    // The player's clan as the clan answers hold it.
    struct Clan {
        PeerProperties properties;
        int64_t playerNo = 0;
        std::vector<std::pair<int16_t, std::u16string>> texts;
        int32_t authority = 0;
        bool operator==(const Clan&) const = default;
    };

    // Where the player started, from the seed file of the first run.
    int32_t level = 1;
    int32_t clanRole = -1;
    // Player number to the nickname it registered under.
    std::map<int64_t, std::string> players;
    std::vector<int32_t> balances;
    std::map<int16_t, PeerProperties> cars;
    std::map<int16_t, int32_t> cards;
    int32_t daysAttended = 0;
    std::optional<int32_t> lastAttendedDay;
    // Digests of the store transactions credited.
    std::vector<uint64_t> transactions;
    std::optional<std::string> nickname;
    // The language code the options set, which the next login answers; English until one is set.
    int32_t language = 15301;
    std::optional<Clan> clan;
    int32_t leagueProgress = 1;
    int32_t leagueNo = 0;
    // The player's best finish of each league race, by race number.
    struct LeagueRecord {
        int32_t raceTime = 0;
        int16_t carNo = 0;
        int32_t carLevel = 0;
        bool operator==(const LeagueRecord&) const = default;
    };
    std::map<int16_t, LeagueRecord> leagueRecords;
    // Cup class (expert, class number) to the chances left.
    std::map<std::pair<bool, int16_t>, int32_t> cupChances;
    // Cup class to the best time finished in it, which a finish reports as the earlier record.
    std::map<std::pair<bool, int16_t>, int32_t> cupBestTimes;
    // A cup race started and not yet finished: its class and the car the start named.
    struct CupRace {
        bool expert = false;
        int16_t classNo = 0;
        int16_t carNo = 0;
        bool operator==(const CupRace&) const = default;
    };
    // Server key to the cup race started under it, and the key the next start takes.
    std::map<int32_t, CupRace> cupRaces;
    int32_t cupNextServerKey = 0; // none held yet
    // The cup season's points the player's finishes gained, from a new player's.
    int32_t cupPoints = 60;
    // The auto races' battery, full for a new player unless the seed says otherwise.
    PeerBattery battery;
    // The mission road as the stage answers hold it; a state file written before it was kept holds
    // none, and is read as a player who has entered no stage.
    StageProgress stageProgress;
    // The mailbox (message number to message) and the achievements' table as their answers hold
    // them; a state file written before they were kept holds neither, and the peer's new mailbox
    // and table stand.
    std::optional<std::map<int32_t, MailAnswers::Message>> mailbox;
    std::optional<AchieveAnswers::Table> achievements;
    // Player number to its last confirmed answer.
    std::map<int64_t, Confirmed> confirmed;

    bool operator==(const PeerState&) const = default;

    // The state the file holds; none, with the reason in one line, when it cannot be read or any
    // part of it is missing or malformed: a state is taken whole or not at all.
    static std::optional<PeerState> Read(const std::string& path, std::string& error);
    // Written beside the file and renamed over it once on disk, so a kill at any moment leaves
    // either the old state or the new one; false, with the reason, when it could not be.
    bool Write(const std::string& path, std::string& error) const;
};

} // namespace Orvex
