// Tools/GameServer/PeerSeed.h
#pragma once
// Where the standalone peer's player starts, from a seed file the run hands it: a JSON object,
// {"level": 12} for a player of that level (the standalone peer opens what that level opens).
#include <optional>
#include <string>

namespace Orvex {

struct PeerSeed {
    static constexpr int kPlayerLevels = 30;
    int level = 1;

    // The seed the file holds; none, with the reason, when it cannot be read or holds no level
    // from 1 to kPlayerLevels.
    static std::optional<PeerSeed> Read(const std::string& path, std::string& error);
};

} // namespace Orvex
