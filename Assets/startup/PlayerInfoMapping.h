// Assets/startup/PlayerInfoMapping.h
#pragma once
// The player-information answer of the reception copied into the client data store and the stage
// records: every value is copied, so the store keeps no reference to the answer. What belongs to
// managers the store does not hold (the league, cup and clan progress) is handed back.
#include <cstdint>
#include <optional>
#include <string>

namespace brask::protocol {
class gc_ls_player_info_ans;
} // namespace brask::protocol

namespace Game {

class DataStore;
struct StageState;

class PlayerInfoMapping {
public:
    struct Progress {
        int32_t league = 0;
        int32_t gameLeague = 0;
        int32_t gameCup = 0;
        int32_t gameClan = 0;
        // The answer's nickname; nothing when it sent none (the store then holds an empty one).
        std::optional<std::string> nickName;
    };

    static Progress Apply(const brask::protocol::gc_ls_player_info_ans& ans, DataStore& store, StageState& stage);
    // The hub's nickname follows the game's only when the game has one and it differs: a player
    // without a game nickname keeps the hub's.
    static bool ShouldRenameHubUser(const std::optional<std::string>& gameNickName, const std::string& hubNickName);
};

} // namespace Game
