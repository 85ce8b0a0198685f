// Runtime/UI/Controls/Tests/ToggleTests.cpp
// Toggles report real changes only; in a group one switched on switches the others off first, the
// last one on stays on unless switching off is allowed; membership follows enabling and the group
// property; the check mark jumps or fades with the value.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/RaisedBy.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Runtime/UI/Controls/Tests/ControlsTestScene.h"
#include "Runtime/UI/Controls/Toggle.h"
#include "Runtime/UI/Controls/ToggleGroup.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/UIAssembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OrvexEngine::UI {
namespace {

// Drives toggles in a test scene through their public setters while listeners append to the shared
// g_Heard, so a test can check the order of reports as well as the final state. The fixture binds
// the managed class of Changed and creates one group before a test body runs. Because g_Heard
// outlives each fixture, the destructor empties it for the next test.
struct Changed : Game::Delegate<void(bool)> {};

std::vector<std::string> g_Heard;

class ToggleTest : public ControlsTest {
protected:
    ToggleTest() {
        Orvex::ManagedTypeArgument<Changed>::s_Class =
            Orvex::GetGenericOrvexActionClass()->MakeGenericInstance(
                Orvex::GetCoreClass(Orvex::kCoreBoolean));
        m_Group = ScriptBehaviour(m_Scene.AddObject("Group", {"ToggleGroup"}, kUINamespace, kUIAssemblyName))
                      .gameObject()
                      .GetComponent<ToggleGroup>();
    }
    ~ToggleTest() override { g_Heard.clear(); }

    // A toggle whose listener notes "<name>:<value>".
    Toggle* AddToggle(const char* name, float x) {
        Toggle* toggle = AddControl(name, {x, 200}, {50, 50}, {"Toggle"}).GetComponent<Toggle>();
        // The listener keeps the name pointer, not a copy of the text, so callers must pass a
        // string that outlives the toggle, such as a literal.
        Events::OrvexEventOf<bool>(toggle->onValueChanged())
            .AddListener(Game::MakeDelegate<Changed>(
                [name](bool value) { g_Heard.push_back(std::string(name) + ":" + (value ? "on" : "off")); }));
        return toggle;
    }
    std::vector<Toggle*> InGroup(std::initializer_list<const char*> names) {
        std::vector<Toggle*> toggles;
        float x = 100;
        for (const char* name : names) {
            // The step is added before use, so the first toggle sits at x = 200 and the second at
            // 300, clear of each other at 50 wide.
            toggles.push_back(AddToggle(name, x += 100));
            toggles.back()->group(m_Group);
        }
        return toggles;
    }

    ToggleGroup* m_Group = nullptr;
};

TEST_F(ToggleTest, AGroupSwitchesTheOthersOffFirstAndKeepsItsLastToggleOn) {
    const auto toggles = InGroup({"A", "B"});
    toggles[0]->isOn(true);
    toggles[0]->isOn(true);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"A:on"})) << "the same value reports nothing";
    // B is already stored as on when the group switches A off, and B's own event comes last, hence
    // A:off before B:on.
    toggles[1]->isOn(true);
    // No toggle would be left on, so Set puts the value back to true and reports that value: a
    // second B:on.
    toggles[1]->isOn(false);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"A:on", "A:off", "B:on", "B:on"}))
        << "the last toggle on stays on and still reports";
    EXPECT_TRUE(toggles[1]->isOn());
    m_Group->allowSwitchOff(true);
    toggles[1]->isOn(false);
    EXPECT_FALSE(m_Group->AnyTogglesOn());
}

TEST_F(ToggleTest, SettingAllOffIgnoresTheGroupsRuleForThatCallOnly) {
    const auto toggles = InGroup({"A", "B"});
    toggles[0]->isOn(true);
    m_Group->SetAllTogglesOff();
    EXPECT_FALSE(toggles[0]->isOn());
    // The rule was never lifted by the test, so it must still be in force after the call.
    EXPECT_FALSE(m_Group->allowSwitchOff());
}

TEST_F(ToggleTest, EnablingAToggleThatIsOnSparesTheOthersButJoiningAGroupDoesNot) {
    const auto toggles = InGroup({"A", "B"});
    toggles[0]->isOn(true);
    ScriptBehaviour(toggles[1]).enabled(false);
    EXPECT_EQ(m_Group->Count(), 1) << "a disabled toggle leaves the list";
    EXPECT_EQ(Game::KitTests::RaisedBy([&] { m_Group->NotifyToggleOn(toggles[1]); }), "ArgumentException");
    m_Group->allowSwitchOff(true);
    // A disabled toggle is not active, so Set skips the group and both toggles are now on.
    toggles[1]->isOn(true);
    ScriptBehaviour(toggles[1]).enabled(true);
    EXPECT_TRUE(toggles[0]->isOn()) << "re-joining does not notify";
    // Leaving first makes the next assignment a real change of group; assigning the same group
    // again would not notify it.
    toggles[1]->group(nullptr);
    toggles[1]->group(m_Group);
    EXPECT_FALSE(toggles[0]->isOn()) << "joining while on switches the others off";
}

TEST_F(ToggleTest, TheCheckMarkJumpsWithoutATransitionAndFadesOverATenthOfASecondWithOne) {
    Toggle* toggle = AddToggle("T", 200);
    const GameObject mark = AddControl("Mark", {200, 200}, {20, 20}, {});
    toggle->graphic(mark.GetComponent<Graphic>());
    const CanvasRenderer renderer = mark.GetComponent<CanvasRenderer>();
    toggle->toggleTransition(Toggle::ToggleTransition::None);
    toggle->isOn(true);
    Frame();
    EXPECT_EQ(renderer.GetColor().a, 1.0F);
    toggle->toggleTransition(Toggle::ToggleTransition::Fade);
    toggle->isOn(false);
    Frame();
    EXPECT_GT(renderer.GetColor().a, 0.0F) << "one 0.02 s frame into the fade";
    // Five more frames bring the total to 6 x 0.02 = 0.12 s, past the 0.1 s fade.
    m_Scene.RunFrames(5);
    EXPECT_EQ(renderer.GetColor().a, 0.0F);
}

} // namespace
} // namespace OrvexEngine::UI
