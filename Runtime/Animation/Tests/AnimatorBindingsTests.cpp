// Runtime/Animation/Tests/AnimatorBindingsTests.cpp
#include "Runtime/Animation/AnimatorBindings.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace Orvex {
namespace {

// A root "Car" with a child "Wheel" (with animatable fields) and a grandchild "Hub".
class AnimatorBindingsTest : public testing::Test {
protected:
    // Paths are counted from "Car", so after the two SetParent calls the children answer to
    // "Wheel" and "Wheel/Hub". The test classes are registered first, because the wheel is created
    // from component names and "TestAnimatedFields" has to be known by then.
    void SetUp() override {
        EnsureAnimationTestClasses();
        // The null pointer ends the list of names.
        const char* const components[] = {"Transform", "TestAnimatedFields", nullptr};
        m_Root = NewActiveGameObject("Car");
        m_Wheel = CreateGameObjectWithComponents("Wheel", components);
        m_Hub = NewActiveGameObject("Hub");
        m_Wheel->GetTransformComponent()->SetParent(m_Root->GetTransformComponent());
        m_Hub->GetTransformComponent()->SetParent(m_Wheel->GetTransformComponent());
        // A borrowed pointer: the component belongs to the wheel and dies with it.
        m_Fields = static_cast<TestAnimatedFields*>(m_Wheel->QueryComponentDerivedFrom(TestAnimatedFields::kClassID));
    }
    // Releases what Bind made before the hierarchy that the bound set points into goes. A test
    // that never binds passes three null pointers here, as the avatar test does.
    void TearDown() override {
        DestroyAnimatorBoundSet(m_Bound, m_Allocator);
        DestroyControllerBindingSet(m_Set, m_Allocator);
        ValueArrayDestroy(m_Values, m_Allocator);
        if (m_Root != nullptr)
            DestroyGameObject(m_Root);
    }

    // Binds a set built from one clip with these bindings; the values start at the defaults.
    AnimatorBoundSet& Bind(const std::vector<GenericBinding>& bindings, uint32_t animated,
                           const std::vector<float>& constants = {}, bool optimize = false) {
        // Each call replaces the clip and overwrites m_Set, m_Bound and m_Values without releasing
        // them, so a test that binds twice has to run TearDown in between.
        m_Clip = std::make_unique<TestClip>(bindings, animated, constants);
        DynamicArray<PPtr<AnimationClip>> clips;
        // The list refers to the clip by instance ID, so the clip is kept in a member and stays
        // alive after this call.
        clips.push_back(PPtr<AnimationClip>(m_Clip->Get().GetInstanceID()));
        m_Set = BuildControllerBindingSet(m_Controller.Get(), clips, m_Allocator);
        m_Bound = BindAnimatorValues(*m_Set, Root(), nullptr, *m_Controller.Get(), optimize, m_Allocator);
        const AvatarValueBinding& values = *m_Bound->avatarValueBinding;
        // The value array is laid out from the bound set's own constant, not from the clip: a
        // curve dropped while binding has no slot in it.
        m_Values = ValueArrayCreate(*values.valueConstant, m_Allocator);
        return *m_Bound;
    }
    Transform& Root() const { return *m_Root->GetTransformComponent(); }
    Transform& Wheel() const { return *m_Wheel->GetTransformComponent(); }
    // Bindings carry hashes instead of text. The tests use the same hash for transform paths and
    // for field names such as "m_Speed".
    static uint32_t Path(const char* path) { return ComputeAnimationCRC32(path); }

    kinvar::memory::KinvarAllocator m_Allocator{kMemAnimation};
    TestController m_Controller{1};
    std::unique_ptr<TestClip> m_Clip;
    ControllerBindingSet* m_Set = nullptr;
    AnimatorBoundSet* m_Bound = nullptr;
    ValueArray* m_Values = nullptr;
    GameObject* m_Root = nullptr;
    GameObject* m_Wheel = nullptr;
    GameObject* m_Hub = nullptr;
    TestAnimatedFields* m_Fields = nullptr;
};

TEST_F(AnimatorBindingsTest, TheAnimatorsOwnTransformIsWrittenOnlyAsTheRoot) {
    // Set before Bind, because the defaults are read from the transforms while binding; set later,
    // the 0.6 would be missing from them.
    Wheel().SetLocalRotation(Quaternionf(0.0f, 0.6f, 0.0f, 0.8f));
    // A position takes three curves and a rotation four, so all 7 are animated and no constants
    // are passed. Path 0 is the animator's own transform.
    AnimatorBoundSet& bound = Bind({TransformCurve(0, kTransformPosition), TransformCurve(Path("Wheel"), kTransformRotation)}, 7);
    EXPECT_TRUE(HasRootTransformBinding(bound));
    // An index into the position values. The rotation belongs to the wheel, so the root has none
    // and its index is -1.
    EXPECT_EQ(bound.rootPositionIndex, 0);
    EXPECT_EQ(bound.rootRotationIndex, -1);
    EXPECT_EQ(bound.changeMask, 3u);
    // The defaults are the transforms' current values.
    EXPECT_EQ(bound.avatarValueBinding->defaultValues->m_QuaternionValues[0].y, 0.6f);

    m_Values->m_PositionValues[0] = {1.0f, 2.0f, 3.0f, 0.0f};
    // Deliberately not of unit length: (0, 0, 0, 2) divided by its length 2 gives the w of 1
    // expected below.
    m_Values->m_QuaternionValues[0] = {0.0f, 0.0f, 0.0f, 2.0f};
    // The root is passed in so that its entry can be left out: its x stays 0 although the value
    // array holds 1. Only WriteRootTransformValues below moves it.
    WriteTransformValues(bound, *m_Values, &Root());
    EXPECT_EQ(Root().GetLocalPosition().x, 0.0f);
    EXPECT_EQ(Wheel().GetLocalRotation().w, 1.0f) << "rotations are normalised";
    WriteRootTransformValues(bound, *m_Values, Root());
    EXPECT_EQ(Root().GetLocalPosition().z, 3.0f);
    // The write leaves no change pending on the root.
    EXPECT_EQ(Root().GetPendingChangeMask(), 0u);
}

TEST_F(AnimatorBindingsTest, DestroyedTargetsAndPathsWithoutTransformAreSkipped) {
    // Three scale curves and two floats make the 5 animated ones. No object is called "Gone", yet
    // its curve keeps a slot, which is why floatCount is 2 and not 1.
    AnimatorBoundSet& bound = Bind({TransformCurve(Path("Wheel/Hub"), kTransformScale),
                                    FloatBinding(Path("Wheel"), TestAnimatedFields::kClassID, Path("m_Speed")),
                                    FloatBinding(Path("Gone"), TestAnimatedFields::kClassID, Path("m_Speed"))},
                                   5);
    ASSERT_EQ(bound.floatCount, 2u);
    EXPECT_EQ(bound.changeMask, 11u);
    // The order of the float slots is not taken for granted: the test looks for the unbound one.
    // With slot 1 unbound, gone is 1 and 1 - gone is 0, the slot of the wheel's field.
    const uint32_t gone = bound.floatTargets[0].kind == BoundCurve::kUnbound ? 0 : 1;
    EXPECT_EQ(bound.floatTargets[gone].kind, BoundCurve::kUnbound);
    EXPECT_EQ(bound.floatTargets[1 - gone].targetObject, m_Fields);

    // The bound set outlives its targets. A destroyed transform leaves its entry in place with a
    // null target, while a float entry turns to kUnbound.
    DestroyGameObject(m_Hub);
    EXPECT_EQ(bound.transformTargets[0].targetObject, nullptr);
    DestroyGameObject(m_Wheel);
    EXPECT_EQ(bound.floatTargets[1 - gone].kind, BoundCurve::kUnbound);
    // Both slots get a value that differs from the fields' initial 0, so there is something to
    // write. The two calls then have to pass over the dead targets; returning normally is the
    // whole check.
    m_Values->m_FloatValues[0] = m_Values->m_FloatValues[1] = 4.0f;
    WriteTransformValues(bound, *m_Values, &Root());
    WriteFloatValues(bound, *m_Values);
}

TEST_F(AnimatorBindingsTest, ConstantCurvesEqualToTheTransformAreDropped) {
    Wheel().SetLocalRotation(Quaternionf(0.0f, 0.6f, 0.0f, 0.8f));
    struct Case {
        float constantY;
        uint32_t boundTransforms;
        bool matchesDefaults;
    };
    // The two cases stand on either side of the tolerance: 0.000005 away from 0.6 still counts as
    // equal and the curve is dropped, 0.00002 away does not and it stays. Only the root position
    // is animated (3 curves); the four constants are the wheel's rotation.
    const Case cases[] = {{0.6f + 5e-6f, 1, true}, {0.6f + 2e-5f, 2, false}};
    for (const Case& c : cases) {
        AnimatorBoundSet& bound =
            Bind({TransformCurve(0, kTransformPosition), TransformCurve(Path("Wheel"), kTransformRotation)}, 3,
                 {0.0f, c.constantY, 0.0f, 0.8f}, true);
        // The binding set is the same in both cases, since the comparison with the scene is made
        // in BindAnimatorValues.
        EXPECT_EQ(m_Set->animatedTransformCount, 1u);
        EXPECT_EQ(bound.transformCount, c.boundTransforms) << c.constantY;
        EXPECT_EQ(bound.constantsMatchDefaults, c.matchesDefaults) << c.constantY;
        EXPECT_EQ(bound.avatarValueBinding->valueConstant->m_ValueArray.size, c.boundTransforms);
        // Rebuilds the fixture by hand, so that the next case binds to a fresh hierarchy. The
        // pointers are cleared because the framework calls TearDown once more after the last case
        // and would otherwise release the same sets twice.
        TearDown();
        m_Bound = nullptr;
        m_Set = nullptr;
        m_Values = nullptr;
        m_Root = nullptr;
        SetUp();
        // SetUp has made a new wheel, which lacks the rotation the constants are compared with.
        Wheel().SetLocalRotation(Quaternionf(0.0f, 0.6f, 0.0f, 0.8f));
    }
}

TEST_F(AnimatorBindingsTest, ChangedFieldsOfOneObjectGetOneLoadStepARun) {
    const GenericBinding speed = FloatBinding(Path("Wheel"), TestAnimatedFields::kClassID, Path("m_Speed"));
    const GenericBinding weight = FloatBinding(Path("Wheel"), TestAnimatedFields::kClassID, Path("m_Inner.weight"));
    const GenericBinding active = FloatBinding(Path("Wheel/Hub"), GameObject::kClassID, Path("m_IsActive"));
    AnimatorBoundSet& bound = Bind({speed, weight, active}, 3);
    ASSERT_EQ(bound.floatCount, 3u);
    // Drops load steps recorded before the write, so that only those of WriteFloatValues are
    // counted.
    m_Fields->loadModes.clear();
    // Every slot gets the same value, so the order of the three curves does not matter. Speed and
    // weight go from 0 to 1; the hub is active already.
    for (uint32_t i = 0; i < 3; ++i)
        m_Values->m_FloatValues[i] = 1.0f;
    WriteFloatValues(bound, *m_Values);
    // Two fields of the component changed, but they share one entry.
    EXPECT_EQ(m_Fields->loadModes, std::vector<int32_t>{16});
    EXPECT_EQ(m_Fields->speed, 1.0f);
    EXPECT_EQ(m_Fields->inner.weight, 1.0f);
    // Unchanged values notify nothing.
    WriteFloatValues(bound, *m_Values);
    EXPECT_EQ(m_Fields->loadModes, std::vector<int32_t>{16});
}

// An avatar skeleton of root, hips, spine and a prop, with hips and spine as human bones.
struct TestAvatar {
    // Node i has the hash ids[i] and the parent parents[i], with -1 for the root, so both lists
    // need the same length. "human" holds node indices.
    TestAvatar(const std::vector<uint32_t>& ids, const std::vector<int32_t>& parents, const std::vector<int32_t>& human) {
        constant = new (arena.Allocate(sizeof(AvatarConstant), 16)) AvatarConstant();
        auto* skeleton = new (arena.Allocate(sizeof(Skeleton), 4)) Skeleton();
        auto* nodes = static_cast<Node*>(arena.Allocate(sizeof(Node) * ids.size(), 4));
        auto* nodeIDs = static_cast<uint32_t*>(arena.Allocate(4 * ids.size(), 4));
        for (size_t i = 0; i < ids.size(); ++i) {
            nodes[i] = {parents[i], -1};
            nodeIDs[i] = ids[i];
        }
        skeleton->m_NodeCount = static_cast<uint32_t>(ids.size());
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(nodeIDs);
        constant->m_AvatarSkeleton.Set(skeleton);
        // The four extra bytes keep the request above zero when no human bones are given.
        auto* indices = static_cast<int32_t*>(arena.Allocate(4 * human.size() + 4, 4));
        std::copy(human.begin(), human.end(), indices);
        constant->m_HumanSkeletonIndexArray.size = static_cast<uint32_t>(human.size());
        constant->m_HumanSkeletonIndexArray.data.Set(indices);
    }
    // Frees the constant and everything it points to at once; no destructor runs for the objects
    // placed in the arena.
    ~TestAvatar() { arena.ReleaseAll(); }
    kinvar::memory::ChainedAllocator arena{4096};
    AvatarConstant* constant;
};

TEST_F(AnimatorBindingsTest, OnlyHumanBonesAndTheFirstOnesAncestorsGetTransforms) {
    // Node 2, the hub, is the one human bone. Its parents are node 1 and then node 0, so nodes 0
    // to 2 get transforms.
    const TestAvatar avatar({0, Path("Wheel"), Path("Wheel/Hub"), Path("Prop")}, {-1, 0, 1, 0}, {2});
    // The prop exists in the scene under the right name, so its null entry comes from the rule and
    // not from a failed search.
    GameObject* prop = NewActiveGameObject("Prop");
    prop->GetTransformComponent()->SetParent(&Root());
    AvatarTransformBinding* binding = BindAvatarTransforms(Root(), avatar.constant, m_Allocator);
    ASSERT_EQ(binding->nodeCount, 4u);
    EXPECT_EQ(binding->nodeTransforms[0], &Root());
    EXPECT_EQ(binding->nodeTransforms[1], &Wheel());
    EXPECT_EQ(binding->nodeTransforms[2], m_Hub->GetTransformComponent());
    EXPECT_EQ(binding->nodeTransforms[3], nullptr);
    EXPECT_EQ(binding->mask, 3u);

    SkeletonPose pose;
    // The pose only points at this array, which has to live as long as the pose is used.
    xform transforms[4];
    transforms[2].t = {0.0f, 5.0f, 0.0f, 0.0f};
    // A marker: if the root node were written, the root's x would become 9.
    transforms[0].t = {9.0f, 9.0f, 9.0f, 0.0f};
    pose.m_X.size = 4;
    pose.m_X.data.Set(transforms);
    WriteSkeletonLocalPose(*binding, pose);
    EXPECT_EQ(m_Hub->GetTransformComponent()->GetLocalPosition().y, 5.0f);
    EXPECT_EQ(Root().GetLocalPosition().x, 0.0f) << "the root node is not written";
    // The binding hears of the destruction and clears the entry, so the second write skips node 2.
    DestroyGameObject(m_Hub);
    EXPECT_EQ(binding->nodeTransforms[2], nullptr);
    WriteSkeletonLocalPose(*binding, pose);
    // Held by no member of the fixture, so it is released here, while the root still exists.
    DestroyAvatarTransformBinding(binding, m_Allocator);
}

} // namespace
} // namespace Orvex
