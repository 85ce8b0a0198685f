// The served English texts hold every key the race looks up: its display and messages, its pause,
// the pop-ups that end it, and its result pages. A text the race formats with numbers or names has a place for
// each.
#include "Tools/ContentBuilder/GameContent/Tests/ServedTexts.h"

#include <gtest/gtest.h>

#include <span>

namespace Game {
namespace {

using ServedTexts::AskedKey;

// The display's warning, lap board, messages, mission subjects and computer drivers' names.
constexpr AskedKey kDisplayKeys[] = {
    {"MIG_ELIMINATION_WARNING"}, {"MIG_CAR"}, {"MIG_WAS_ELIMINATED"},
    {"MIG_YOU_WIN"}, {"MIG_SECONDS_LEFT", 1}, {"MIG_TIME_EXTENDED"},
    {"MIG_SEC"}, {"MIG_FAIL_TO_TIME_EXTEND"}, {"MIG_LAP_CURRENT_RANK"},
    {"RANKING", 1}, {"MISSION_CODE_1"}, {"MISSION_CODE_2"},
    {"MISSION_CODE_3"}, {"MISSION_CODE_4"}, {"MISSION_CODE_5"},
    {"MUI_AINAME_1"}, {"MUI_AINAME_2"}, {"MUI_AINAME_3"},
    {"MUI_AINAME_4"}, {"MUI_AINAME_5"}, {"MUI_AINAME_6"},
    {"MUI_AINAME_7"}, {"MUI_AINAME_8"}, {"MUI_AINAME_9"},
    {"MUI_AINAME_10"}, {"MUI_AINAME_11"},
};

// The pop-ups of a race the server ends or refuses.
constexpr AskedKey kEndKeys[] = {
    {"SUI_TITLE"}, {"SUI_POPUP_INVALID_MISSION_NO"}, {"CUI_POPUP_TITLE"},
    {"CUI_POPUP_INVALID_CUP_NO"}, {"TITLE_LEAGUE"}, {"LUI_LEAGUE_END"},
    {"COMISSION_TITLE"}, {"COMISSION_POPUP_ENDMISSION"}, {"CLAN_CLANBATTLE_RACE"},
    {"CLAN_BAN_POPUP_DESC"}, {"CLAN_CLANBATTLE_PHASECHANGE1"}, {"CLAN_CLANBATTLE_PHASECHANGE2"},
    {"ERROR_POPUP_TITLE"}, {"ERROR_CODE", 1}, {"OK"},
};

// The pause panel's title and its four buttons, and the options' tabs, switches, sliders, read-outs
// and way back to it.
constexpr AskedKey kPauseKeys[] = {
    {"PAUSE_TITLE"},         {"PAUSE_BACK"},         {"PAUSE_RETRY"},      {"PAUSE_OPTIONS"},
    {"PAUSE_RACE_END"},      {"OPTION_CLOSE"},       {"OPTION_FLIP"},      {"OPTION_MPH"},
    {"OPTION_TAB_CONTROLS"}, {"OPTION_TAB_SOUND"},   {"OPTION_TAB_QUALITY"}, {"OPTION_VIEW_TOP"},
    {"OPTION_VIEW_BEHIND"},  {"OPTION_MUTE"},        {"OPTION_MUSIC"},     {"OPTION_EFFECTS"},
    {"OPTION_FRAME_RATE"},   {"OPTION_ENGINE_SOUND"}, {"OPTION_PARTICLES"}, {"OPTION_SHADOWS"}};

// The result pages: outcome, buttons, goals, grade, unlocks, rank changes and the tutorial's offer.
constexpr AskedKey kResultKeys[] = {
    {"RUI_MISSION_SUCCESS"}, {"RUI_MISSION_FAIL"}, {"RUI_BUTTON_OK"},
    {"RUI_BUTTON_COMPLETE"}, {"NEXT"}, {"CANCEL"},
    {"CONDITION_1", 2}, {"CONDITION_2", 2}, {"CONDITION_3", 1},
    {"LAP", 1}, {"RUI_MISSION_RANKCOUNTER", 2}, {"RUI_MISSION_OPEN_MENU", 1},
    {"TITLE_CHALLENGE_CUP"}, {"CLAN_CLAN"}, {"LEAGUE_LEAGUE"},
    {"RUI_MISSION_CREW_INFO", 1}, {"RUI_MISSION_CUP_INFO", 1}, {"RUI_MISSION_COIN_SHOP_INFO", 1},
    {"RUI_MISSION_JOIN_CLAN"}, {"RUI_CUP_NOT_ENOUGH", 1}, {"RUI_LEAGUE_NOT_ENOUGH", 1},
    {"RUI_CLAN_ATTACK_CHANCE_REMAINED", 1}, {"RUI_CLAN_ATTACK_NO_CHANCE"}, {"TUTO_POPUP_TITLE"},
    {"TUTO_POPUP_START", 1},
};

TEST(RaceTexts, EveryKeyTheRaceAsksForIsServedWithAPlaceForEachValue) {
    for (const auto& keys : {std::span<const AskedKey>(kDisplayKeys), std::span<const AskedKey>(kEndKeys),
                             std::span<const AskedKey>(kPauseKeys), std::span<const AskedKey>(kResultKeys)})
        ServedTexts::ExpectServed(keys);
}

} // namespace
} // namespace Game
