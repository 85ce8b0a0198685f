// Assets/lobby/LastRewardItem.h
#pragma once
// A day's reward record shows and names its last (item number, count), as the board and the
// polling both read it; none for a record without items.
#include "Assets/protocol/item/game_item_info.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace Game {

inline std::optional<std::pair<int16_t, int32_t>> LastRewardItem(const brask::protocol::game_item_info& reward) {
    std::optional<std::pair<int16_t, int32_t>> last;
    for (const auto& entry : reward.GetItemTable())
        last = entry;
    return last;
}

} // namespace Game
