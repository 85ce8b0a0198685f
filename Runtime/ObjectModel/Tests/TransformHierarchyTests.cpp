/*
 * Builds small transform trees in a TransformTestScene and checks their shape and values, the
 * messages a change sends, and lookups by path. Transforms made with Make's last argument true
 * write their messages to the scene's log, which the tests compare in order, so one missing or
 * extra message fails. Immediate setters announce a change at once through the whole subtree,
 * where descendants get the same mask plus 0x100. Deferred setters gather changes in a pending
 * mask until SendPendingTransformChanged sends them.
 */
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Tests/TransformTestScene.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace Orvex {
namespace {

using TransformMessages = std::vector<RecordedTransformMessage>;

TEST(TransformScaleType, ClassifiesByTolerance) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3f scale;
        uint8_t expected;
    };
    // The tolerance around 1 lies between 0.00005 and 0.0002. One or three negative axes mirror,
    // while two cancel out. Equal negative axes still count as non-uniform, and so does NaN, which
    // compares equal to nothing.
    const Case cases[] = {
        {{1, 1, 1}, kScaleNone},
        {{1, 1, 1.00005f}, kScaleNone},
        {{1, 1, 1.0002f}, kScaleNonUniform},
        {{2, 2, 2}, kScaleUniform},
        {{0, 0, 0}, kScaleUniform},
        {{-1, -1, -1}, kScaleNonUniform | kScaleMirrored},
        {{1, 2, 3}, kScaleNonUniform},
        {{-1, 1, 1}, kScaleNonUniform | kScaleMirrored},
        {{-1, -1, 1}, kScaleNonUniform},
        {{nan, 1, 1}, kScaleNonUniform},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyScale(c.scale), c.expected) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
}

// With no game object there is nobody to announce to, so Reset writes its values and sets the
// changed flag but leaves the mask of 0x0b pending. A freshly produced transform has a scale of 0
// until it is reset.
TEST(TransformHierarchy, ResetOfUnattachedTransformKeepsPendingMask) {
    TransformTestScene scene;
    Transform* loose = static_cast<Transform*>(
        Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetPendingChangeMask(), 0x0b);
    EXPECT_EQ(loose->GetLocalScale(), Vector3f(0, 0, 0));
    loose->Reset();
    EXPECT_EQ(loose->GetPendingChangeMask(), 0x0b);
    EXPECT_EQ(loose->GetLocalScale(), Vector3f(1, 1, 1));
    EXPECT_TRUE(loose->HasChanged());
    // This transform came from Produce and not from the scene's Make, so the test destroys it
    // itself.
    DestroySingleObject(loose);
}

// The counterpart of the unattached case: the same 0x0b is sent at once and nothing stays pending.
TEST(TransformHierarchy, ResetOfAttachedTransformAnnouncesPositionRotationScale) {
    TransformTestScene scene;
    Transform& t = scene.Make("t", nullptr, true);
    t.Reset();
    EXPECT_EQ(scene.Messages(), (TransformMessages{{"t", "OnTransformChanged", 0x0b}}));
    EXPECT_EQ(t.GetPendingChangeMask(), 0);
}

TEST(TransformHierarchy, ChangeReachesSubtreeWithAncestorBits) {
    TransformTestScene scene;
    Transform& root = scene.Make("root", nullptr, true);
    Transform& child = scene.Make("child", &root, true);
    scene.Make("grandchild", &child, true);
    root.SetLocalPosition({1, 0, 0});
    // Parents come before their children. The root made the change itself and gets the plain 0x01;
    // the two below get 0x01 | 0x100 = 0x101, however deep they are.
    EXPECT_EQ(scene.Messages(), (TransformMessages{{"root", "OnTransformChanged", 0x01},
                                          {"child", "OnTransformChanged", 0x101},
                                          {"grandchild", "OnTransformChanged", 0x101}}));
    // The log keeps growing until it is cleared; without this the next comparison would begin with
    // the three position messages.
    scene.Messages().clear();
    root.SetLocalScale({2, 2, 2});
    // A scale change carries the full 0x0b that Reset sends, not one bit of its own.
    EXPECT_EQ(scene.Messages(), (TransformMessages{{"root", "OnTransformChanged", 0x0b},
                                          {"child", "OnTransformChanged", 0x10b},
                                          {"grandchild", "OnTransformChanged", 0x10b}}));
}

TEST(TransformHierarchy, PendingChangeIsAnnouncedAsOwnChange) {
    TransformTestScene scene;
    Transform& root = scene.Make("root", nullptr, true);
    Transform& child = scene.Make("child", &root, true);
    Transform& grandchild = scene.Make("grandchild", &child, true);
    grandchild.SetLocalRotationDeferred(Quaternionf(0, 0, 1, 0));
    child.SetLocalPositionDeferred({0, 1, 0});
    EXPECT_TRUE(scene.Messages().empty());
    // The root has nothing pending, so it sends no message itself, but the walk still goes down
    // through it. The child sends its 0x01, and the grandchild adds that to its own rotation for
    // 0x03.
    root.SendPendingTransformChanged();
    // The grandchild's own rotation bit clears the from-an-ancestor bit.
    EXPECT_EQ(scene.Messages(),
              (TransformMessages{{"child", "OnTransformChanged", 0x01}, {"grandchild", "OnTransformChanged", 0x03}}));
    EXPECT_EQ(child.GetPendingChangeMask(), 0);
}

TEST(TransformHierarchy, DeferredSettersIgnoreChangesBelowTolerance) {
    TransformTestScene scene;
    Transform& t = scene.Make("t");
    t.SetLocalPositionDeferred({0, 0, 0.000009f});
    t.SetLocalScaleDeferred({1, 1, 1.000009f});
    // The same rotation negated.
    t.SetLocalRotationDeferred(Quaternionf(0, 0, 0, -1));
    EXPECT_EQ(t.GetPendingChangeMask(), 0);
    t.SetLocalScaleDeferred({1, 1, 2});
    EXPECT_EQ(t.GetPendingChangeMask(), kChangedScale);
    // The scale type is updated by the deferred setter itself and does not wait for the
    // announcement.
    EXPECT_EQ(t.GetLocalScaleType(), kScaleNonUniform);
}

// Over root { a { a1 }, b }: which counts a change moves on, by the transforms' order there.
TEST(TransformHierarchy, ChangeCountMovesOnAtAboveAndBelowTheChange) {
    struct Case {
        const char* change;
        void (*apply)(Transform& a, Transform& a1, Transform& b);
        std::array<bool, 4> advanced; // root, a, a1, b
    };
    // A change moves the count on for the transform, its ancestors and its descendants, but not
    // for a sibling such as b. Moving a1 from a to b touches both branches, hence all four. Taking
    // a1 out advances the parents it leaves but not a1 itself. Clearing a flag or holding a move
    // back advances nothing.
    const Case cases[] = {
        {"a1 moved", [](Transform&, Transform& a1, Transform&) { a1.SetLocalPosition({1, 0, 0}); },
         {true, true, true, false}},
        {"a turned", [](Transform& a, Transform&, Transform&) { a.SetLocalEulerAngles({0, 0, 90}); },
         {true, true, true, false}},
        {"a1 flagged", [](Transform&, Transform& a1, Transform&) { a1.SetHasChanged(true); },
         {true, true, true, false}},
        {"a1's flag cleared", [](Transform&, Transform& a1, Transform&) { a1.SetHasChanged(false); },
         {false, false, false, false}},
        {"a1 to b unannounced",
         [](Transform&, Transform& a1, Transform& b) { a1.SetParent(&b, Transform::kSkipParentNotifications); },
         {true, true, true, true}},
        {"a1 taken out unannounced", [](Transform&, Transform& a1, Transform&) { a1.RemoveFromParent(false); },
         {true, true, false, false}},
        {"b's move held back", [](Transform&, Transform&, Transform& b) { b.SetLocalPositionDeferred({0, 3, 0}); },
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        // A new tree for each case, since several changes rebuild it or leave values behind.
        TransformTestScene scene;
        Transform& root = scene.Make("root");
        Transform& a = scene.Make("a", &root);
        Transform& a1 = scene.Make("a1", &a);
        Transform& b = scene.Make("b", &root);
        const std::array<Transform*, 4> all{&root, &a, &a1, &b};
        std::array<uint32_t, 4> before{};
        for (size_t i = 0; i < all.size(); ++i)
            before[i] = all[i]->GetHierarchyChangeCount();
        c.apply(a, a1, b);
        // Tests whether a count differs, not by how much: one change may advance it more than
        // once.
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i]->GetHierarchyChangeCount() != before[i], c.advanced[i]) << c.change << ", " << i;
    }
}

TEST(TransformHierarchy, SetParentToCurrentParentMovesToEndWithAllNotices) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent", nullptr, true);
    Transform& first = scene.Make("first", &parent, true);
    Transform& second = scene.Make("second", &parent);
    scene.Messages().clear();
    ASSERT_TRUE(first.SetParent(&parent));
    EXPECT_EQ(parent.GetChild(0), &second);
    EXPECT_EQ(parent.GetChild(1), &first);
    // The parent is told twice because it is both the one being left and the one being joined. The
    // transform hears of the change before it happens, then gets 0x20, then hears that it is done.
    EXPECT_EQ(scene.Messages(), (TransformMessages{{"first", "OnBeforeTransformParentChanged", 0},
                                          {"first", "OnTransformChanged", 0x20},
                                          {"first", "OnTransformParentChanged", 0},
                                          {"parent", "OnTransformChildrenChanged", 0},
                                          {"parent", "OnTransformChildrenChanged", 0}}));
}

// A transform can go neither below itself nor below a descendant, since that would cut a closed
// loop off from the root. The refusal comes before the first notice, so the log stays empty and
// the tree is as it was.
TEST(TransformHierarchy, SetParentRefusesCyclesSilently) {
    TransformTestScene scene;
    Transform& root = scene.Make("root", nullptr, true);
    Transform& child = scene.Make("child", &root, true);
    Transform& grandchild = scene.Make("grandchild", &child, true);
    EXPECT_FALSE(root.SetParent(&grandchild));
    EXPECT_FALSE(root.SetParent(&root));
    EXPECT_TRUE(scene.Messages().empty());
    EXPECT_EQ(root.GetParent(), nullptr);
    // Depth counts the ancestors: 0 for the root, 2 for the grandchild. IsChildOf likewise looks
    // past the direct parent.
    EXPECT_EQ(grandchild.GetHierarchyDepth(), 2);
    EXPECT_TRUE(grandchild.IsChildOf(&root));
    EXPECT_FALSE(root.IsChildOf(&grandchild));
    EXPECT_FALSE(root.IsChildOf(nullptr));
}

TEST(TransformHierarchy, SetParentRefusesWhenGameObjectIsBeingDestroyed) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    Transform& child = scene.Make("child");
    // Puts the parent's game object into destruction while the transform itself can still be
    // reached, so the refusal has to come from that state and not from a missing parent.
    parent.GetGameObject()->PrepareComponentsForDestruction();
    EXPECT_FALSE(child.SetParent(&parent));
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(parent.GetChildrenCount(), 0u);
}

TEST(TransformHierarchy, SetParentWithoutKeepingWorldKeepsLocalValues) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    parent.SetLocalPosition({10, 0, 0});
    Transform& child = scene.Make("child", nullptr, true);
    child.SetLocalPosition({1, 2, 3});
    scene.Messages().clear();
    // With 2 passed, the local position stays (1, 2, 3) and the world position moves to 10 + 1 =
    // 11 on x.
    ASSERT_TRUE(child.SetParent(&parent, 2));
    EXPECT_EQ(child.GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(child.GetPosition(), Vector3f(11, 2, 3));
    // Entry 0 is the notice sent before the change. The mask is 0x20 | 0x0b = 0x2b: keeping local
    // values under another parent can change position, rotation and scale in the world.
    EXPECT_EQ(scene.Messages()[1], (RecordedTransformMessage{"child", "OnTransformChanged", 0x2b}));
}

TEST(TransformHierarchy, SetAsFirstSiblingMovesOnlyLaterChildren) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent");
    Transform& a = scene.Make("a", &parent, true);
    Transform& b = scene.Make("b", &parent);
    Transform& c = scene.Make("c", &parent, true);
    // Already first, so nothing moves and nothing is sent.
    a.SetAsFirstSibling();
    EXPECT_TRUE(scene.Messages().empty());
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(parent.GetChild(1), &a);
    EXPECT_EQ(parent.GetChild(2), &b);
    // Just c is told, with 0x80, although a slides from index 0 to 1 and is recorded too. There is
    // no notice before the move, unlike with SetParent. The parent and b are not recorded, so the
    // test says nothing about them.
    EXPECT_EQ(scene.Messages(),
              (TransformMessages{{"c", "OnTransformChanged", 0x80}, {"c", "OnTransformParentChanged", 0}}));
    // The log held c's two messages up to here, so the empty check below also relies on Make
    // leaving the log empty.
    Transform& only = scene.Make("only", &b, true);
    only.SetAsFirstSibling();
    EXPECT_TRUE(scene.Messages().empty());
}

TEST(TransformHierarchy, RemoveFromParentLeavesFatherForDestroyCode) {
    TransformTestScene scene;
    Transform& parent = scene.Make("parent", nullptr, true);
    Transform& a = scene.Make("a", &parent, true);
    Transform& b = scene.Make("b", &parent);
    a.RemoveFromParent(true);
    EXPECT_EQ(parent.GetChildrenCount(), 1u);
    EXPECT_EQ(parent.GetChild(0), &b);
    // The link is cut on one side: the parent no longer lists a, but a still points to the parent.
    // Code that calls this must clear or replace that pointer itself, or drop the transform.
    EXPECT_EQ(a.GetParent(), &parent);
    EXPECT_EQ(scene.Messages(), (TransformMessages{{"a", "OnBeforeTransformParentChanged", 0},
                                          {"a", "OnTransformChanged", 0x20},
                                          {"a", "OnTransformParentChanged", 0},
                                          {"parent", "OnTransformChildrenChanged", 0}}));
}

TEST(TransformHierarchy, LocalRotationIsNormalized) {
    TransformTestScene scene;
    Transform& t = scene.Make("t");
    // A zero quaternion has no direction, and dividing by its length would give NaN; the setter
    // stores the identity instead.
    t.SetLocalRotation(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(t.GetLocalRotation().w, 1.0f);
    // The length is 5, so 3 and 4 become 0.6 and 0.8.
    t.SetLocalRotation(Quaternionf(0, 0, 3, 4));
    EXPECT_FLOAT_EQ(t.GetLocalRotation().z, 0.6f);
    EXPECT_FLOAT_EQ(t.GetLocalRotation().w, 0.8f);
}

TEST(TransformHierarchy, EulerAnglesRoundTripInDegrees) {
    TransformTestScene scene;
    Transform& t = scene.Make("t");
    t.SetLocalEulerAngles({30, 45, 60});
    const Vector3f angles = t.GetLocalEulerAngles();
    EXPECT_NEAR(angles.x, 30, 1e-3);
    EXPECT_NEAR(angles.y, 45, 1e-3);
    EXPECT_NEAR(angles.z, 60, 1e-3);
    // 90 degrees about z: (0, 0, sin 45°, cos 45°).
    t.SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(t.GetLocalRotation().z, std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(t.GetLocalRotation().w, std::sqrt(0.5), 1e-6);
    // Angles are read back as a positive turn: -90 goes in and 270 comes out, so a caller cannot
    // expect the number it set.
    t.SetLocalEulerAngles({0, 0, -90});
    EXPECT_NEAR(t.GetLocalEulerAngles().z, 270, 1e-3);
}

TEST(TransformHierarchy, FindFollowsPathsOfChildNames) {
    TransformTestScene scene;
    Transform& root = scene.Make("root");
    Transform& twin1 = scene.Make("twin", &root);
    Transform& twin2 = scene.Make("twin", &root);
    scene.Make("leaf", &twin1);
    Transform& deep = scene.Make("deep", &twin2);
    Transform& dot = scene.Make(".", &root);
    struct Case {
        Transform* from;
        const char* path;
        Transform* expected;
    };
    // An empty path gives the start itself. Names must match whole, so neither "tw" nor "twins"
    // finds "twin". The first "twin" has no "deep", so the search has to go back and try the
    // second. ".." steps to the parent and fails at the root, while "." and "..x" are treated as
    // ordinary names.
    const Case cases[] = {
        {&root, "", &root},          {&root, "twin", &twin1},       {&root, "twin/deep", &deep},
        {&root, "tw", nullptr},      {&root, "twins", nullptr},     {&root, ".", &dot},
        {&deep, "..", &twin2},       {&deep, "../../twin", &twin1}, {&root, "..", nullptr},
        {&root, "../twin", nullptr}, {&deep, "..x", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from->Find(c.path), c.expected) << c.path;
}

TEST(TransformHierarchy, ScenePathSearchesActiveObjects) {
    TransformTestScene scene;
    Transform& holder = scene.Make("holderForScenePath");
    Transform& nested = scene.Make("nestedForScenePath", &holder);
    Transform& leaf = scene.Make("leafForScenePath", &nested);
    scene.Activate(leaf);
    scene.Activate(nested);
    scene.Activate(holder);
    // A leading "/" ties the first name to a transform without a parent, and nested has one.
    // Without the slash, the next lookup finds it at its depth.
    EXPECT_EQ(FindTransformByScenePath("/nestedForScenePath"), nullptr);
    EXPECT_EQ(FindTransformByScenePath("nestedForScenePath"), &nested);
    EXPECT_EQ(FindTransformByScenePath("/holderForScenePath/nestedForScenePath/leafForScenePath"), &leaf);
    EXPECT_EQ(FindTransformByScenePath("holderForScenePat"), nullptr);
    EXPECT_EQ(FindTransformByScenePath("/"), nullptr);
    // A path that starts with "/" leaves the children aside and searches the scene, which is how
    // holder can find itself.
    EXPECT_EQ(holder.Find("/holderForScenePath"), &holder);
    // A name with a "/" in it is found whole, and its children below it.
    Transform& slashed = scene.Make("slashed/ForScenePath");
    Transform& below = scene.Make("belowForScenePath", &slashed);
    scene.Activate(below);
    scene.Activate(slashed);
    // Splitting at the first "/" would look for "ForScenePath" below "slashed" and find nothing,
    // so whole names have to be tried as well. The last lookup, one letter short, shows that a
    // prefix of such a name is not enough.
    EXPECT_EQ(FindTransformByScenePath("slashed/ForScenePath"), &slashed);
    EXPECT_EQ(FindTransformByScenePath("/slashed/ForScenePath/belowForScenePath"), &below);
    EXPECT_EQ(FindTransformByScenePath("slashed/ForScenePat"), nullptr);
}

} // namespace
} // namespace Orvex
