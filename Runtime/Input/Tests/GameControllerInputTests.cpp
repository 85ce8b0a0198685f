/*
 * Drives the controller polling with SDL virtual joysticks and checks what reaches an InputManager
 * as joystick positions and key codes. The fixture puts its own manager in the context slot, a
 * test attaches a device and changes its state through SDL, and a poll carries that state over.
 * Named keys are looked up through StringToKey, and axis values need ProcessInput after the poll.
 */
#include "Runtime/Input/GameControllerInput.h"

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace Orvex {
namespace {

// SDL's virtual joysticks, attached as game controllers with every axis and button.
class GameControllerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadGameControllerFramework();
        // PollGameControllers takes no manager, so the fixture's one has to be in the slot before
        // a test polls.
        SetManagerInContext(kInputManagerSlot, &m_Input);
    }
    void TearDown() override {
        for (SDL_Joystick* joystick : m_Joysticks) {
            // The instance id is read while the joystick is still open. Detaching needs a device
            // index, and those shift as devices go, so the index is searched for again by id.
            const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
            SDL_JoystickClose(joystick);
            for (int index = 0; index < SDL_NumJoysticks(); ++index)
                if (SDL_JoystickGetDeviceInstanceID(index) == id)
                    SDL_JoystickDetachVirtual(index);
        }
        // Polls once more with the devices gone and the manager still in its slot; then the slot
        // is emptied, because m_Input dies with the fixture.
        PollGameControllers();
        SetManagerInContext(kInputManagerSlot, nullptr);
    }

    // Returns null when attaching or opening fails, so tests assert on it. An opened joystick is
    // remembered for TearDown to close and detach.
    SDL_Joystick* Attach(bool extended) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Without the right stick and triggers a controller has the standard profile.
        desc.naxes = extended ? SDL_CONTROLLER_AXIS_MAX : 2;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (joystick != nullptr)
            m_Joysticks.push_back(joystick);
        return joystick;
    }
    bool Key(const char* name) const { return m_Input.GetKey(StringToKey(name)); }
    // A played frame's poll, after the last frame's presses and releases are cleared.
    void NextFrame() {
        m_Input.ClearFrameState();
        PollGameControllers();
    }
    // SDL holds a virtual button's new state until the next update. Updating after each change
    // keeps a press and a release within one frame as two changes; without it just the last state
    // would be seen.
    void SetButton(SDL_Joystick* joystick, SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        SDL_GameControllerUpdate();
    }

    InputManager m_Input{kMemManager, kCreateObjectDefault};
    std::vector<SDL_Joystick*> m_Joysticks;
};

TEST_F(GameControllerInputTest, TheLeftStickUpIsJoystickAxisOneDownAndVerticalUp) {
    SDL_Joystick* joystick = Attach(true);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // SDL counts up as negative, so full up is -32768 and arrives as -1. The default joystick axis
    // "Vertical" is inverted, which turns it into 1.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    PollGameControllers();
    EXPECT_EQ(m_Input.GetJoystickPosition(1, 1), -1.0f);
    m_Input.ProcessInput();
    EXPECT_EQ(m_Input.GetAxisRaw("Vertical"), 1.0f);
    // One press sets two codes: that of joystick 1 (330 + 20 + 14 = 364) and that of any joystick
    // (330 + 14 = 344).
    EXPECT_TRUE(Key("joystick 1 button 14"));
    EXPECT_TRUE(Key("joystick button 14"));
    EXPECT_FALSE(Key("joystick 1 button 0"));
}

TEST_F(GameControllerInputTest, APausePressIsButtonZeroForOneFrameAndTwoCancel) {
    SDL_Joystick* joystick = Attach(false);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // A first frame with the button up, so that the press comes after the controller has been
    // polled.
    NextFrame();
    SetButton(joystick, SDL_CONTROLLER_BUTTON_START, true);
    NextFrame();
    EXPECT_TRUE(Key("joystick 1 button 0"));
    SetButton(joystick, SDL_CONTROLLER_BUTTON_START, false);
    NextFrame();
    EXPECT_FALSE(Key("joystick 1 button 0"));

    // Two full presses between two polls leave button 0 up, while the single press above set it
    // for one frame.
    SetButton(joystick, SDL_CONTROLLER_BUTTON_START, true);
    SetButton(joystick, SDL_CONTROLLER_BUTTON_START, false);
    SetButton(joystick, SDL_CONTROLLER_BUTTON_START, true);
    SetButton(joystick, SDL_CONTROLLER_BUTTON_START, false);
    NextFrame();
    EXPECT_FALSE(Key("joystick 1 button 0"));
}

TEST_F(GameControllerInputTest, TheStandardProfileReadsTheDirectionPadAsItsAxes) {
    SDL_Joystick* joystick = Attach(false);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // The pad gives full deflection on axis 1, with down positive, and still reports its own
    // button 6. Axis 0 stays at rest.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    PollGameControllers();
    EXPECT_EQ(m_Input.GetJoystickPosition(1, 1), 1.0f);
    EXPECT_EQ(m_Input.GetJoystickPosition(1, 0), 0.0f);
    EXPECT_TRUE(Key("joystick 1 button 6"));
    EXPECT_TRUE(Key("joystick 1 button 8"));
}

} // namespace
} // namespace Orvex
