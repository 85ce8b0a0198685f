// Assets/ui_common/HelpTitle.h
#pragma once
// The help topics: each names its texts, "HELP_<name>_TITLE" and "HELP_<name>_PAGE<n>".
#include <cstdint>

namespace Game {

enum class HELP_TITLE : int32_t {
    MISSION_MAIN = 0,
    MISSION_RACE_SELECT = 1,
    READY_CAR = 2,
    BUY_ITEM = 3,
    LEAGUE_MAIN = 4,
    CUP_MAIN = 5,
    CUP_DETAIL = 6,
    GARAGE = 7,
    GARAGE_TUNE = 8,
    GARAGE_TUNE_SELECT_CARD = 9,
    GARAGE_TUNE_MY_CARD = 10,
    CAR_BUY = 11,
    TEAM_MANAGE = 12,
    SCOUT = 13,
    CREW_CHANGE = 14,
    ACHIEVE = 15,
    CLAN_MISSION = 16,
    CLAN_MISSION_DETAIL = 17,
    CLAN_MAIN = 18,
    CLAN_MAKE_GHOST = 19,
    CLAN_BATTLE_RACE = 20,
    MESSAGE_BOX = 21,
    GASOLINE_CHARGE = 22,
    CLAN_START = 23,
    SPMISSION_MAIN = 24,
    COMPOSE_MAIN = 25,
};

// The topic's name as its text keys spell it; "" for a value outside the enumeration.
const char* HelpTitleName(HELP_TITLE title);

} // namespace Game
