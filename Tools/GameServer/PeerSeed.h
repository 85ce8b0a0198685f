// Tools/GameServer/PeerSeed.h
#pragma once
// Where the standalone peer's player starts, from a seed file the run hands it: a JSON object,
// {"level": 12} for a player of that level (the standalone peer opens what that level opens), and
// optionally "clanRole": 0 to 3, the player then a member of the peer's public clan in that role
// (0 the master, 3 a plain member), and "battery": the auto races' charges the player starts with,
// 0 to the battery's maximum (full unless given), and "stages": the player's records of mission
// stages already cleared, [{"stageNo": 1, "completeCount": 1, "achieveNo": 3}], a record's clears 0
// or more and its best rank 0 (none) to 5; and "clanSeasonStatus": the phase of the clan battle the
// peer holds, 0 or 1 the ghost phase in which members race their records, 2 the battle itself (unless
// given otherwise), 3 none; and "laps": 1 to kMostLaps, the laps of every race the peer holds but
// the mission stages' (each race its own unless given), for a test whose checks need no longer one.
#include "Tools/GameServer/PeerBattery.h"
#include "Tools/GameServer/StageProgress.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Orvex {

struct PeerSeed {
    static constexpr int kPlayerLevels = 30;
    static constexpr int kNoClan = -1;
    static constexpr int kBattlePhase = 2;
    static constexpr int kNoBattle = 3;
    static constexpr int kOwnLaps = 0;
    static constexpr int kMostLaps = 9;
    int level = 1;
    int clanRole = kNoClan;
    int battery = PeerBattery::kMax;
    int clanSeasonStatus = kBattlePhase;
    int laps = kOwnLaps;
    std::map<int16_t, StageProgress::Record> stages;

    // The seed the file holds; none, with the reason, when it cannot be read, holds no level from 1
    // to kPlayerLevels, a clan role outside 0 to 3, a battery outside 0 to its maximum, a stage
    // record out of its ranges, a clan season status outside 0 to kNoBattle or laps outside 1 to
    // kMostLaps.
    static std::optional<PeerSeed> Read(const std::string& path, std::string& error);
};

} // namespace Orvex
