// Runtime/Animation/Tests/AnimationEventTests.cpp
#include "Runtime/Animation/AnimationEvent.h"

#include "Runtime/Animation/AnimationEventInvoker.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// Checks how FireEvent delivers one animation event to the scripts of a game object. The fixture
// installs a recording invoker and attaches two scripts, and tests pass the component at index 0
// as the receiver, so delivery has to spread from it to its siblings. Handlers set on the invoker
// change the event record or add components in mid-firing, and the recorded calls show what later
// scripts were given.
class AnimationEvents : public testing::Test {
protected:
    void SetUp() override {
        EnsureAnimationTestClasses();
        SetAnimationEventInvoker(&m_Invoker);
        m_GameObject = NewActiveGameObject("Receiver");
        for (int i = 0; i < 2; ++i) {
            m_Scripts.push_back(static_cast<Component*>(NewObject(TestScript::kClassID).release()));
            m_GameObject->AttachComponent(*m_Scripts.back());
        }
        m_Event.functionName = "OnStep";
        m_Event.data = "left";
        m_Event.intParameter = 3;
    }
    void TearDown() override {
        SetAnimationEventInvoker(nullptr);
        DestroyGameObject(m_GameObject);
    }
    Component& Receiver() { return *m_GameObject->GetComponentAt(0); }

    RecordingEventInvoker m_Invoker;
    GameObject* m_GameObject = nullptr;
    std::vector<Component*> m_Scripts;
    AnimationEvent m_Event;
};

TEST_F(AnimationEvents, CallEveryScriptComponentInOrderWithTheFiringState) {
    // Any non-null address will do, since the test and the recorder compare and store it without
    // reading through it.
    auto* state = reinterpret_cast<AnimationState*>(&m_Invoker);
    EXPECT_TRUE(FireEvent(m_Event, state, Receiver()));
    ASSERT_EQ(m_Invoker.calls.size(), 2u);
    EXPECT_EQ(m_Invoker.calls[0].script, m_Scripts[0]);
    EXPECT_EQ(m_Invoker.calls[1].script, m_Scripts[1]);
    EXPECT_EQ(m_Invoker.calls[0].stateSender, state);
    // The sender travels in a record made for the firing, so the event itself is left unchanged.
    EXPECT_EQ(m_Event.stateSender, nullptr);
}

TEST_F(AnimationEvents, AnInactiveReceiverHearsNothing) {
    m_GameObject->SetActive(false);
    EXPECT_FALSE(FireEvent(m_Event, nullptr, Receiver()));
    EXPECT_TRUE(m_Invoker.calls.empty());
}

TEST_F(AnimationEvents, AHandlerThatRewritesTheRecordLeavesTheFiringAsItBegan) {
    m_Invoker.handler = [](Component&, AnimationEvent& record) {
        record.functionName = "Other";
        // Sixty-four characters outgrow a typical in-place string buffer, so the string has to
        // move to new storage as well as change its text.
        record.data.assign(64, 'x');
        record.intParameter = -1;
    };
    FireEvent(m_Event, nullptr, Receiver());
    ASSERT_EQ(m_Invoker.calls.size(), 2u);
    EXPECT_EQ(m_Invoker.calls[1].functionName, "OnStep");
    EXPECT_EQ(m_Invoker.calls[1].data, "left");
    EXPECT_EQ(m_Invoker.calls[1].intParameter, 3);
}

TEST_F(AnimationEvents, ComponentsAddedByAHandlerAreVisitedAfterIt) {
    m_Invoker.handler = [this](Component&, AnimationEvent&) {
        // Without this limit each newly visited script would add another one and the firing would
        // not end.
        if (m_Scripts.size() < 3) {
            m_Scripts.push_back(static_cast<Component*>(NewObject(TestScript::kClassID).release()));
            m_GameObject->AttachComponent(*m_Scripts.back());
        }
    };
    FireEvent(m_Event, nullptr, Receiver());
    ASSERT_EQ(m_Invoker.calls.size(), 3u);
    EXPECT_EQ(m_Invoker.calls[2].script, m_Scripts[2]);
}

} // namespace
} // namespace Orvex
