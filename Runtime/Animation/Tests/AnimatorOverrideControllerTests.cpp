// Runtime/Animation/Tests/AnimatorOverrideControllerTests.cpp
#include "Runtime/Animation/AnimatorOverrideController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex {
namespace {

// Checks how an override controller answers in place of its base: it takes the base's clip list,
// swaps clips according to its entries, and hands out a binding set that it caches until a clip or
// the base reports a change. The fixture builds a base over test clips, and NewOverride stacks an
// override on that base or on another override. The tests compare clip instance IDs, binding
// counts, user lists and stored bytes. Because clips are compared by ID, a null reference shows up
// as 0.
std::vector<int32_t> IDsOf(const DynamicArray<PPtr<AnimationClip>>& clips) {
    std::vector<int32_t> ids;
    for (const PPtr<AnimationClip>& clip : clips)
        ids.push_back(clip.GetInstanceID());
    return ids;
}

// A base controller over clips a, b and c; overrides made on top of it.
class OverrideControllerTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureAnimationTestClasses();
        // The clips differ just in the path they bind, 1, 2 or 3, so the number of transform
        // bindings tells which clips went into a set.
        for (uint32_t path : {1u, 2u, 3u})
            m_Clips.push_back(std::make_unique<TestClip>(std::vector<GenericBinding>{TransformCurve(path, kTransformPosition)},
                                                         3, std::vector<float>{}));
        m_Base = NewObject(TestAnimatorController::kClassID);
        Base().constant = m_Controller.Get();
        // Clip 0 fills two slots to show that a replacement reaches both. Clip 2 is left out, so
        // it can appear in a result only through an override entry.
        Base().clips = {Clip(0), Clip(1), Clip(0)};
    }
    TestAnimatorController& Base() const { return static_cast<TestAnimatorController&>(*m_Base); }
    PPtr<AnimationClip> Clip(size_t i) const { return PPtr<AnimationClip>(m_Clips[i]->Get().GetInstanceID()); }
    int32_t ID(size_t i) const { return Clip(i).GetInstanceID(); }
    // OnLoaded runs last so that the base and the entries are already in place. The base is stored
    // by instance ID, so the caller must keep it alive; it may itself be an override, which makes
    // a chain.
    ObjectHandle NewOverride(const Object& base, std::vector<AnimationClipOverride> entries) {
        ObjectHandle handle = NewObject(AnimatorOverrideController::kClassID);
        auto& override = static_cast<AnimatorOverrideController&>(*handle);
        override.SetController(PPtr<RuntimeAnimatorController>(base.GetInstanceID()));
        for (const AnimationClipOverride& entry : entries)
            override.GetClips().push_back(entry);
        override.OnLoaded(0);
        return handle;
    }
    static AnimatorOverrideController& As(const ObjectHandle& handle) {
        return static_cast<AnimatorOverrideController&>(*handle);
    }

    // Members are destroyed in reverse order, so the base goes first, while the controller
    // constant and the clips it refers to still exist.
    TestController m_Controller{1};
    std::vector<std::unique_ptr<TestClip>> m_Clips;
    ObjectHandle m_Base;
};

TEST_F(OverrideControllerTest, WithoutEntriesItPlaysTheBaseUnchanged) {
    ObjectHandle handle = NewOverride(*m_Base, {});
    AnimatorOverrideController& override = As(handle);
    DynamicArray<PPtr<AnimationClip>> clips;
    override.GetAnimationClips(clips);
    EXPECT_EQ(IDsOf(clips), (std::vector<int32_t>{ID(0), ID(1), ID(0)}));
    EXPECT_EQ(override.GetControllerConstant(), m_Controller.Get());
    EXPECT_EQ(override.StringFromID(7), "name 7");

    const ControllerBindingSet* set = override.GetClipSet();
    ASSERT_NE(set, nullptr);
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    DynamicArray<PPtr<AnimationClip>> baseClips;
    Base().GetAnimationClips(baseClips);
    // Built from the same constant and clip list that the override passes through, so matching
    // hashes and clips show that an empty override adds nothing. This set belongs to the test and
    // goes back through the allocator that made it; the one from GetClipSet stays with the
    // override.
    ControllerBindingSet* expected = BuildControllerBindingSet(m_Controller.Get(), baseClips, allocator);
    ASSERT_EQ(set->transformBindingCount, expected->transformBindingCount);
    for (uint32_t i = 0; i < set->transformBindingCount; ++i)
        EXPECT_EQ(set->transformBindings[i].pathHash, expected->transformBindings[i].pathHash);
    ASSERT_EQ(set->clipTables->m_ClipCount, 3u);
    for (uint32_t c = 0; c < 3; ++c)
        EXPECT_EQ(set->clipTables->m_Clips[c].m_Clip, expected->clipTables->m_Clips[c].m_Clip) << c;
    DestroyControllerBindingSet(expected, allocator);
    EXPECT_EQ(override.GetClipSet(), set) << "the set is cached";
}

TEST_F(OverrideControllerTest, ReplacementsApplyAtEveryPlaceAndOnlyTheFirstEntryCounts) {
    // Slots a, b, a become c, b, c: the second entry for a is ignored, and the null replacement
    // for b leaves b playing.
    ObjectHandle handle = NewOverride(*m_Base, {{Clip(0), Clip(2)}, {Clip(0), Clip(1)}, {Clip(1), PPtr<AnimationClip>()}});
    DynamicArray<PPtr<AnimationClip>> clips;
    As(handle).GetAnimationClips(clips);
    EXPECT_EQ(IDsOf(clips), (std::vector<int32_t>{ID(2), ID(1), ID(2)}));
    // A gone override keeps the original in play, but is what the links name.
    As(handle).GetClipsToLink(clips);
    EXPECT_EQ(IDsOf(clips), (std::vector<int32_t>{ID(2), 0, ID(2)}));

    // An override of the override applies its entries last.
    ObjectHandle outer = NewOverride(*handle, {{Clip(2), Clip(1)}});
    // The inner override turns a into c, then the outer one turns c into b, so all three slots end
    // as b. Matched against the base's own clips, the outer entry would find no c to replace.
    As(outer).GetAnimationClips(clips);
    EXPECT_EQ(IDsOf(clips), (std::vector<int32_t>{ID(1), ID(1), ID(1)}));
}

TEST_F(OverrideControllerTest, AChangedClipOrBaseDropsTheCachedSet) {
    ObjectHandle handle = NewOverride(*m_Base, {});
    AnimatorOverrideController& override = As(handle);
    // Paths 1 and 2 give two bindings. The repeated clip 0 adds no binding, yet it still has its
    // own link, hence three links.
    ASSERT_EQ(override.GetClipSet()->transformBindingCount, 2u);
    EXPECT_EQ(override.GetClipLinks().size(), 3u);
    m_Clips[1]->Get().m_ClipBindingConstant.genericBindings.push_back(TransformCurve(9, kTransformScale));
    m_Clips[1]->Get().NotifyUsers(kOnDidModifyMotion);
    EXPECT_EQ(override.GetClipSet()->transformBindingCount, 3u);

    // This time the clip sends no message of its own; the one from the base is enough to make path
    // 8 appear as the fourth binding.
    m_Clips[1]->Get().m_ClipBindingConstant.genericBindings.push_back(TransformCurve(8, kTransformScale));
    Base().NotifyUsers(kOnDidModifyAnimatorController);
    EXPECT_EQ(override.GetClipSet()->transformBindingCount, 4u);
}

TEST_F(OverrideControllerTest, WithoutABaseItAnswersNothingAndForgetsItsEntries) {
    ObjectHandle handle = NewOverride(*m_Base, {{Clip(0), Clip(1)}});
    AnimatorOverrideController& override = As(handle);
    // The override held one entry until here, so the empty list below shows that losing the base
    // clears it.
    override.SetController(PPtr<RuntimeAnimatorController>());
    EXPECT_EQ(override.GetClipSet(), nullptr);
    EXPECT_EQ(override.GetClips().size(), 0u);
    EXPECT_EQ(override.GetControllerConstant(), nullptr);
    EXPECT_EQ(override.StringFromID(7), "");
    DynamicArray<PPtr<AnimationClip>> clips;
    override.GetAnimationClips(clips);
    EXPECT_EQ(clips.size(), 0u);
}

TEST_F(OverrideControllerTest, ItsUsersHearWhenItLoadsAndTheBaseKnowsItAsAUser) {
    ObjectHandle handle = NewOverride(*m_Base, {});
    ASSERT_EQ(Base().GetUserList().size(), 1u);
    ObjectHandle outer = NewOverride(*handle, {});
    ASSERT_NE(As(outer).GetClipSet(), nullptr);
    // Loading the inner one again tells the outer one, which drops its set and rebuilds on request.
    As(handle).OnLoaded(0);
    EXPECT_NE(As(outer).GetClipSet(), nullptr);
    EXPECT_EQ(Base().GetUserList().size(), 1u) << "joining again moves the node";
    // Destroying the inner override takes it off the base's user list. The outer one is left with
    // a base that no longer resolves, so it returns null instead of its earlier set.
    handle.reset();
    EXPECT_EQ(Base().GetUserList().size(), 0u);
    EXPECT_EQ(As(outer).GetClipSet(), nullptr);
}

TEST_F(OverrideControllerTest, StoresItsBaseAndEntriesAfterTheName) {
    ObjectHandle handle = NewOverride(*m_Base, {{Clip(0), Clip(2)}});
    As(handle).SetName("o");
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(*handle, written));
    StoredRecordBytes expected;
    // Each reference takes two Int32 values, the instance ID and a zero. After the name come the
    // base, the entry count 1, then the original clip and its replacement.
    expected.String("o").Int32(m_Base->GetInstanceID()).Int32(0).Int32(1);
    expected.Int32(ID(0)).Int32(0).Int32(ID(2)).Int32(0);
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));

    ObjectHandle read = NewObject(AnimatorOverrideController::kClassID);
    ASSERT_TRUE(ReadObjectRecord(*read, written));
    EXPECT_EQ(As(read).GetController().GetInstanceID(), m_Base->GetInstanceID());
    ASSERT_EQ(As(read).GetClips().size(), 1u);
    EXPECT_EQ(As(read).GetClips()[0].m_OverrideClip.GetInstanceID(), ID(2));
}

} // namespace
} // namespace Orvex
