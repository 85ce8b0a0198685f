// Runtime/Animation/Tests/AnimatorScriptTests.cpp
#include "Runtime/Animation/Animator.h"

#include "Runtime/Animation/AnimatorStateInfo.h"
#include "Runtime/Animation/Runtime/EvaluationRecords.h"
#include "Runtime/Animation/Runtime/StateMachine.h"
#include "Runtime/Animation/Tests/AnimatorTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Drives an Animator through its script-facing calls and checks both what they return and what
// they leave in its memory. Parameter calls write into the value array, Play files a request for
// one layer, and Update then advances the state machine, which reads the values and takes
// transitions. Each test therefore makes its calls first and looks at the values, the request or
// the machine afterwards. Messages are captured by a LoggedMessages object that lives just around
// the calls under test. The constant here is passed to Play as a time meaning that a state already
// playing is left alone.
const float kKeepPlaying = -std::numeric_limits<float>::infinity();

uint32_t Hash(const char* name) {
    return Animator::StringToHash(name);
}

// Looks at the first state machine only. The reference points into the animator's own memory, so
// calling this again after an Update shows the new state; the animator must already be bound to a
// controller.
const StateMachineMemory& Machine(const Animator& animator) {
    return *animator.GetAvatarMemory()->m_ControllerMemory->m_StateMachineMemory.Get()[0];
}

// A state ID of 0 in the returned record means that nothing has been requested on that layer.
const GotoStateInfo& Request(const Animator& animator, int32_t layer) {
    return animator.GetAvatarInput()->m_GotoStateInfos[layer];
}

TEST(AnimatorScript, StringToHashIsTheCRC32OfTheBytes) {
    EXPECT_EQ(Animator::StringToHash(nullptr), 0u);
    EXPECT_EQ(Animator::StringToHash(""), 0u);
    // This is the standard CRC-32 check value for these nine digits, so a different polynomial,
    // bit order or final inversion would fail here.
    EXPECT_EQ(Animator::StringToHash("123456789"), 0xCBF43926u);
    EXPECT_EQ(Animator::StringToHash("Hips/Spine/Chest"), 0xF309932Eu);
}

TEST(AnimatorScript, ParameterResultsAreCheckedUnboundMissingCurveTypeThenDone) {
    AnimatorScene scene;
    AnimatorTestController controller;
    // Made outside the scene and given no controller, so the name is never looked up and the
    // result is unbound, not missing.
    ObjectHandle unboundHandle = NewObject(Animator::kClassID);
    auto& unbound = static_cast<Animator&>(*unboundHandle);
    EXPECT_EQ(unbound.SetTrigger(Hash("Nope")), kParameterUnbound);

    Animator& animator = scene.AddAnimator(controller);
    struct Case {
        const char* name;
        int32_t expected;
    };
    const Case cases[] = {
        {"Nope", kParameterMissing},
        {"Speed", kParameterControlledByCurve},  // a float, but the curve is found first
        {"Weight", kParameterTypeMismatch},
        {"Run", kParameterDone},
        {"Jump", kParameterDone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(animator.SetTrigger(Hash(c.name)), c.expected) << c.name;
    // Bools and triggers share this array: Jump is at index 0 and Run at index 1. That is why
    // SetTrigger also succeeds on Run. The reference stays valid over the calls below and shows
    // their writes.
    const ValueArray& values = *animator.GetAvatarMemory()->m_ControllerMemory->m_Values;
    EXPECT_EQ(values.m_BoolValues[0], 1);
    EXPECT_EQ(values.m_BoolValues[1], 1);
    EXPECT_EQ(animator.ResetTrigger(Hash("Jump")), kParameterDone);
    EXPECT_EQ(values.m_BoolValues[0], 0);
    EXPECT_EQ(animator.SetBool(Hash("Run"), false), kParameterDone);
    EXPECT_EQ(values.m_BoolValues[1], 0);
}

TEST(AnimatorScript, AFailedParameterCallByNameWarnsWithTheName) {
    AnimatorScene scene;
    AnimatorTestController controller;
    Animator& animator = scene.AddAnimator(controller);
    // Created after the animator, so the list holds just what the four calls log. Jump succeeds
    // and adds no text, which leaves three messages in call order.
    LoggedMessages log;
    animator.SetTriggerString("Nope");
    animator.SetBoolString("Speed", true);
    animator.ResetTriggerString("Weight");
    animator.SetTriggerString("Jump");
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Parameter 'Nope' does not exist.",
                                                   "Parameter 'Speed' is controlled by a curve.",
                                                   "Parameter type 'Weight' does not match."}));
}

TEST(AnimatorScript, PlayFindsTheLayerByPathOrNameAndKeepsAStateAlreadyPlaying) {
    AnimatorScene scene;
    AnimatorTestController controller({1, 0});  // layer 0 synchronized: the search skips it
    Animator& animator = scene.AddAnimator(controller);
    // Layer -1 asks for a search. Layer 0 is synchronized, so the full path is found on layer 1
    // and the request is filed there.
    animator.Play(Hash("Base.Wave"), -1, 0.25f);
    EXPECT_EQ(Request(animator, 1).m_StateID, Hash("Base.Wave"));
    EXPECT_EQ(Request(animator, 1).m_NormalizedTime, 0.25f);
    EXPECT_EQ(Request(animator, 0).m_StateID, 0u);
    EXPECT_TRUE(Machine(animator).m_ActiveGotoState);

    animator.Play(Hash("Idle"), -1, kKeepPlaying);  // playing already: no new request
    EXPECT_EQ(Request(animator, 1).m_StateID, Hash("Base.Wave"));
    // Wave is not playing yet, so this request replaces the earlier one. Its start time is stored
    // as 0, not as the negative infinity passed in.
    animator.Play(Hash("Wave"), 1, kKeepPlaying);
    EXPECT_EQ(Request(animator, 1).m_StateID, Hash("Wave"));
    EXPECT_EQ(Request(animator, 1).m_NormalizedTime, 0.0f);
}

TEST(AnimatorScript, PlayOfAnUnknownStateOrABadLayerReportsAndRequestsNothing) {
    AnimatorScene scene;
    AnimatorTestController controller({0, 1});
    Animator& animator = scene.AddAnimator(controller);
    struct Case {
        uint32_t state;
        int32_t layer;
        std::vector<std::string> texts;
    };
    // A failed search logs twice, because the layer is still -1 when its index is checked. With
    // two layers, index 2 is out of range, while index 1 is valid but synchronized.
    const Case cases[] = {
        {Hash("Nope"), -1, {"Animator.GotoState: State could not be found", "Invalid Layer Index"}},
        {Hash("Idle"), 2, {"Invalid Layer Index"}},
        {Hash("Idle"), 1, {"Calling Animator.GotoState on Synchronize layer"}},
    };
    for (const Case& c : cases) {
        LoggedMessages log;
        animator.Play(c.state, c.layer, 0.0f);
        EXPECT_EQ(log.texts, c.texts) << c.layer;
    }
    EXPECT_EQ(Request(animator, 0).m_StateID, 0u);
    EXPECT_EQ(Request(animator, 1).m_StateID, 0u);
    EXPECT_FALSE(Machine(animator).m_ActiveGotoState);
}

TEST(AnimatorScript, StateInformationOfTheCurrentAndNextState) {
    AnimatorScene scene;
    // With these arguments the transition is still running after the 0.1 update below, so Wave can
    // be read as the next state. With the default ones, the last test finds the machine already in
    // its second state after such a step.
    AnimatorTestController controller({0}, 1.0f);
    Animator& animator = scene.AddAnimator(controller);
    AnimatorStateInfo info;
    {
        LoggedMessages log;
        // The second argument selects the state: 1 reads the current one and 0 the next one. Layer
        // 5 does not exist, so the call fails with a message and the name hash stays 0.
        EXPECT_FALSE(animator.GetAnimatorStateInfo(5, 1, info));
        EXPECT_EQ(log.texts, std::vector<std::string>{"Invalid Layer Index"});
    }
    EXPECT_EQ(info.m_NameHash, 0u);
    // Asking for the next state outside a transition returns false.
    EXPECT_FALSE(animator.GetAnimatorStateInfo(0, 0, info));  // no transition yet

    animator.Update(0.2f);
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, 1, info));
    EXPECT_EQ(info.m_NameHash, Hash("Idle"));
    EXPECT_EQ(info.m_PathHash, Hash("Base.Idle"));
    EXPECT_EQ(info.m_TagHash, 77u);
    EXPECT_EQ(info.m_Loop, 1);

    animator.SetTrigger(Hash("Jump"));
    animator.Update(0.1f);
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, 0, info));
    EXPECT_EQ(info.m_NameHash, Hash("Wave"));
    EXPECT_EQ(info.m_TagHash, 78u);
}

TEST(AnimatorScript, UpdateAdvancesByItsDeltaWhateverTheUpdateMode) {
    AnimatorScene scene;
    AnimatorTestController controller;
    for (int32_t mode : {kUpdateNormal, kUpdateUnscaledTime}) {
        // Each mode gets a new animator, so the second pass does not start from time built up by
        // the first. The check asks only that time moved forward, not by how much.
        Animator& animator = scene.AddAnimator(controller, mode);
        const float before = Machine(animator).m_CurrentStatePreviousTime;
        animator.Update(0.25f);
        animator.Update(0.25f);
        EXPECT_GT(Machine(animator).m_CurrentStatePreviousTime, before) << mode;
    }
}

TEST(AnimatorScript, ATriggerTakesTheTransitionOnTheNextUpdateAndIsConsumed) {
    AnimatorScene scene;
    AnimatorTestController controller;
    Animator& animator = scene.AddAnimator(controller);
    // A step without the trigger comes first, to show that time alone does not leave state 0.
    animator.Update(0.1f);
    EXPECT_EQ(Machine(animator).m_CurrentStateIndex, 0u);
    animator.SetTrigger(Hash("Jump"));
    animator.Update(0.1f);
    EXPECT_EQ(Machine(animator).m_CurrentStateIndex, 1u);
    // Index 0 is Jump. Taking the transition has cleared it, so the trigger fires once and must be
    // set again for another transition.
    EXPECT_EQ(animator.GetAvatarMemory()->m_ControllerMemory->m_Values->m_BoolValues[0], 0);
    // No playback was started here; stopping it anyway leaves the recorder mode at 0.
    animator.StopPlayback();
    EXPECT_EQ(animator.GetRecorderMode(), 0);
}

} // namespace
} // namespace Orvex
