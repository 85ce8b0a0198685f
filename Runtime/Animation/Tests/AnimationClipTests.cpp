// Runtime/Animation/Tests/AnimationClipTests.cpp
#include "Runtime/Animation/AnimationClip.h"

#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

class AnimationClips : public testing::Test {
protected:
    void SetUp() override {
        EnsureAnimationTestClasses();
        MotionChangeLog().clear();
        // The handle gives up ownership, so the fixture must destroy the clip itself; a test that
        // destroys it earlier sets m_Clip to null to tell TearDown.
        m_Clip = static_cast<AnimationClip*>(NewObject(AnimationClip::kClassID).release());
        ASSERT_NE(m_Clip, nullptr);
    }
    void TearDown() override {
        if (m_Clip != nullptr)
            DestroySingleObject(m_Clip);
        // The callback is global and would otherwise stay installed for the next test.
        SetAnimationClipChangedCallback(nullptr);
    }

    AnimationClip* m_Clip = nullptr;
};

AnimationEvent EventAt(float time) {
    AnimationEvent event;
    event.time = time;
    // The time becomes part of the name, as in "On0.250000" for 0.25, so the firing tests can tell
    // from the name which event was called.
    event.functionName = "On" + std::to_string(time);
    return event;
}

TEST_F(AnimationClips, StartAsLegacyClipsAtSixtyFramesWithAnUnsetRange) {
    EXPECT_EQ(m_Clip->m_SampleRate, 60.0f);
    EXPECT_EQ(m_Clip->m_WrapMode, 0);
    EXPECT_EQ(m_Clip->m_AnimationType, AnimationClip::kLegacy);
    EXPECT_FALSE(m_Clip->m_Compressed);
    EXPECT_TRUE(m_Clip->m_UseHighQualityCurve);
    EXPECT_EQ(m_Clip->m_Bounds.m_Extent.x, 0.0f);
    EXPECT_FALSE(m_Clip->IsAnimatorClip());
    EXPECT_EQ(m_Clip->GetRuntimeClip(), nullptr);
    EXPECT_EQ(m_Clip->GetRange(), (std::pair<float, float>{0.0f, 0.0f}));
    // The range is worked out only after this call; a clip with no curves or events then gets 0 to
    // 1 instead of an empty range.
    m_Clip->OnLoaded(0);
    EXPECT_EQ(m_Clip->GetRange(), (std::pair<float, float>{0.0f, 1.0f}));
}

TEST_F(AnimationClips, RangeCoversCurvesReferenceCurvesToOneFramePastAndEvents) {
    m_Clip->m_FloatCurves.resize(1);
    m_Clip->m_FloatCurves[0].curve.AddKey(AnimationCurve::Keyframe(0.5f, 1.0f));
    m_Clip->m_FloatCurves[0].curve.AddKey(AnimationCurve::Keyframe(2.0f, 1.0f));
    m_Clip->OnLoaded(0);
    EXPECT_EQ(m_Clip->GetRange(), (std::pair<float, float>{0.5f, 2.0f}));

    // Cached until the clip changes.
    m_Clip->m_PPtrCurves.resize(1);
    m_Clip->m_PPtrCurves[0].curve = {PPtrKeyframe{0.0f, {}}, PPtrKeyframe{2.0f, {}}};
    // The new reference curve starts at 0, yet the old start of 0.5 is returned until OnLoaded
    // drops the cached range.
    EXPECT_EQ(m_Clip->GetRange().first, 0.5f);
    m_Clip->OnLoaded(0);
    // The last reference key at 2 is held for one frame, so at 60 frames per second the range ends
    // at 2 + 1/60, about 2.017.
    EXPECT_EQ(m_Clip->GetRange(), (std::pair<float, float>{0.0f, 2.0f + 1.0f / 60.0f}));

    m_Clip->m_Events = {EventAt(-1.0f), EventAt(3.0f)};
    m_Clip->OnLoaded(0);
    // Events widen the range on both sides, even to a negative start.
    EXPECT_EQ(m_Clip->GetRange(), (std::pair<float, float>{-1.0f, 3.0f}));
}

TEST_F(AnimationClips, FireTheEventsOfAWindowIncludingWrappedOnes) {
    struct Case {
        std::vector<float> events;
        float from;
        float to;
        std::vector<float> fired;
    };
    // The cases fix the window's edges: a plain window includes its end and, when it starts at 0,
    // an event at 0. From 0.9 to 0.1 the time has wrapped, so 0.95 fires before 0 while the event
    // at 0.1 does not. A window of no length fires nothing, even with an event exactly on it.
    const Case cases[] = {
        {{0.0f, 0.25f, 0.5f}, 0.0f, 0.5f, {0.0f, 0.25f, 0.5f}},
        {{0.0f, 0.25f, 0.5f}, 0.1f, 0.5f, {0.25f, 0.5f}},
        {{0.0f, 0.1f, 0.95f}, 0.9f, 0.1f, {0.95f, 0.0f}},
        {{0.0f, 0.25f}, 0.25f, 0.25f, {}},
    };
    GameObject* receiver = NewActiveGameObject("Receiver");
    Component* script = static_cast<Component*>(NewObject(TestScript::kClassID).release());
    receiver->AttachComponent(*script);
    for (const Case& c : cases) {
        RecordingEventInvoker invoker;
        SetAnimationEventInvoker(&invoker);
        m_Clip->m_Events.clear();
        for (float time : c.events)
            m_Clip->m_Events.push_back(EventAt(time));
        m_Clip->FireAnimationEvents(c.from, c.to, *script);
        std::vector<std::string> fired;
        for (const auto& call : invoker.calls)
            fired.push_back(call.functionName);
        std::vector<std::string> expected;
        for (float time : c.fired)
            expected.emplace_back(EventAt(time).functionName);
        // Comparing the lists of names checks the order of the calls as well as which events
        // fired.
        EXPECT_EQ(fired, expected) << c.from << " to " << c.to;
    }
    // Of two events at 0, a window from 0 fires only the first.
    RecordingEventInvoker invoker;
    SetAnimationEventInvoker(&invoker);
    m_Clip->m_Events = {EventAt(0.0f), EventAt(0.0f)};
    m_Clip->FireAnimationEvents(0.0f, 0.5f, *script);
    EXPECT_EQ(invoker.calls.size(), 1u);
    // The invoker is a local variable, so it must be unregistered before the test returns.
    SetAnimationEventInvoker(nullptr);
    DestroyGameObject(receiver);
}

// Types 2 and 3 are kept and count as animator clips; 0 and 5 are replaced by 1, the legacy type,
// which does not.
TEST_F(AnimationClips, AnUnknownAnimationTypeBecomesLegacy) {
    const struct {
        int32_t type;
        int32_t after;
        bool animatorClip;
    } cases[] = {{5, 1, false}, {2, 2, true}, {3, 3, true}, {0, 1, false}};
    for (const auto& c : cases) {
        m_Clip->m_AnimationType = c.type;
        m_Clip->CheckConsistency();
        EXPECT_EQ(m_Clip->m_AnimationType, c.after) << c.type;
        EXPECT_EQ(m_Clip->IsAnimatorClip(), c.animatorClip) << c.type;
    }
}

// The callback is a plain function without a context argument, so it can report only through a
// global, which the test clears before use.
std::vector<AnimationClip*> g_ChangedClips;

void RecordClipChange(AnimationClip* clip, AnimationStateListNode&) {
    g_ChangedClips.push_back(clip);
}

TEST_F(AnimationClips, TellUsersAndPlayingStatesWhenChangedAndWhenGone) {
    // Stands in as the list's owner; the clip's messages are delivered to this object and show up
    // in MotionChangeLog.
    ObjectHandle user = NewObject(Transform::kClassID);
    BackReferenceList users(user.get(), kMemDynamicArray);
    ASSERT_TRUE(m_Clip->RegisterUser(users));
    g_ChangedClips.clear();
    SetAnimationClipChangedCallback(&RecordClipChange);
    AnimationStateListNode state;
    // Linking a state into the clip's list makes the callback fire for it, as it would for a
    // playing animation.
    m_Clip->GetAnimationStateList().Append(state);

    m_Clip->OnLoaded(0);
    EXPECT_EQ(MotionChangeLog(), std::vector<Object*>{user.get()});
    DestroySingleObject(m_Clip);
    // The clip is gone, so TearDown must not destroy it a second time.
    m_Clip = nullptr;
    // The change reports once and the destruction once more, this time with a null clip, which
    // tells the state that its clip is gone.
    EXPECT_EQ(g_ChangedClips, (std::vector<AnimationClip*>{g_ChangedClips.front(), nullptr}));
    EXPECT_EQ(MotionChangeLog().size(), 2u);
    EXPECT_FALSE(state.IsLinked());
    // The clip's list of users unlinked itself from the user's list.
    EXPECT_EQ(users.size(), 0u);
}

} // namespace
} // namespace Orvex
