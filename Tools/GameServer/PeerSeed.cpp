// Tools/GameServer/PeerSeed.cpp
#include "Tools/GameServer/PeerSeed.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>

namespace Orvex {
namespace {

constexpr int kLowestRank = 5;

bool IntegerIn(const nlohmann::json& record, const char* key, int64_t low, int64_t high) {
    const auto value = record.find(key);
    return value != record.end() && value->is_number_integer() && *value >= low && *value <= high;
}

// The records of the "stages" list, each stage once; none when one is out of its ranges.
std::optional<std::map<int16_t, StageProgress::Record>> StagesOf(const nlohmann::json& list) {
    if (!list.is_array())
        return std::nullopt;
    std::map<int16_t, StageProgress::Record> stages;
    for (const nlohmann::json& record : list) {
        if (!record.is_object() || !IntegerIn(record, "stageNo", 1, INT16_MAX) ||
            !IntegerIn(record, "completeCount", 0, INT32_MAX) || !IntegerIn(record, "achieveNo", 0, kLowestRank))
            return std::nullopt;
        const auto stageNo = record.at("stageNo").get<int16_t>();
        if (!stages.emplace(stageNo, StageProgress::Record{record.at("completeCount").get<int32_t>(),
                                                           record.at("achieveNo").get<int32_t>()})
                 .second)
            return std::nullopt;
    }
    return stages;
}

} // namespace

std::optional<PeerSeed> PeerSeed::Read(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "the seed file " + path + " cannot be read";
        return std::nullopt;
    }
    const nlohmann::json seed = nlohmann::json::parse(file, nullptr, false);
    const auto level = seed.is_object() ? seed.find("level") : seed.end();
    if (!seed.is_object() || level == seed.end() || !level->is_number_integer() || *level < 1 ||
        *level > kPlayerLevels) {
        error = "the seed file " + path + " holds no level from 1 to " + std::to_string(kPlayerLevels);
        return std::nullopt;
    }
    PeerSeed read;
    read.level = level->get<int>();
    if (const auto role = seed.find("clanRole"); role != seed.end()) {
        if (!role->is_number_integer() || *role < 0 || *role > 3) {
            error = "the seed file " + path + " holds a clan role outside 0 to 3";
            return std::nullopt;
        }
        read.clanRole = role->get<int>();
    }
    if (const auto battery = seed.find("battery"); battery != seed.end()) {
        if (!battery->is_number_integer() || *battery < 0 || *battery > PeerBattery::kMax) {
            error = "the seed file " + path + " holds a battery outside 0 to " + std::to_string(PeerBattery::kMax);
            return std::nullopt;
        }
        read.battery = battery->get<int>();
    }
    if (seed.contains("clanSeasonStatus")) {
        if (!IntegerIn(seed, "clanSeasonStatus", 0, kNoBattle)) {
            error = "the seed file " + path + " holds a clan season status outside 0 to " + std::to_string(kNoBattle);
            return std::nullopt;
        }
        read.clanSeasonStatus = seed.at("clanSeasonStatus").get<int>();
    }
    if (seed.contains("laps")) {
        if (!IntegerIn(seed, "laps", 1, kMostLaps)) {
            error = "the seed file " + path + " holds laps outside 1 to " + std::to_string(kMostLaps);
            return std::nullopt;
        }
        read.laps = seed.at("laps").get<int>();
    }
    if (const auto stages = seed.find("stages"); stages != seed.end()) {
        const std::optional<std::map<int16_t, StageProgress::Record>> records = StagesOf(*stages);
        if (!records) {
            error = "the seed file " + path + " holds a stage record without its stage, clears and rank in range";
            return std::nullopt;
        }
        read.stages = *records;
    }
    return read;
}

} // namespace Orvex
