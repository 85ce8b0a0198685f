// Assets/protocol/account/PlayerLevelBar.h
#pragma once
// How far the player has come through the current level, read from the player level table.
#include <cstdint>

namespace brask::protocol {

class game_player_level_table_info;

// 1 at the top level (the number of levels in the table); else (E - x(L)) / (x(L + 1) - x(L)) with
// x the level's player_exp (312). A table lacking level L or L + 1, or a span of zero, reads 0;
// every result lies within [0, 1].
float PlayerLevelBar(const game_player_level_table_info& table, int32_t level, int32_t experience);

} // namespace brask::protocol
