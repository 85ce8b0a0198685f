// The served English texts hold every key the cup screens and the cup managers look up: the class
// names, chances, closing times and grade limits, the titles, and the pop-ups of joining, retrying
// and the cup's end. A text the cups format with numbers or names has a place for each.
#include "Tools/ContentBuilder/GameContent/Tests/ServedTexts.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using ServedTexts::AskedKey;

constexpr AskedKey kCupKeys[] = {
    {"CUP_LEVEL_1"}, {"CUP_LEVEL_2"}, {"CUP_LEVEL_3"},
    {"CUP_LEVEL_4"}, {"CUP_LEVEL_5"}, {"TITLE_TOTAL_CHANCE"},
    {"TITLE_REMAIN_CHANCE"}, {"LABEL_REMAIN_DAY", 1}, {"LABEL_REMAIN_HOUR", 1},
    {"LABEL_REMAIN_MIN", 1}, {"LABEL_REMAIN_SEC"}, {"LABEL_LIMIT_GRADE"},
    {"TITLE_CHALLENGE_CUP"}, {"CUI_TYPE_EXPERT"}, {"CUI_T1_CLOSED"},
    {"CUI_POPUP_JOIN_EXPLAIN", 3}, {"CUI_EXPERT_POPUP_JOIN_EXPLAIN", 2}, {"CUI_POPUP_NOT_ENOUGH_USER_LV", 1},
    {"CUI_POPUP_INVALID_CUP_NO"}, {"LABEL_EMPTY_CAR", 1}, {"CUI_RETRY_TITLE"},
    {"CUI_RETRY_NEED_TROPHY", 2}, {"CUI_RETRY_DETAIL", 3}, {"TROPHY"},
    {"COIN"}, {"OK"}, {"CANCEL"},
    {"POPUP_INSUFFICIENT_GEM_TITLE"}, {"POPUP_INSUFFICIENT_GEM_DESC"}, {"BTN_BUY_GEM"},
    {"POPUP_INSUFFICIENT_COIN_TITLE"}, {"POPUP_INSUFFICIENT_COIN_DESC"}, {"CSUI_TITLE_CREW_SYSTEM"},
    {"ERROR_POPUP_TITLE"}, {"ERROR_CODE", 1},
};

TEST(CupTexts, EveryKeyTheCupsAskForIsServedWithAPlaceForEachValue) {
    ServedTexts::ExpectServed(kCupKeys);
}

} // namespace
} // namespace Game
