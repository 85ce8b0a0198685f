// Runtime/Animation/Tests/AnimationStateTests.cpp
#include "Runtime/Animation/AnimationState.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Checks a single AnimationState apart from the Animation component: time wrapping, ending,
// fading, event firing and its ties to its clip. Play fills the shared clip, loads it and builds
// an enabled state at full weight. Step then updates that state to an absolute global time and
// returns the names of the events fired on the way. Global times within a test therefore have to
// grow, and the state is released before the clip it refers to.
class AnimationStates : public testing::Test {
protected:
    void SetUp() override {
        EnsureAnimationTestClasses();
        SetAnimationClipChangedCallback(&AnimationState::OnClipChanged);
        SetAnimationEventInvoker(&m_Invoker);
        m_GameObject = NewActiveGameObject("Animated");
        m_Receiver = static_cast<Component*>(NewObject(TestScript::kClassID).release());
        m_GameObject->AttachComponent(*m_Receiver);
        m_Clip = static_cast<AnimationClip*>(NewObject(AnimationClip::kClassID).release());
    }
    void TearDown() override {
        m_State.reset();
        // A test that destroys the clip itself sets the pointer to null, which prevents a second
        // destruction here.
        if (m_Clip != nullptr)
            DestroySingleObject(m_Clip);
        DestroyGameObject(m_GameObject);
        SetAnimationEventInvoker(nullptr);
        SetAnimationClipChangedCallback(nullptr);
    }

    // A clip whose one float curve spans the range, with events at the given times.
    AnimationState& Play(float start, float end, int32_t wrapMode, const std::vector<float>& events = {}) {
        // Resizing keeps a curve that is already there, so tests that play again with another
        // range clear the curves first.
        m_Clip->m_FloatCurves.resize(1);
        m_Clip->m_FloatCurves[0].curve.AddKey(AnimationCurve::Keyframe(start, 0.0f));
        m_Clip->m_FloatCurves[0].curve.AddKey(AnimationCurve::Keyframe(end, 1.0f));
        for (float time : events) {
            AnimationEvent event;
            event.time = time;
            // The time doubles as the name, so 0.5 becomes "0.500000", and Names builds the
            // expected text in the same way.
            event.functionName = std::to_string(time);
            m_Clip->m_Events.push_back(event);
        }
        m_Clip->OnLoaded(0);
        m_State = std::make_unique<AnimationState>();
        m_State->Init("clip", m_Clip, 0.0, wrapMode, false);
        m_State->SetEnabled(true);
        m_State->SetWeightImmediate(1.0f);
        return *m_State;
    }
    // The update at a global time, with the names of the events it fired.
    std::vector<std::string> Step(double globalTime) {
        // Dropping the earlier calls limits the answer to the events of this update.
        m_Invoker.calls.clear();
        m_State->UpdateTime(globalTime, *m_Receiver);
        std::vector<std::string> fired;
        for (const auto& call : m_Invoker.calls)
            fired.push_back(call.functionName);
        return fired;
    }

    RecordingEventInvoker m_Invoker;
    GameObject* m_GameObject = nullptr;
    Component* m_Receiver = nullptr;
    AnimationClip* m_Clip = nullptr;
    std::unique_ptr<AnimationState> m_State;
};

std::vector<std::string> Names(std::initializer_list<float> times) {
    std::vector<std::string> names;
    for (float time : times)
        names.push_back(std::to_string(time));
    return names;
}

TEST_F(AnimationStates, WrapTimesIntoTheRangeByWrapMode) {
    struct Case {
        float start, end;
        int32_t mode;
        float time, wrapped;
    };
    // The loop over 1 to 3 takes 7.5 - 1 = 6.5, keeps the remainder 0.5 of length 2 and gives 1.5.
    // The ping-pong over 0 to 2 has a period of 4: 3 is one second into the way back, and 5 is one
    // second into the next way forward. A range without length answers its start.
    const Case cases[] = {
        {1, 3, AnimationState::kLoop, 7.5f, 1.5f},      {0, 2, AnimationState::kPingPong, 3.0f, 1.0f},
        {0, 2, AnimationState::kPingPong, 5.0f, 1.0f},  {0, 2, AnimationState::kDefault, 5.0f, 5.0f},
        {0, 2, AnimationState::kOnce, 5.0f, 2.0f},      {0, 2, AnimationState::kClampHold, -1.0f, 0.0f},
        {1, 1, AnimationState::kLoop, 7.5f, 1.0f},      {1, 1, AnimationState::kPingPong, 7.5f, 1.0f},
    };
    for (const Case& c : cases) {
        m_Clip->m_FloatCurves.clear();
        AnimationState& state = Play(c.start, c.end, c.mode);
        EXPECT_EQ(state.WrapTime(c.time), c.wrapped) << c.mode << " " << c.time;
    }
}

TEST_F(AnimationStates, ALoopWithoutLengthStaysAtItsStart) {
    // Start and end coincide, so a remainder taken by the length would be a division by zero and
    // give a NaN.
    AnimationState& state = Play(1, 1, AnimationState::kLoop, {1.0f});
    Step(0.5);
    EXPECT_EQ(state.GetWrappedTime(), 1.0f);
    EXPECT_FALSE(std::isnan(state.GetWrappedTime()));
}

TEST_F(AnimationStates, AOnceStateStopsInTheUpdateThatPassesItsEnd) {
    for (float speed : {1.0f, -1.0f}) {
        AnimationState& state = Play(0, 2, AnimationState::kOnce);
        state.SetSpeed(speed);
        if (speed < 0)
            state.SetTime(2.0);
        // At 1.0 both directions stand in the middle of the range. At 2.5 the forward run would be
        // at 2.5 and the backward one at -0.5, each past its end, so the update answers true and
        // resets the state.
        EXPECT_FALSE(state.UpdateTime(1.0, *m_Receiver)) << speed;
        EXPECT_TRUE(state.IsEnabled());
        EXPECT_TRUE(state.UpdateTime(2.5, *m_Receiver)) << speed;
        EXPECT_EQ(state.GetWeight(), 0.0f);
        EXPECT_EQ(state.GetTime(), 0.0);
        EXPECT_FALSE(state.IsEnabled());
    }
}

TEST_F(AnimationStates, ShortFadesMoveAtOneHundredThousandPerSecond) {
    AnimationState& state = Play(0, 2, AnimationState::kLoop);
    state.SetWeightImmediate(0.25f);
    state.FadeTo(1.0f, 0.001f, false);
    // The change of 0.75 over 0.001 s would be 750 per second; a fade this short gets 75000
    // instead, as if it lasted a hundred-thousandth of a second.
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 0.75f * 100000.0f);
    state.SetWeightImmediate(0.5f);
    state.FadeTo(0.5f, 0.3f, false);
    // Nothing is left to change, and a speed of zero would keep the fade open for ever. The fixed
    // speed lets the next update finish it.
    EXPECT_EQ(state.GetFadeSpeed(), 100000.0f);
    state.UpdateTime(0.01, *m_Receiver);
    EXPECT_EQ(state.GetWeight(), 0.5f);
    EXPECT_FALSE(state.IsFading());
}

TEST_F(AnimationStates, FireTheEventsTheTimeCrossesOnce) {
    Play(0, 2, AnimationState::kDefault, {0.5f, 1.0f});
    EXPECT_TRUE(Step(0.4).empty());
    // An event exactly on the new time belongs to this update, and the following one does not
    // repeat it.
    EXPECT_EQ(Step(1.0), Names({0.5f, 1.0f}));
    EXPECT_TRUE(Step(1.2).empty());
}

// Frames of a twentieth of a second add up in single precision to just short of the end, while the
// time that ends the state passes it: the event on the end still fires in the update that stops it.
TEST_F(AnimationStates, AnEventOnTheEndFiresInTheUpdateThatEndsTheState) {
    for (const float end : {1.0f, 1.5f, 2.0f, 3.0f}) {
        m_Clip->m_FloatCurves.clear();
        m_Clip->m_Events.clear();
        AnimationState& state = Play(0, end, AnimationState::kDefault, {end});
        std::vector<std::string> fired;
        double now = 0.0;
        // A kDefault state also disables itself at its end, which is what ends this loop.
        while (state.IsEnabled()) {
            now += 0.05;
            for (std::string& name : Step(now))
                fired.push_back(std::move(name));
        }
        EXPECT_EQ(fired, Names({end})) << end;
    }
}

TEST_F(AnimationStates, ALoopFiresTheEventsBeforeItsEndThenThoseAfterItsStart) {
    AnimationState& state = Play(0, 2, AnimationState::kLoop, {0.0f, 1.9f});
    state.SetTime(1.8);
    // The time goes from 1.8 to 2.1 and wraps to 0.1, crossing 1.9 before the end and 0.0 after
    // the restart.
    EXPECT_EQ(Step(0.3), Names({1.9f, 0.0f}));
    EXPECT_NEAR(state.GetWrappedTime(), 0.1f, 1e-6f);
}

TEST_F(AnimationStates, APingPongFiresAnEventOnItsEndOnceAtTheTurn) {
    AnimationState& state = Play(0, 2, AnimationState::kPingPong, {1.0f, 2.0f});
    EXPECT_EQ(Step(1.5), Names({1.0f}));
    // The turn at 2.0 lies between 1.5 and 2.3, so the end is touched once although the time runs
    // up to it and back to 1.7. The event at 1.0 fires again at 3.2, when the way back reaches
    // 0.8.
    EXPECT_EQ(Step(2.3), Names({2.0f}));
    EXPECT_NEAR(state.GetWrappedTime(), 1.7f, 1e-6f);
    EXPECT_TRUE(Step(2.6).empty());
    EXPECT_EQ(Step(3.2), Names({1.0f}));
}

TEST_F(AnimationStates, AHandlerThatStopsTheStateParksItOnTheEvent) {
    AnimationState& state = Play(0, 2, AnimationState::kDefault, {0.5f, 1.0f});
    m_Invoker.handler = [&](Component&, AnimationEvent& record) {
        if (record.time == 0.5f)
            record.stateSender->SetSpeed(0.0f);
    };
    // The update was headed for 0.6, but the handler set the speed to zero at 0.5, so the time
    // stays on the event.
    EXPECT_EQ(Step(0.6), Names({0.5f}));
    EXPECT_EQ(state.GetFlags() & AnimationState::kEventCursorMask, AnimationState::kCursorParked);
    EXPECT_EQ(state.GetWrappedTime(), 0.5f);
    m_Invoker.handler = nullptr;
    state.SetSpeed(1.0f);
    // One more second from 0.5 leads to 1.5: the parked event is not fired a second time, and the
    // one at 1.0 is.
    EXPECT_EQ(Step(1.6), Names({1.0f}));
}

TEST_F(AnimationStates, AClonesCurveArrayStaysWithItsSource) {
    AnimationState& state = Play(0, 2, AnimationState::kLoop);
    ASSERT_TRUE(state.AllocateCurveArray(4));
    EXPECT_EQ(state.GetCurveArray()[3], nullptr);
    // A request for 2^30 entries is turned down with false.
    EXPECT_FALSE(AnimationState().AllocateCurveArray(size_t{1} << 30));
    {
        AnimationState clone;
        clone.Init("clip - Queued Clone", m_Clip, 0.0, AnimationState::kLoop, true);
        clone.ShareCurveArray(state);
        EXPECT_EQ(clone.GetCurveArray(), state.GetCurveArray());
    }
    // The clone is gone by now; writing to the last slot shows that its destruction left the
    // shared array with the source.
    state.GetCurveArray()[3] = &m_Clip->m_FloatCurves[0].curve;
}

TEST_F(AnimationStates, AStateForgetsAClipThatGoes) {
    AnimationState& state = Play(0, 2, AnimationState::kLoop, {1.0f});
    EXPECT_EQ(state.GetRange(), (std::pair<float, float>{0.0f, 2.0f}));
    DestroySingleObject(m_Clip);
    m_Clip = nullptr;
    EXPECT_EQ(state.GetClip(), nullptr);
    EXPECT_EQ(state.GetFlags() & AnimationState::kHasEvents, 0);
    // The update would have crossed the event at 1.0, but without its clip the state has none to
    // fire.
    EXPECT_TRUE(Step(1.5).empty());
}

} // namespace
} // namespace Orvex
