// Runtime/UI/Controls/Tests/ButtonTests.cpp
// A tap on a button reaches it as enter, down, up, click and exit and runs its click listeners;
// other buttons and switched-off buttons run nothing; a submit presses it for one fade.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Runtime/UI/Controls/Button.h"
#include "Runtime/UI/Controls/Tests/ControlsTestScene.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"
#include "Runtime/UI/EventSystems/Tests/TapProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OrvexEngine::UI {
namespace {

using EventSystems::PointerEventData;
using EventSystems::TapProbe;

// Exercises a button both through simulated touches, which travel the whole input path, and
// through direct calls to its handlers, which isolate the button's own checks. The fixture builds
// a button with an instant fade and a counting listener; tests then compare the click count, the
// probe's log and the colour on the canvas renderer. This delegate type carries the listener and
// needs its managed class bound by the fixture's constructor first.
struct Clicked : Game::Delegate<void()> {};

class ButtonTest : public ControlsTest {
protected:
    ButtonTest() { Orvex::ManagedTypeArgument<Clicked>::s_Class = Orvex::GetOrvexActionClass(); }
    // The probe's log is shared between tests, so it is emptied here to keep one test's events out
    // of the next one's comparison.
    ~ButtonTest() override { TapProbe::Heard().clear(); }

    // A button at (200, 200) whose listener counts into m_Clicks and does what the test set.
    Button* AddButton(std::initializer_list<const char*> tests = {}) {
        Button* button = AddControl("Button", {200, 200}, {100, 100}, {"Button"}, tests).GetComponent<Button>();
        ColorBlock instant = button->colors();
        // No fade means colour changes show at once, without running frames; a test about fading
        // puts a duration back.
        instant.m_FadeDuration = 0.0F;
        button->colors(instant);
        ButtonTest* self = this;
        Events::OrvexEvent(button->onClick()).AddListener(Game::MakeDelegate<Clicked>([self] {
            // Counted before the test's own action runs, so the click is recorded whatever that
            // action does to the button.
            ++self->m_Clicks;
            if (self->m_DuringClick)
                self->m_DuringClick();
        }));
        return button;
    }
    // Reads the colour from the canvas renderer, where the transition's result arrives, and not
    // from the button's colour block.
    static std::vector<float> Shown(Button* button) {
        const Orvex::ColorLayout c = ScriptBehaviour(button).GetComponent<CanvasRenderer>().GetColor();
        return {c.r, c.g, c.b, c.a};
    }

    int m_Clicks = 0;
    // A plain function pointer, so a lambda assigned here cannot capture anything.
    void (*m_DuringClick)() = nullptr;
};

TEST_F(ButtonTest, ATapDeliversEnterDownUpClickAndExitInOrderAndRunsTheClickListeners) {
    AddButton({"TapProbe"});
    Touch(Orvex::kTouchBegan, 200, 200);
    EXPECT_EQ(m_Clicks, 0);
    // The finger lifts a little away from where it landed but still inside the button, which spans
    // 150 to 250 on both axes, so the tap counts as a click.
    Touch(Orvex::kTouchEnded, 205, 195);
    EXPECT_EQ(TapProbe::Heard(),
              (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click1", "Button:exit"}));
    EXPECT_EQ(m_Clicks, 1);
}

TEST_F(ButtonTest, OnlyALeftClickOnAnInteractableButtonRunsTheListeners) {
    Button* button = AddButton();
    struct Case {
        PointerEventData::InputButton pressed;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {{PointerEventData::InputButton::Right, true, 0},
                          {PointerEventData::InputButton::Middle, true, 0},
                          {PointerEventData::InputButton::Left, false, 0},
                          {PointerEventData::InputButton::Left, true, 1}};
    for (const Case& c : cases) {
        m_Clicks = 0;
        button->interactable(c.interactable);
        PointerEventData* data = PointerEventData::New(m_System);
        data->button(c.pressed);
        // Called directly, so no raycast or input module can filter the event before the button's
        // own checks see it.
        button->OnPointerClick(data);
        EXPECT_EQ(m_Clicks, c.clicks) << static_cast<int>(c.pressed) << " " << c.interactable;
    }
}

// Frames of 0.02 s: the default fade of 0.1 s towards the pressed grey (200 of 255), then back.
TEST_F(ButtonTest, ASubmitFadesToThePressedLookForOneFadeThenBackToTheStoredState) {
    Button* button = AddButton();
    ColorBlock fading = button->colors();
    fading.m_FadeDuration = 0.1F;
    button->colors(fading);
    button->OnSubmit(nullptr);
    EXPECT_EQ(m_Clicks, 1);
    // Four frames make 0.08 s, four fifths of the fade. At an even rate red has gone from 1
    // towards 0.784 and stands near 0.83, under the limit of 0.85.
    m_Scene.RunFrames(4);
    EXPECT_LT(Shown(button)[0], 0.85F) << "most of the way to pressed";
    // Fourteen frames make 0.28 s in all, more than the 0.2 s needed to fade there and back.
    m_Scene.RunFrames(10);
    EXPECT_EQ(Shown(button), (std::vector<float>{1, 1, 1, 1})) << "normal again";
}

TEST_F(ButtonTest, WithoutAFadeASubmitRestoresTheStoredStateAtOnce) {
    Button* button = AddButton();
    // Selecting first makes the stored state highlighted, so the final colour tells a return to
    // that state from a return to normal.
    button->OnSelect(nullptr);
    button->OnSubmit(nullptr);
    EXPECT_EQ(Shown(button), (std::vector<float>{245 / 255.0F, 245 / 255.0F, 245 / 255.0F, 1})) << "highlighted";
}

// Holds the button for the listener below, which cannot capture it.
Button* g_Disabled = nullptr;

TEST_F(ButtonTest, ASubmitWhoseListenerSwitchesTheButtonOffShowsNoPressedLook) {
    g_Disabled = AddButton();
    m_DuringClick = [] { g_Disabled->interactable(false); };
    const std::vector<float> disabled{200 / 255.0F, 200 / 255.0F, 200 / 255.0F, 128 / 255.0F};
    g_Disabled->OnSubmit(nullptr);
    // Runs a frame so that a pressed look put off until later would show up in the colour check.
    Frame();
    EXPECT_EQ(m_Clicks, 1);
    EXPECT_EQ(Shown(g_Disabled), disabled) << "faded to disabled, never pressed";
    g_Disabled = nullptr;
}

} // namespace
} // namespace OrvexEngine::UI
