// Assets/clan/ClanResultTexts.h
#pragma once
// The texts a clan battle's outcome is told in, alike on the last result screen, its pop-up and the
// match detail: a clan's record, its points with their change, its rank's change, the result's
// word, and a clan's whole block.
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>
#include <string>

namespace brask::protocol {
class clan_simple_info;
}

namespace Game::ClanResultTexts {

// Wins and losses in orange, the words in white.
std::string RecordText(int32_t wins, int32_t losses);
// The points in orange, then the change: up in red "(+d)", down in blue "(-d)", none empty.
std::string PointLine(int32_t point, int32_t diff);

// A rank's change: a number grown (a fall) in red with the falling arrow, shrunk in green with the
// rising one; no change shows nothing.
struct RankChange {
    bool shown;
    std::string text;
    const char* sprite;
};
RankChange RankChangeOf(int32_t diff);

// The localization key of a battle's result word; null for a result without one.
const char* ResultWordKey(int32_t result);

// One clan's block of a result, its paths below the board. `diff` is the object the rank's change
// stands in, hidden with it; null where the change's label and sprite are hidden themselves.
struct SidePaths {
    const char* block;
    const char* grade;
    const char* name;
    const char* point;
    const char* rank;
    const char* rankNone;
    const char* diff;
    const char* diffValue;
    const char* diffSprite;
    const char* record;
    const char* streak;
};
// The block filled from the clan's record: grade plus 1, name as its players typed it, point line,
// rank or the no-rank mark, the rank's change, record and streak.
void FillSide(const OrvexEngine::GameObject& board, const SidePaths& side, const brask::protocol::clan_simple_info& clan);

} // namespace Game::ClanResultTexts
