/*
 * Checks that KeyToString and StringToKey undo each other for the key codes that have names, and
 * what they give for unknown input: the empty string for a code, 0 for a name. Fixed samples pin
 * the spelling, and a sweep up to kKeyCodeCount covers the codes between them.
 */
#include "Runtime/Input/KeyNames.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

TEST(KeyNames, NamesAndCodesConvertBothWays) {
    struct Case {
        int32_t code;
        const char* name;
    };
    // Joystick codes are 330 + 20 * joystick + button, so joystick 3 button 5 is 330 + 60 + 5 =
    // 395. The first block, 330 to 349, is spelled without a joystick number.
    const Case cases[] = {
        {8, "backspace"},
        {13, "return"},
        {32, "space"},
        {34, "\""},
        {48, "0"},
        {64, "@"},
        {91, "["},
        {92, "\\"},
        {97, "a"},
        {122, "z"},
        {127, "delete"},
        {160, "world 0"},
        {255, "world 95"},
        {256, "[0]"},
        {265, "[9]"},
        {266, "[.]"},
        {270, "[+]"},
        {271, "enter"},
        {272, "equals"},
        {275, "right"},
        {281, "page down"},
        {282, "f1"},
        {296, "f15"},
        {300, "numlock"},
        {306, "left ctrl"},
        {310, "left cmd"},
        {322, "undo"},
        {323, "mouse 0"},
        {329, "mouse 6"},
        {330, "joystick button 0"},
        {349, "joystick button 19"},
        {350, "joystick 1 button 0"},
        {395, "joystick 3 button 5"},
        {569, "joystick 11 button 19"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(KeyToString(c.code), c.name) << c.code;
        EXPECT_EQ(StringToKey(c.name), c.code) << c.name;
    }
}

TEST(KeyNames, CodesWithoutANameHaveTheEmptyName) {
    // Several lie just outside a named range: 159 precedes world 0, 297 follows f15 and 570
    // follows joystick 11 button 19.
    const int32_t codes[] = {0, 1, 10, 37, 65, 90, 123, 126, 159, 297, 299, -1, 570, 100000};
    for (int32_t code : codes)
        EXPECT_STREQ(KeyToString(code), "") << code;
}

TEST(KeyNames, UnknownNamesAreNoKey) {
    // Case and trailing spaces count, and a number past the end of its range gives no key.
    const char* names[] = {"",
                           "A",
                           "Space",
                           "joystick 0 button 0",
                           "joystick button 20",
                           "joystick 12 button 0",
                           "f16",
                           "world 96",
                           "mouse 7",
                           "space "};
    for (const char* name : names)
        EXPECT_EQ(StringToKey(name), 0) << name;
}

TEST(KeyNames, EveryNamedCodeRoundTrips) {
    // 8 single keys, 31 + 6 + 26 characters, 96 world keys, 17 keypad keys, 9 navigation keys,
    // 15 function keys, 23 modifier and system keys, 7 mouse buttons, 12 x 20 joystick buttons.
    int32_t named = 0;
    for (int32_t code = 0; code < kKeyCodeCount; ++code) {
        const std::string name = KeyToString(code);
        if (name.empty())
            continue;
        ++named;
        EXPECT_EQ(StringToKey(name), code) << name;
    }
    // The loop skips nameless codes, so this total is what notices a key that has lost its name.
    EXPECT_EQ(named, 478);
}

} // namespace
} // namespace Orvex
