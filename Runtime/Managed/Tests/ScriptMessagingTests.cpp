// Messages by name to the scripts of a game object or a hierarchy, and delayed calls by name.
#include "Runtime/Managed/ScriptDelayedInvoke.h"
#include "Runtime/Managed/SendScriptingMessage.h"

#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/Tests/ScriptBehaviourTestImage.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

using Calls = std::vector<std::string>;

// Checks that messages sent by name reach the scripts of one game object or of a whole hierarchy,
// and that delayed calls by name are queued, cancelled and run. The tests build objects through
// the fixture, trigger a send or a frame, and compare the entries the scripts left in
// ScriptCalls(), written as "object:method". That log is shared by the tests, so the constructor
// empties it before a test body starts.
class ScriptMessagingTest : public testing::Test {
protected:
    ScriptMessagingTest() { ScriptCalls().clear(); }

    const ScriptBehaviourTestClasses& Classes() const { return GetScriptBehaviourTestClasses(); }

    // A game object with a transform under the parent (when given) and a component of each class.
    GameObject* NewGameObject(const char* name, GameObject* parent,
                              std::initializer_list<ScriptingClass*> scripts) {
        GameObject* gameObject = m_Fixture.NewGameObject(name);
        std::string error;
        AddComponentByName(*gameObject, "Transform", error);
        for (ScriptingClass* klass : scripts)
            m_Fixture.NewScript(klass, gameObject);
        if (parent != nullptr)
            gameObject->GetTransformComponent()->SetParent(parent->GetTransformComponent());
        // Activation comes last, once the scripts and the parent are in place, because an inactive
        // object receives no messages.
        gameObject->SetActive(true);
        return gameObject;
    }

    ScriptBehaviourFixture m_Fixture;
};

TEST_F(ScriptMessagingTest, InactiveGameObjectReceivesNothing) {
    GameObject* gameObject = m_Fixture.NewGameObject("Idle");
    m_Fixture.NewScript(Classes().receiver, gameObject);
    EXPECT_FALSE(SendScriptingMessage(*gameObject, "NoArguments", nullptr));
    EXPECT_EQ(ScriptCalls(), Calls{});
}

TEST_F(ScriptMessagingTest, HandlerThatDestroysItsGameObjectEndsTheSend) {
    GameObject* gameObject = NewGameObject("Doomed", nullptr, {Classes().selfDestroyer, Classes().receiver});
    EXPECT_TRUE(SendScriptingMessage(*gameObject, "NoArguments", nullptr));
    // Either script would log the same text, so a single entry shows that the receiver behind the
    // destroyer was never reached.
    EXPECT_EQ(ScriptCalls(), Calls{"Doomed:NoArguments"});
}

TEST_F(ScriptMessagingTest, BroadcastSkipsTheSubtreeOfAChildDestroyedOnTheWay) {
    GameObject* root = NewGameObject("Root", nullptr, {Classes().receiver});
    GameObject* doomed = NewGameObject("Doomed", root, {Classes().selfDestroyer});
    NewGameObject("Grandchild", doomed, {Classes().receiver});
    NewGameObject("Sibling", root, {Classes().receiver});
    EXPECT_TRUE(BroadcastScriptingMessage(*root, "NoArguments", nullptr));
    // Grandchild is absent because its parent went away first, while Sibling shows that the walk
    // carries on past the destroyed child.
    EXPECT_EQ(ScriptCalls(), (Calls{"Root:NoArguments", "Doomed:NoArguments", "Sibling:NoArguments"}));
    EXPECT_FALSE(BroadcastScriptingMessage(*root, "Missing", nullptr));
}

TEST_F(ScriptMessagingTest, DelayedCallsFindOnlyParameterlessMethodsAndCancelByExactName) {
    ScriptBehaviour* script = m_Fixture.NewScript(Classes().receiver, NewGameObject("Caller", nullptr, {}));
    script->GetGameObject()->SetActive(true);
    // TakeInt needs an argument, so this request must leave nothing for the frame to run.
    InvokeDelayedByName(*script, "TakeInt", 0.0f, 0.0f);
    InvokeDelayedByName(*script, "NoArguments", 0.0f, 0.0f);
    InvokeDelayedByName(*script, "OnPreRender", 0.0f, 0.0f);
    // One letter short of a queued name, which must not count as a match.
    CancelInvokeByName(*script, "OnPreRende");
    CancelInvokeByName(*script, "OnPreRender");
    // Drops whatever was logged so far, so that the comparison sees only the calls made by the
    // frame.
    ScriptCalls().clear();
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), Calls{"Caller:NoArguments"});
}

TEST_F(ScriptMessagingTest, RepeatRateMustBeZeroOrAboveTheSmallestRate) {
    ScriptBehaviour* script = m_Fixture.NewScript(Classes().receiver, NewGameObject("Caller", nullptr, {}));
    // The manager may already hold other calls, so the test compares against this count instead of
    // zero.
    const size_t queued = GetDelayedCallManager()->GetQueuedCallCount();
    for (float rate : {0.000001f, -1.0f})
        EXPECT_ANY_THROW(InvokeDelayedByName(*script, "NoArguments", 1.0f, rate)) << rate;
    // A rejected rate must throw before anything is queued.
    EXPECT_EQ(GetDelayedCallManager()->GetQueuedCallCount(), queued);
    InvokeDelayedByName(*script, "NoArguments", 1.0f, 0.5f);
    EXPECT_EQ(GetDelayedCallManager()->GetQueuedCallCount(), queued + 1);
}

} // namespace
} // namespace Orvex
