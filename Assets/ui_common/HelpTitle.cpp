// Assets/ui_common/HelpTitle.cpp
#include "Assets/ui_common/HelpTitle.h"

#include <iterator>

namespace Game {
namespace {

// Turns a help topic into its name by indexing this table with the enum value, so the order must
// match HELP_TITLE: GARAGE is 7, the eighth entry.
constexpr const char* kNames[] = {
    "MISSION_MAIN", "MISSION_RACE_SELECT", "READY_CAR", "BUY_ITEM", "LEAGUE_MAIN", "CUP_MAIN", "CUP_DETAIL",
    "GARAGE", "GARAGE_TUNE", "GARAGE_TUNE_SELECT_CARD", "GARAGE_TUNE_MY_CARD", "CAR_BUY", "TEAM_MANAGE",
    "SCOUT", "CREW_CHANGE", "ACHIEVE", "CLAN_MISSION", "CLAN_MISSION_DETAIL", "CLAN_MAIN", "CLAN_MAKE_GHOST",
    "CLAN_BATTLE_RACE", "MESSAGE_BOX", "GASOLINE_CHARGE", "CLAN_START", "SPMISSION_MAIN", "COMPOSE_MAIN",
};

} // namespace

const char* HelpTitleName(HELP_TITLE title) {
    // A cast integer may hold any value, so both ends are checked; 26 already gives "".
    const auto index = static_cast<int32_t>(title);
    return index >= 0 && index < static_cast<int32_t>(std::size(kNames)) ? kNames[index] : "";
}

} // namespace Game
