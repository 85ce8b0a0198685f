// Assets/net/Common/PopupType.h
#pragma once
#include <cstdint>

namespace Game::Common {

// The kinds of the common pop-up. Two kinds share the number of the kind before them (41 and 44),
// so the last of the 70 kinds is 67.
class PopupType {
public:
    // These are plain int32_t constants, not an enum, so the compiler does not stop an unlisted
    // number from being passed as a kind.
    static constexpr int32_t POPUP_DEFAULT = 0;
    static constexpr int32_t POPUP_ERROR = 1;
    // The numbers follow no grouping by topic. The kinds with ERROR in their names are 1, 7, 15,
    // 31, 33, 39, 56 and 67, so a range test cannot pick them out; compare with each constant.
    static constexpr int32_t POPUP_READ_MESSAGE = 2;
    static constexpr int32_t POPUP_INSUFFICIENT_COIN = 3;
    static constexpr int32_t POPUP_INSUFFICIENT_GEM = 4;
    static constexpr int32_t POPUP_INSUFFICIENT_COIN_IN_SHOP = 5;
    static constexpr int32_t POPUP_INSUFFICIENT_GEM_IN_SHOP = 6;
    // Lies between the INSUFFICIENT kinds, which are 3 to 6 and 8 to 10; a test for 3 to 10 would
    // take this one in as well.
    static constexpr int32_t POPUP_ERROR_IN_SHOP = 7;
    static constexpr int32_t POPUP_INSUFFICIENT_AP = 8;
    static constexpr int32_t POPUP_INSUFFICIENT_LP = 9;
    // The third gem shortage kind, beside 4 and 6; code that handles a lack of gems in general has
    // to name all three.
    static constexpr int32_t POPUP_INSUFFICIENT_GEM_IN_PARTSHOP = 10;
    static constexpr int32_t POPUP_OVERLIMIT_CAR = 11;
    static constexpr int32_t POPUP_CUP_JOIN = 12;
    static constexpr int32_t POPUP_BUILD_CAR = 13;
    static constexpr int32_t POPUP_BREAK_CAR = 14;
    static constexpr int32_t POPUP_ERROR_BACK = 15;
    static constexpr int32_t POPUP_MISSION_STAGE_LEAVE = 16;
    static constexpr int32_t POPUP_SHOP_BUY = 17;
    static constexpr int32_t POPUP_SHOP_GEM = 18;
    static constexpr int32_t POPUP_MISSION_REWARD = 19;
    static constexpr int32_t POPUP_MISSION_BONUS_STAGE_UNAVAILABLE = 20;
    // Not the zero value: a zero-initialised kind is POPUP_DEFAULT, not this one.
    static constexpr int32_t POPUP_MESSAGE_NONE = 21;
    static constexpr int32_t POPUP_INVALID_CUP_NO = 22;
    static constexpr int32_t POPUP_INVALID_LEAGUE = 23;
    static constexpr int32_t POPUP_CUP_NO_MORE_CHANCE = 24;
    static constexpr int32_t POPUP_MISSION_LEAGUE_OPEN = 25;
    static constexpr int32_t POPUP_MISSION_CUP_OPEN = 26;
    static constexpr int32_t POPUP_BUILD_CAR_RESULT = 27;
    static constexpr int32_t POPUP_UNREGISTER = 28;
    static constexpr int32_t POPUP_EMPTY_SLOT = 29;
    static constexpr int32_t POPUP_OPEN_CLAN_MISSION = 30;
    static constexpr int32_t POPUP_ERROR_OPEN_CO_MISSION = 31;
    static constexpr int32_t POPUP_INVALID_SPECIAL_MISSION = 32;
    static constexpr int32_t POPUP_ERROR_EXPIRED_CO_MISSION = 33;
    static constexpr int32_t POPUP_DAILY_REWARD = 34;
    static constexpr int32_t POPUP_SHARE_CLAN_MISSION = 35;
    static constexpr int32_t POPUP_SELL_CARD = 36;
    static constexpr int32_t POPUP_CLAN_SEASON_EXPIRED = 37;
    static constexpr int32_t POPUP_YOU_HAVE_NO_CLAN = 38;
    static constexpr int32_t POPUP_ERROR_RETRY_MAIN_EVENT_POLLING = 39;
    static constexpr int32_t POPUP_BUY_SLOT = 40;
    static constexpr int32_t POPUP_CLAN_INVITE_MESSAGE = 41;
    // Equal to POPUP_CLAN_INVITE_MESSAGE, so a receiver of 41 cannot tell the two apart by number,
    // and a switch with a case for both does not compile.
    static constexpr int32_t POPUP_CREW_SELL = 41;
    // From here a number is one less than the constant's place in the list counted from 0: this
    // one is at place 43 and has number 42.
    static constexpr int32_t POPUP_CLAN_MATCH_ALREADY_STARTED = 42;
    static constexpr int32_t POPUP_READ_ALL_MESSAGE = 43;
    static constexpr int32_t POPUP_CLAN_BAN = 44;
    // Equal to POPUP_CLAN_BAN, with the same effect as the pair at 41. After it the numbers run
    // two behind the place in the list, so the last constant, at place 69, is 67.
    static constexpr int32_t POPUP_CLAN_MISSION_END = 44;
    static constexpr int32_t POPUP_MISSION_CLAN_OPEN = 45;
    static constexpr int32_t POPUP_CLAN_BADGE_SHORTAGE = 46;
    static constexpr int32_t POPUP_LAST_RESULT_BLANK = 47;
    static constexpr int32_t POPUP_PAY_COMPLETE = 48;
    static constexpr int32_t POPUP_TUTORIAL_TUNING_START = 49;
    static constexpr int32_t POPUP_TUTORIAL_TUNING_END = 50;
    // Separate from POPUP_OVERLIMIT_CAR (11) and POPUP_OVERLIMIT_CAR_GACHA (58); a check for one
    // does not match the others.
    static constexpr int32_t POPUP_OVERLIMIT_CAR_RESULT = 51;
    static constexpr int32_t POPUP_MISSION_SPECIAL_CAR_REWARD = 52;
    static constexpr int32_t POPUP_CLAN_MISSION_BONUS = 53;
    static constexpr int32_t POPUP_FORCE_QUIT = 54;
    static constexpr int32_t POPUP_GOOGLE_LOGOUT = 55;
    static constexpr int32_t POPUP_PAY_ERROR = 56;
    static constexpr int32_t POPUP_GO_AMA_LEAGUE = 57;
    static constexpr int32_t POPUP_OVERLIMIT_CAR_GACHA = 58;
    static constexpr int32_t POPUP_GACHA_EVENT_START = 59;
    static constexpr int32_t POPUP_GACHA_EVENT_FINISH = 60;
    static constexpr int32_t POPUP_LOGIN_GUIDE = 61;
    static constexpr int32_t POPUP_RESET_RACE = 62;
    static constexpr int32_t POPUP_INVITE_SUCCESS = 63;
    static constexpr int32_t POPUP_CUP_RETRY = 64;
    static constexpr int32_t POPUP_ALL_TRACK_DOWNLOAD = 65;
    static constexpr int32_t POPUP_FACEBOOK_WARNING = 66;
    static constexpr int32_t POPUP_NEED_BATTERY_ERROR = 67;
};

} // namespace Game::Common
