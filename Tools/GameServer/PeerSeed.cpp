// Tools/GameServer/PeerSeed.cpp
#include "Tools/GameServer/PeerSeed.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Orvex {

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
    PeerSeed read{level->get<int>()};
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
    return read;
}

} // namespace Orvex
