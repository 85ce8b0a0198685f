#include "Runtime/Input/HardwareKeyInput.h"

#include "Platform/AppFramework/HardwareKeyboard.h"
#include "Runtime/Input/InputManager.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

constexpr int32_t kKeyB = 'b';
constexpr int32_t kKeyLeft = 276;

// A key tapped between two frames, as a quick press arrives, is down and up in the next frame,
// held in none after; a held key stays held across frames; names without a key change nothing.
TEST(HardwareKeyInputTest, KeysOfTheFrameReachTheInputManagerInTheirOrder) {
    InputManager input{kMemManager, kCreateObjectDefault};
    HardwareKeyboard& keyboard = HardwareKeyboard::Instance();
    keyboard.Press("b", true);
    keyboard.Press("b", false);
    keyboard.Press("left", true);
    keyboard.Press("no such key", true);
    PollHardwareKeys(input);
    EXPECT_TRUE(input.GetKeyDown(kKeyB));
    EXPECT_TRUE(input.GetKeyUp(kKeyB));
    EXPECT_TRUE(input.GetKey(kKeyLeft));
    input.ClearFrameState();
    PollHardwareKeys(input);
    EXPECT_FALSE(input.GetKey(kKeyB));
    EXPECT_FALSE(input.GetKeyUp(kKeyB));
    EXPECT_TRUE(input.GetKey(kKeyLeft));
    keyboard.Press("left", false);
    PollHardwareKeys(input);
    EXPECT_TRUE(input.GetKeyUp(kKeyLeft));
}

} // namespace
} // namespace Orvex
