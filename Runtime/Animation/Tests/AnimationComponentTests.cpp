// Runtime/Animation/Tests/AnimationComponentTests.cpp
#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/Animation/Tests/RecordPasses.h"
#include "Runtime/Core/Utilities/IAnimationStateNetworkProvider.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Exercises the legacy Animation component through clips built in code, checking the transforms it
// poses, its link to the manager, its console text and its stored and networked data. The fixture
// installs global callbacks and a time manager, then builds a root, a child and a script that
// receives events. Tests either set state times and pose with Sample, or call Play and let Frame
// advance the clock and run the player loop hooks. Clips must be added before their states are
// looked up, and TearDown withdraws the time manager before freeing it.
constexpr float kFrame = 0.02f;

// Answers the world-playing query for the length of a test; TearDown replaces it with null.
bool AlwaysPlaying() {
    return true;
}

class AnimationComponent : public testing::Test {
protected:
    void SetUp() override {
        EnsureAnimationTestClasses();
        SetAnimationClipChangedCallback(&AnimationState::OnClipChanged);
        SetAnimationEventInvoker(&m_Invoker);
        SetAnimationWorldPlayingQuery(&AlwaysPlaying);
        m_Time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
        m_Time->SetFixedDeltaTime(kFrame);
        // Stepped frames at the 0.02 s fixed delta keep the tests independent of the wall clock:
        // 30 calls of Frame move a one-second clip to 0.6 of its length.
        m_Time->SetSteppedFrames(true);
        SetManagerInContext(kTimeManagerSlot, m_Time.get());
        // The clock has its first update here, before any object exists, so the first Frame of a
        // test is an ordinary step.
        m_Time->Update();
        m_Root = NewActiveGameObject("Root");
        m_Child = NewActiveGameObject("Child");
        // Curves with the path "Child" are resolved from the root, so the child has to be parented
        // before a test binds them.
        m_Child->GetTransformComponent()->SetParent(m_Root->GetTransformComponent());
        // The handle gives up the object because the game object holds it once it is attached.
        m_Receiver = static_cast<Component*>(NewObject(TestScript::kClassID).release());
        m_Root->AttachComponent(*m_Receiver);
        m_Animation = NewAnimation(*m_Root);
    }
    void TearDown() override {
        // The root goes before the clips, so the component that refers to them is gone by the time
        // they are destroyed.
        DestroyGameObject(m_Root);
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
        // The context holds a plain pointer, so it is cleared before the time manager it points to
        // is freed.
        SetManagerInContext(kTimeManagerSlot, nullptr);
        m_Time.reset();
        SetAnimationWorldPlayingQuery(nullptr);
        SetAnimationEventInvoker(nullptr);
    }

    static Animation* NewAnimation(GameObject& gameObject) {
        Animation* animation = static_cast<Animation*>(NewObject(Animation::kClassID).release());
        gameObject.AttachComponent(*animation);
        return animation;
    }
    // A clip moving the transform at the path along x from `from` to `to` over one second, linearly.
    AnimationClip& AddClip(const char* name, float from, float to, const char* path = "",
                           Animation* animation = nullptr) {
        AnimationClip* clip = static_cast<AnimationClip*>(NewObject(AnimationClip::kClassID).release());
        clip->SetName(name);
        Vector3Curve curve;
        curve.path = path;
        for (float time : {0.0f, 1.0f}) {
            AnimationCurveVector3::Keyframe key(time, Vector3f(from + time * (to - from), 0.0f, 0.0f));
            // With both slopes equal to the change over the one-second span, the cubic between the
            // keys becomes a straight line: from 0 to 10, time 0.6 gives 6.
            key.inSlope = key.outSlope = Vector3f(to - from, 0.0f, 0.0f);
            curve.curve.AddKey(key);
        }
        clip->m_PositionCurves.push_back(curve);
        // Runs once the curves are in place; tests that later edit a clip's position curves or
        // events call it again.
        clip->OnLoaded(0);
        // Kept in order of creation for TearDown, and so that tests can reach a clip by index.
        m_Clips.push_back(clip);
        (animation != nullptr ? animation : m_Animation)->m_Animations.push_back(PPtr<AnimationClip>(clip->GetInstanceID()));
        return *clip;
    }
    AnimationState& Enable(const char* name, float weight, int32_t layer = 0) {
        // The name must belong to a clip already added, since the returned state is dereferenced
        // at once.
        AnimationState& state = *m_Animation->GetState(name);
        state.SetEnabled(true);
        state.SetWeightImmediate(weight);
        state.SetLayer(layer);
        return state;
    }
    float RootX() const { return m_Root->GetTransformComponent()->GetLocalPosition().x; }
    // One frame of the player loop: the fixed steps, then the per-frame call.
    void Frame() {
        m_Time->Update();
        // Drains the fixed steps due after this update, so components that animate with physics
        // have moved before the per-frame call runs.
        while (m_Time->StepFixedTime())
            CallPlayerLoopHook(GetPlayerLoopHooks().legacyAnimationFixedUpdate);
        CallPlayerLoopHook(GetPlayerLoopHooks().legacyAnimationUpdate);
    }

    RecordingEventInvoker m_Invoker;
    std::unique_ptr<TimeManager> m_Time;
    GameObject* m_Root = nullptr;
    GameObject* m_Child = nullptr;
    Component* m_Receiver = nullptr;
    Animation* m_Animation = nullptr;
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(AnimationComponent, PlayOfAnUnknownNameAnswersTrueAndReportsIt) {
    AddClip("walk", 0.0f, 1.0f);
    ConsoleCapture console;
    // The answer is true even though nothing starts; the console text and IsPlaying are what
    // reveal the failure.
    EXPECT_TRUE(m_Animation->Play("run", Animation::kStopSameLayer));
    EXPECT_NE(console.GetText().find("The animation state run could not be played because it couldn't be found!\n"
                                     "Please attach an animation clip with the name 'run' or call this function "
                                     "only for existing animations."),
              std::string::npos)
        << console.GetText();
    EXPECT_FALSE(m_Animation->IsPlaying());
}

TEST_F(AnimationComponent, StatesBlendByWeightAndLayer) {
    struct Case {
        float weightA;
        int32_t layerA;
        float weightB;
        float expected;
    };
    // A moves to 10 and B to 20 at the time sampled (1 s, the end).
    const Case cases[] = {
        {0.25f, 0, 0.25f, 15.0f}, // one layer below a sum of 1: normalised 50/50
        {1.0f, 0, 1.0f, 15.0f},
        {0.3f, 1, 1.0f, 0.3f * 10.0f + 0.7f * 20.0f},
        {1.0f, 1, 1.0f, 10.0f}, // a full upper layer leaves nothing below
    };
    AddClip("a", 0.0f, 10.0f);
    AddClip("b", 0.0f, 20.0f);
    for (const Case& c : cases) {
        // The same two states serve all the cases, so weight, layer and time are set afresh on
        // each pass. In the third case the upper layer takes 0.3 of 10 and leaves 0.7 for the 20
        // below, which gives 17.
        Enable("a", c.weightA, c.layerA).SetTime(1.0);
        Enable("b", c.weightB).SetTime(1.0);
        m_Animation->Sample();
        EXPECT_NEAR(RootX(), c.expected, 1e-4f) << c.weightA << " " << c.layerA;
    }
}

TEST_F(AnimationComponent, TargetsAnimatedOnlyByALowerLayerKeepItsFullWeight) {
    AddClip("upper", 0.0f, 10.0f);
    AddClip("lower", 0.0f, 20.0f, "Child");
    // The lower clip gets a second curve that copies the upper clip's root path; its keys are then
    // replaced by a constant 5. Both clips now drive the root, but only the lower one drives the
    // child.
    m_Clips[1]->m_PositionCurves.push_back(m_Clips[0]->m_PositionCurves[0]);
    m_Clips[1]->m_PositionCurves[1].curve = AnimationCurveVector3();
    m_Clips[1]->m_PositionCurves[1].curve.AddKey(AnimationCurveVector3::Keyframe(0.0f, Vector3f(5.0f, 0, 0)));
    m_Clips[1]->m_PositionCurves[1].curve.AddKey(AnimationCurveVector3::Keyframe(1.0f, Vector3f(5.0f, 0, 0)));
    m_Clips[1]->OnLoaded(0);
    Enable("upper", 1.0f, 1).SetTime(1.0);
    Enable("lower", 1.0f).SetTime(1.0);
    m_Animation->Sample();
    // The full upper layer hides the lower clip's 5 on the root. It has no curve for the child, so
    // there the lower layer still counts in full and reaches 20.
    EXPECT_FLOAT_EQ(RootX(), 10.0f);
    EXPECT_FLOAT_EQ(m_Child->GetTransformComponent()->GetLocalPosition().x, 20.0f);
}

TEST_F(AnimationComponent, OppositeQuaternionsBlendAsOne) {
    AnimationClip& clip = AddClip("turn", 0.0f, 0.0f);
    const Quaternionf q = Normalize(Quaternionf(0.0f, 0.3f, 0.0f, 0.9f));
    QuaternionCurve rotations[2];
    for (int i = 0; i < 2; ++i) {
        // A quaternion and its negation describe the same rotation, yet adding them component by
        // component at equal weights would cancel to zero.
        const Quaternionf value = i == 0 ? q : -q;
        rotations[i].curve.AddKey(AnimationCurveQuaternion::Keyframe(0.0f, value));
        rotations[i].curve.AddKey(AnimationCurveQuaternion::Keyframe(1.0f, value));
    }
    clip.m_RotationCurves.push_back(rotations[0]);
    AnimationClip& other = AddClip("turnBack", 0.0f, 0.0f);
    other.m_RotationCurves.push_back(rotations[1]);
    Enable("turn", 1.0f);
    Enable("turnBack", 1.0f);
    m_Animation->Sample();
    const Quaternionf result = m_Root->GetTransformComponent()->GetLocalRotation();
    // The absolute dot product accepts either sign of the result, as both stand for the same
    // rotation.
    EXPECT_NEAR(std::fabs(Dot(result, q)), 1.0f, 1e-5f);
}

TEST_F(AnimationComponent, PlayStopsItsLayerAndStopAllEveryLayer) {
    AddClip("a", 0.0f, 1.0f);
    AddClip("b", 0.0f, 1.0f);
    // State b sits on layer 1, out of reach of a play on layer 0 that stops its own layer only.
    AnimationState& other = Enable("b", 1.0f, 1);
    EXPECT_TRUE(m_Animation->Play("a", Animation::kStopSameLayer));
    EXPECT_TRUE(other.IsEnabled());
    AnimationState& a = *m_Animation->GetState("a");
    EXPECT_EQ(a.GetWeight(), 1.0f);
    // Playing the same state again with kStopAll reaches the other layer too, and both disables b
    // and clears its weight.
    m_Animation->Play("a", Animation::kStopAll);
    EXPECT_FALSE(other.IsEnabled());
    EXPECT_EQ(other.GetWeight(), 0.0f);
}

TEST_F(AnimationComponent, AQueuedPlayStartsAsTheOnceStateBeforeItEndsAndIsDeletedAfterwards) {
    AddClip("first", 0.0f, 1.0f).m_WrapMode = AnimationState::kOnce;
    AddClip("next", 5.0f, 5.0f);
    m_Animation->Play("first", Animation::kStopSameLayer);
    // With a fade of 0.3 s the clone is due 0.3 s before the first clip ends at 1 s, that is at
    // 0.7 s.
    AnimationState* clone = m_Animation->CrossFadeQueued("next", 0.3f, Animation::kCompleteOthers,
                                                         Animation::kStopSameLayer);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "next - Queued Clone");
    // The queued clone exists already but does not count as playing until it is enabled;
    // afterwards it answers to the source state's name.
    EXPECT_FALSE(m_Animation->IsPlaying("next"));
    int framesUntilStart = 0;
    // The limit of 100 frames turns a clone that never starts into a failed expectation instead of
    // an endless loop.
    while (!clone->IsEnabled() && framesUntilStart < 100) {
        Frame();
        ++framesUntilStart;
    }
    // 0.7 s of the first second are left to run at 20 ms a frame.
    EXPECT_EQ(framesUntilStart, 35);
    EXPECT_TRUE(m_Animation->IsPlaying("next"));
    // The frame after the stop removes the finished clone and leaves the two clip states, so the
    // clone pointer must not be used from here on.
    m_Animation->Stop();
    Frame();
    EXPECT_EQ(m_Animation->GetStateCount(), 2u);
}

TEST_F(AnimationComponent, OnlyEnabledActiveComponentsWithStatesJoinTheManager) {
    EXPECT_FALSE(m_Animation->GetManagerNode().IsLinked()) << "no states";
    AddClip("a", 0.0f, 1.0f);
    // Adding a clip to the list does not link the component by itself; it joins once its states
    // are built.
    m_Animation->BuildStates();
    EXPECT_TRUE(m_Animation->GetManagerNode().IsLinked());
    m_Animation->SetEnabled(false);
    EXPECT_FALSE(m_Animation->GetManagerNode().IsLinked());
    // Enabled again first, so that the inactive game object is the sole reason for the unlinking
    // checked next.
    m_Animation->SetEnabled(true);
    m_Root->SetActive(false);
    EXPECT_FALSE(m_Animation->GetManagerNode().IsLinked());
}

TEST_F(AnimationComponent, PlayingClipsMoveTheirTransformsFromThePlayerLoopAndFireEvents) {
    AnimationClip& clip = AddClip("move", 0.0f, 1.0f);
    AnimationEvent event;
    event.time = 0.5f;
    event.functionName = "OnHalfWay";
    clip.m_Events.push_back(event);
    // The event was added after AddClip had loaded the clip, so the clip is loaded again.
    clip.OnLoaded(0);
    m_Animation->Play("move", Animation::kStopSameLayer);
    // Thirty frames of 0.02 s reach 0.6 s, which passes the event at 0.5 s exactly once.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_NEAR(RootX(), 0.6f, 1e-4f);
    ASSERT_EQ(m_Invoker.calls.size(), 1u);
    EXPECT_EQ(m_Invoker.calls[0].functionName, "OnHalfWay");
    EXPECT_EQ(m_Invoker.calls[0].script, m_Receiver);
}

TEST_F(AnimationComponent, ACulledComponentWaitsForAVisibleRendererAndIsPosedTheFrameItShows) {
    auto* renderer = static_cast<MeshRenderer*>(NewObject(MeshRenderer::kClassID).release());
    m_Child->AttachComponent(*renderer);
    AddClip("move", 0.0f, 1.0f);
    m_Animation->m_CullingType = Animation::kAnimateWhenVisible;
    m_Animation->Play("move", Animation::kStopSameLayer);
    // Play has started the state, but no renderer below the root is visible yet, so the component
    // stays out of the manager.
    EXPECT_FALSE(m_Animation->GetManagerNode().IsLinked());
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(RootX(), 0.0f);
    // No Frame runs between this call and the position check, so becoming visible must pose the
    // object itself. The ten hidden frames still count: 10 times 0.02 s gives 0.2.
    renderer->BecameVisible();
    EXPECT_TRUE(m_Animation->GetManagerNode().IsLinked());
    EXPECT_NEAR(RootX(), 0.2f, 1e-4f) << "posed at once at the current time";
    renderer->BecameInvisible();
    EXPECT_FALSE(m_Animation->GetManagerNode().IsLinked());
}

TEST_F(AnimationComponent, AnimatePhysicsComponentsRunInTheFixedStepOnly) {
    AddClip("move", 0.0f, 1.0f);
    m_Animation->m_AnimatePhysics = true;
    m_Animation->Play("move", Animation::kStopSameLayer);
    ASSERT_TRUE(m_Animation->GetManagerNode().IsLinked());
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_NEAR(RootX(), 0.2f, 1e-4f);
    // Time moves on here without the fixed steps being run, so the per-frame hook is the only one
    // that could move the root.
    m_Time->Update();
    CallPlayerLoopHook(GetPlayerLoopHooks().legacyAnimationUpdate);
    EXPECT_NEAR(RootX(), 0.2f, 1e-4f) << "the per-frame call leaves it";
}

TEST_F(AnimationComponent, ADestroyedAnimatedChildIsUnboundAtTheNextSample) {
    AddClip("both", 0.0f, 10.0f);
    AddClip("child", 0.0f, 3.0f, "Child");
    Enable("both", 1.0f).SetTime(1.0);
    Enable("child", 1.0f).SetTime(1.0);
    m_Animation->Sample();
    // One curve targets the root and the other the child, which makes two bound targets.
    EXPECT_EQ(m_Animation->GetBoundCurves().size(), 2u);
    DestroyGameObject(m_Child);
    // The pointer is dangling after the destruction and is cleared so that nothing uses it.
    m_Child = nullptr;
    m_Animation->Sample();
    // The target list keeps its size; the lost child's entry turns unbound while the root's goes
    // on being written.
    ASSERT_EQ(m_Animation->GetBoundCurves().size(), 2u);
    size_t unbound = 0;
    for (const CurveTarget& target : m_Animation->GetBoundCurves())
        unbound += target.GetKind() == CurveTarget::kUnbound ? 1 : 0;
    EXPECT_EQ(unbound, 1u);
    EXPECT_FLOAT_EQ(RootX(), 10.0f);
}

TEST_F(AnimationComponent, AdditiveStatesAddTheirChangeSinceTheFirstKey) {
    AddClip("base", 0.0f, 10.0f);
    AddClip("lean", 100.0f, 104.0f);
    Enable("base", 1.0f).SetTime(1.0);
    AnimationState& lean = Enable("lean", 0.5f);
    // An additive state contributes its change since the first key, scaled by its weight: 10 + 0.5
    // * (104 - 100) = 12. The offset of 100 in the clip itself drops out.
    lean.m_BlendMode = 1;
    lean.SetTime(1.0);
    m_Animation->Sample();
    EXPECT_FLOAT_EQ(RootX(), 12.0f);
}

TEST_F(AnimationComponent, NonLegacyClipsAreSkippedWithAWarning) {
    AddClip("a", 0.0f, 1.0f);
    AddClip("humanoid", 0.0f, 1.0f).m_AnimationType = AnimationClip::kHumanoid;
    // Capturing starts before the first request for states, because building them is what emits
    // the warning.
    ConsoleCapture console;
    EXPECT_EQ(m_Animation->GetStateCount(), 1u);
    EXPECT_NE(console.GetText().find("The AnimationClip 'humanoid' used by the Animation component 'Root' must be "
                                     "marked as Legacy."),
              std::string::npos)
        << console.GetText();
}

TEST_F(AnimationComponent, StoredFieldsRoundTripAndOldCullingTypesMeanVisibility) {
    AddClip("a", 0.0f, 1.0f);
    m_Animation->m_Animation = m_Animation->m_Animations[0];
    m_Animation->m_WrapMode = AnimationState::kLoop;
    // The old value 3 is stored as it is and must come back as kAnimateWhenVisible.
    m_Animation->m_CullingType = 3;
    const std::vector<uint8_t> bytes =
        WriteWith([&](BinaryTransferWriter& writer) { m_Animation->TransferWrite(writer); });
    // The copy sits on the child, so it is destroyed along with the hierarchy.
    Animation* copy = NewAnimation(*m_Child);
    ASSERT_TRUE(ReadWith(bytes, [&](BinaryTransferReader& reader) { copy->TransferRead(reader); }));
    EXPECT_EQ(copy->m_Animation.GetInstanceID(), m_Clips[0]->GetInstanceID());
    ASSERT_EQ(copy->m_Animations.size(), 1u);
    EXPECT_EQ(copy->m_WrapMode, AnimationState::kLoop);
    EXPECT_EQ(copy->m_CullingType, Animation::kAnimateWhenVisible);
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

TEST_F(AnimationComponent, NetworkViewsReadAndWriteStatesAndIgnoreNonFiniteRecords) {
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    ASSERT_NE(provider, nullptr);
    AddClip("a", 0.0f, 1.0f);
    AddClip("b", 0.0f, 1.0f);
    EXPECT_EQ(provider->GetStateCount(*m_Animation), 2);
    // A game object is not an Animation component, so the provider reports no states for it.
    EXPECT_EQ(provider->GetStateCount(*m_Root), 0);
    AnimationState& a = Enable("a", 1.0f);
    a.SetTime(0.25);
    // A fade towards 0 over one second is left running, to show later that a received weight does
    // not cancel it.
    a.FadeTo(0.0f, 1.0f, false);
    AnimationStateNetworkRecord records[3];
    // The buffer has room for three records although there are two states.
    provider->Serialize(*m_Animation, records, 3);
    EXPECT_EQ(records[0].enabled, 1);
    EXPECT_EQ(records[0].time, 0.25f);
    EXPECT_EQ(records[1].enabled, 0);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fields are enabled, weight and time. The second record has a valid time of 0.5 but a
    // weight that is not a number, and it is dropped whole: b keeps time 0 and stays disabled.
    const AnimationStateNetworkRecord received[2] = {{1, 0.5f, 0.75f}, {1, nan, 0.5f}};
    provider->Deserialize(*m_Animation, received, 2);
    EXPECT_EQ(a.GetWeight(), 0.5f);
    EXPECT_TRUE(a.IsFading()) << "the fade goes on";
    EXPECT_EQ(a.GetTime(), 0.75);
    const AnimationState& b = *m_Animation->GetState("b");
    EXPECT_FALSE(b.IsEnabled());
    EXPECT_EQ(b.GetTime(), 0.0);
}

} // namespace
} // namespace Orvex
