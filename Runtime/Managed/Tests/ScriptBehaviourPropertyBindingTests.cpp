// Animation curves reach a script component's enabled state through its one binding.
#include "Runtime/Managed/ScriptBehaviourPropertyBinding.h"

#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/Tests/ScriptBehaviourTestImage.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

class ScriptBehaviourPropertyBindingTest : public testing::Test {
protected:
    // m_Fixture is declared before m_Script, so it is ready to create the game object and
    // component here; m_Script is not owned, the fixture destroys it with its game object.
    ScriptBehaviourPropertyBindingTest()
        : m_Script(m_Fixture.NewScript(GetScriptBehaviourTestClasses().receiver, m_Fixture.NewGameObject("Lamp"))) {
        m_Bound.targetObject = m_Script;
    }

    ScriptBehaviourFixture m_Fixture;
    ScriptBehaviour* m_Script;
    BoundCurve m_Bound;
    ScriptBehaviourPropertyBinding m_Binding;
};

TEST_F(ScriptBehaviourPropertyBindingTest, SamplesSwitchTheScriptOutsideTheDeadBand) {
    // The dead band includes its edges: 0.001 and -0.001 switch the script off, 0.0011 and -1.0
    // switch it on.
    const struct {
        float sample;
        bool enabled;
    } cases[] = {{0.5f, true}, {0.0005f, false}, {-1.0f, true}, {0.001f, false}, {-0.001f, false}, {0.0011f, true}};
    for (const auto& c : cases) {
        m_Binding.SetFloatValue(m_Bound, c.sample);
        EXPECT_EQ(m_Script->GetEnabled(), c.enabled) << c.sample;
        // Reads back the state, not the sample: after -1.0 the value is 1.0.
        EXPECT_EQ(m_Binding.GetFloatValue(m_Bound), c.enabled ? 1.0f : 0.0f);
    }
}

TEST_F(ScriptBehaviourPropertyBindingTest, BindsOnlyTheEnabledAttributeOfFloatCurves) {
    GenericBinding binding;
    // The name must match in case as well, and a true second argument is refused even for the
    // right name.
    EXPECT_TRUE(m_Binding.GenerateBinding("m_Enabled", false, binding));
    EXPECT_FALSE(m_Binding.GenerateBinding("m_Enabled", true, binding));
    EXPECT_FALSE(m_Binding.GenerateBinding("m_enabled", false, binding));
    EXPECT_FALSE(m_Binding.GenerateBinding("speed", false, binding));
    EXPECT_EQ(m_Binding.BindValue(*m_Script, binding, m_Bound), 100001);
    EXPECT_EQ(m_Binding.GetPPtrValue(m_Bound), 0);
    // Starts with text so that the check can tell an emptied string from an untouched one.
    std::string name = "kept?";
    m_Binding.BoundCurveToPropertyPath(m_Bound, name);
    EXPECT_EQ(name, "");
}

} // namespace
} // namespace Orvex
