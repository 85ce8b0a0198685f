// Tools/ContentBuilder/EngineDemo/Tests/DemoAssetBundleTests.cpp
// The demo's asset bundle as the builder program wrote it: its animator controller loads as a whole
// constant whose state machine's records, names and transition hold as the builder made them.
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Tests/ControllerClassRegistration.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/StateMachine.h"
#include "Runtime/Core/Utilities/FileUtilities.h"

#include <gtest/gtest.h>

#include <utility>

namespace Orvex {
namespace {

// Bases are constructed in the order listed, so the controller classes are registered before the
// bundle fixture is set up, and the registration is undone only after that fixture is gone.
class DemoAssetBundleTest : private AnimatorControllerClassRegistration, public AssetBundleTest {};

TEST_F(DemoAssetBundleTest, ItsControllerLoadsAsAStateMachineOfTwoStatesWhoseTransitionFiresPastItsSpeed) {
    std::string container;
    ASSERT_TRUE(ReadFileToString(container, ORVEX_DEMO_ASSET_BUNDLE));
    // Reports are cleared before the load, so the count of "malformed" ones below starts from
    // nothing.
    ClearReports();
    AssetBundle* bundle = LoadAssetBundleFromStream(FinishedStream(container), "http://host/demo", false);
    ASSERT_NE(bundle, nullptr);
    const auto found = bundle->GetPathRange("controller");
    // The range is a pair of iterators, and equal ends mean that nothing is stored under the name.
    // The check must come before found.first is dereferenced.
    ASSERT_NE(found.first, found.second);
    auto* controller = PPtr<AnimatorController>::Resolve(found.first->second.assetInstanceID);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(CountReports("malformed"), 0u);

    const ControllerConstant* constant = controller->GetControllerConstant();
    ASSERT_NE(constant, nullptr);
    // Sizes that later lines index by are asserted, not expected: a wrong count ends the test here
    // instead of reading past an array.
    ASSERT_EQ(constant->m_LayerArray.size, 1u);
    ASSERT_EQ(constant->m_StateMachineArray.size, 1u);
    EXPECT_EQ(constant->m_LayerArray[0]->m_StateMachineIndex, 0u);
    const StateMachineConstant& machine = *constant->m_StateMachineArray[0];
    ASSERT_EQ(machine.m_StateConstantArray.size, 2u);
    // A state carries only the ID of its name, which the controller turns back into text. The
    // order counts too: the transition names its destination by index, so index 1 must be "Run".
    EXPECT_EQ(controller->StringFromID(machine.m_StateConstantArray[0]->m_NameID), "Idle");
    EXPECT_EQ(controller->StringFromID(machine.m_StateConstantArray[1]->m_NameID), "Run");
    EXPECT_EQ(machine.m_StateConstantArray[1]->m_TransitionConstantArray.size, 0u);

    const StateConstant& idle = *machine.m_StateConstantArray[0];
    ASSERT_EQ(idle.m_TransitionConstantArray.size, 1u);
    const TransitionConstant& toRun = *idle.m_TransitionConstantArray[0];
    EXPECT_EQ(toRun.m_DestinationState, 1u);
    ASSERT_EQ(toRun.m_ConditionConstantArray.size, 1u);
    const ConditionConstant& condition = *toRun.m_ConditionConstantArray[0];
    EXPECT_EQ(condition.m_EventID, ComputeAnimationCRC32("Speed"));
    EXPECT_EQ(condition.m_EventThreshold, 0.5f);
    ASSERT_NE(constant->m_Values.Get(), nullptr);
    ASSERT_EQ(constant->m_Values->m_ValueArray.size, 1u);
    // The condition and the stored value are tied by one ID, the hash of "Speed".
    EXPECT_EQ(constant->m_Values->m_ValueArray[0].m_ID, condition.m_EventID);
    EXPECT_NE(controller->GetClipSet(), nullptr);

    // Idle gives way to Run only once the speed passes its threshold.
    for (const auto& [speed, fires] : {std::pair{0.0f, false}, {0.5f, false}, {0.6f, true}}) {
        // The loop's speed is const, so it is copied to a float whose address the value array can
        // take. That copy has to live until EvaluateTransition returns.
        float stored = speed;
        ValueArray values;
        values.m_FloatValues.size = 1;
        values.m_FloatValues.data.Set(&stored);
        TransitionResult result;
        EvaluateTransition(toRun, TransitionInput{&values, 0.5f, 0.4f}, result, constant->m_Values.Get());
        // The comparison is strict: 0.5 equals the threshold and does not fire, while 0.6 does.
        EXPECT_EQ(result.m_Fire, fires) << speed;
    }
    // Unloading comes last because machine, idle and toRun are references into the loaded
    // controller's data.
    UnloadAssetBundle(*bundle, true);
}

} // namespace
} // namespace Orvex
