// Runtime/Animation/Tests/AnimatorTests.cpp
#include "Runtime/Animation/Animator.h"

#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Runtime/EvaluationRecords.h"
#include "Runtime/Animation/Tests/AnimatorTestScene.h"
#include "Runtime/Animation/Tests/RecordPasses.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// Checks the Animator component from its stored form to its binding. The storage tests use an
// animator on no game object, owned by the handle the caller passes in, which must outlive the
// returned reference. The other tests attach one to the Hero of an AnimatorScene, give it a
// controller and follow its binding through loading, asset changes, a failure and a moved game
// object. A change of an asset unbinds at once, while binding again waits for the next frame.
Animator& NewDetachedAnimator(ObjectHandle& handle) {
    EnsureAnimationTestClasses();
    handle = NewObject(Animator::kClassID);
    return static_cast<Animator&>(*handle);
}

TEST(AnimatorComponent, ResetRestoresCullingRootMotionUpdateModeAndHierarchy) {
    ObjectHandle handle;
    Animator& animator = NewDetachedAnimator(handle);
    // Every value set here differs from the default expected below, so a field that Reset forgot
    // would fail the test.
    animator.SetCullingMode(kCullBasedOnRenderers);
    animator.SetApplyRootMotion(false);
    animator.SetUpdateMode(kUpdateUnscaledTime);
    animator.SetHasTransformHierarchy(false);
    animator.Reset();
    EXPECT_EQ(animator.GetCullingMode(), 0);
    EXPECT_TRUE(animator.GetApplyRootMotion());
    EXPECT_EQ(animator.GetUpdateMode(), 0);
    EXPECT_TRUE(animator.GetHasTransformHierarchy());
}

TEST(AnimatorComponent, StoresItsFieldsInStreamOrderAndReadsThemBack) {
    ObjectHandle handle;
    Animator& animator = NewDetachedAnimator(handle);
    // The numbers 5 and 7 need not name real objects. They differ so that swapped avatar and
    // controller references would show in the bytes.
    animator.SetAvatar(PPtr<Avatar>(5));
    animator.SetController(PPtr<RuntimeAnimatorController>(7));
    animator.SetCullingMode(kCullBasedOnRenderers);
    animator.SetUpdateMode(kUpdateUnscaledTime);
    animator.SetApplyRootMotion(false);
    StoredRecordBytes expected;
    expected.Int32(0).Int32(0).Byte(1).Align();  // game object, enabled
    // A reference takes two ints, so 5, 0 is the avatar and 7, 0 the controller. Culling mode 1
    // and update mode 2 follow, then the root motion byte 0, padded out before the last two flags.
    // Those two are written without padding after them.
    expected.Int32(5).Int32(0).Int32(7).Int32(0).Int32(1).Int32(2).Byte(0).Align().Byte(1).Byte(1);
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(animator, written));
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));

    ObjectHandle readHandle;
    Animator& read = NewDetachedAnimator(readHandle);
    ASSERT_TRUE(ReadObjectRecord(read, written));
    EXPECT_EQ(read.GetCullingMode(), 1);
    EXPECT_EQ(read.GetUpdateMode(), 2);
    EXPECT_FALSE(read.GetApplyRootMotion());
    EXPECT_TRUE(read.HasController());
    // Writing the second animator again compares the whole record, which also covers fields with
    // no check of their own above, such as the avatar reference.
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectRecord(read, again));
    EXPECT_EQ(HexOf(again), HexOf(written));
}

TEST(AnimatorComponent, TheTypeTreeNamesTheFieldsWithTheirFlags) {
    ObjectHandle handle;
    Animator& animator = NewDetachedAnimator(handle);
    TypeTree tree;
    GenerateTypeTree(animator, tree, 0);
    EXPECT_EQ(tree.m_Type, "Animator");
    EXPECT_EQ(tree.m_Version, 3);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str());
    // The comparison is ordered, so the type tree must list the fields in the order in which the
    // record stores them.
    EXPECT_EQ(fields, (std::vector<std::string>{"m_GameObject PPtr<GameObject>", "m_Enabled UInt8",
                                                "m_Avatar PPtr<Avatar>", "m_Controller PPtr<RuntimeAnimatorController>",
                                                "m_CullingMode int", "m_UpdateMode int", "m_ApplyRootMotion bool",
                                                "m_HasTransformHierarchy bool",
                                                "m_AllowConstantClipSamplingOptimization bool"}));
    const TypeTree* applyRootMotion = FindTypeTreeChildByPath(tree, "m_ApplyRootMotion");
    ASSERT_NE(applyRootMotion, nullptr);
    // The masks pick out single bits, so other flags on these fields may change without failing
    // the test. The hierarchy flag carries 0x800000 and the clip sampling flag does not.
    EXPECT_NE(applyRootMotion->m_MetaFlag & 0x800000u, 0u);
    EXPECT_NE(applyRootMotion->m_MetaFlag & 0x4000u, 0u);
    EXPECT_NE(FindTypeTreeChildByPath(tree, "m_HasTransformHierarchy")->m_MetaFlag & 0x800000u, 0u);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_AllowConstantClipSamplingOptimization")->m_MetaFlag & 0x800000u, 0u);
    const TypeTree* pathID = FindTypeTreeChildByPath(tree, "m_Controller.m_PathID");
    ASSERT_NE(pathID, nullptr);
    // The path steps into the reference itself. An int here agrees with the two ints per reference
    // in the stored record.
    EXPECT_EQ(pathID->m_Type, "int");
}

TEST(AnimatorComponent, LoadingBindsAndJoinsTheListOfItsUpdateMode) {
    AnimatorScene scene;
    AnimatorTestController controller;
    Animator& animator = scene.AddAnimator(controller);
    EXPECT_TRUE(animator.IsBound());
    EXPECT_NE(animator.GetAvatarConstant(), nullptr);
    // An index of -1 means that the animator is not in that list, and a loaded animator is in just
    // one of the two.
    EXPECT_NE(animator.GetUpdateListIndex(), -1);
    EXPECT_EQ(animator.GetFixedUpdateListIndex(), -1);
    EXPECT_TRUE(animator.IsVisible());

    animator.SetUpdateMode(kUpdateAnimatePhysics);
    // The lists are checked after loading again, which takes the animator out of the old mode's
    // list and puts it into the new one's.
    animator.OnLoaded(0);
    EXPECT_EQ(animator.GetUpdateListIndex(), -1);
    EXPECT_NE(animator.GetFixedUpdateListIndex(), -1);
    // The index must be the animator's real position in the manager's list, not just some value
    // other than -1.
    EXPECT_EQ(GetAnimatorManager()->GetFixedUpdateList()[static_cast<size_t>(animator.GetFixedUpdateListIndex())],
              &animator);

    // Without a controller there is nothing to play, so loading leaves the animator unbound and in
    // neither list. Setting a trigger then reports the unbound state instead of failing hard.
    animator.SetController(PPtr<RuntimeAnimatorController>());
    animator.OnLoaded(0);
    EXPECT_EQ(animator.GetFixedUpdateListIndex(), -1);
    EXPECT_FALSE(animator.IsBound());
    EXPECT_EQ(animator.SetTrigger(Animator::StringToHash("Jump")), kParameterUnbound);
}

TEST(AnimatorComponent, AnAssetChangeUnbindsAndTheNextUpdateBindsAgain) {
    AnimatorScene scene;
    AnimatorTestController controller;
    ObjectHandle avatarHandle = NewObject(Avatar::kClassID);
    auto& avatar = static_cast<Avatar&>(*avatarHandle);
    DynamicArray<uint8_t> written;
    // The write is made for its side effect: a new avatar has no constant until it is written, and
    // the animator needs one to bind to. The bytes themselves are not used.
    ASSERT_TRUE(WriteObjectRecord(avatar, written));
    auto* animator = static_cast<Animator*>(NewObject(Animator::kClassID).release());
    animator->SetController(PPtr<RuntimeAnimatorController>(controller.Get().GetInstanceID()));
    animator->SetAvatar(PPtr<Avatar>(avatar.GetInstanceID()));
    scene.Hero().AttachComponent(*animator);
    // Attaching to the active Hero has already bound the animator, without a call to OnLoaded.
    ASSERT_TRUE(animator->IsBound());
    EXPECT_EQ(animator->GetAvatarConstant(), avatar.GetAsset());

    // The notice drops the binding at once. Nothing binds again until the frame below runs the
    // animator passes.
    controller.Get().NotifyUsers(kOnDidModifyAnimatorController);
    EXPECT_FALSE(animator->IsBound());
    scene.RunFrame();
    EXPECT_TRUE(animator->IsBound());

    avatar.OnLoaded(0);  // a loaded avatar tells its users
    EXPECT_FALSE(animator->IsBound());
    scene.RunFrame();
    EXPECT_TRUE(animator->IsBound());
    // A trigger that is accepted shows that the parameters work again after the second binding,
    // beyond the bound flag alone.
    EXPECT_EQ(animator->SetTrigger(Animator::StringToHash("Jump")), kParameterDone);
}

TEST(AnimatorComponent, AFailedBindingFreesWhatItBuiltAndSaysSoOnce) {
    AnimatorScene scene;
    ObjectHandle asset = NewObject(TestAnimatorController::kClassID);
    TestController constant(1);
    // A set that names no clip tables cannot be bound to.
    ControllerBindingSet broken;
    auto& controller = static_cast<TestAnimatorController&>(*asset);
    controller.constant = constant.Get();
    controller.clipSet = &broken;
    auto* animator = static_cast<Animator*>(NewObject(Animator::kClassID).release());
    animator->SetController(PPtr<RuntimeAnimatorController>(controller.GetInstanceID()));
    scene.Hero().AttachComponent(*animator);
    // Recording starts after the animator was attached, so the one message expected below comes
    // from OnLoaded alone.
    LoggedMessages log;
    animator->OnLoaded(0);
    EXPECT_FALSE(animator->IsBound());
    // All three pointers must be null after the failure, so no half-built binding is left for
    // later code to use.
    EXPECT_EQ(animator->GetAvatarMemory(), nullptr);
    EXPECT_EQ(animator->GetAvatarInput(), nullptr);
    EXPECT_EQ(animator->GetControllerBindings(), nullptr);
    EXPECT_EQ(log.texts.size(), 1u);
}

TEST(AnimatorComponent, MovingTheGameObjectMovesTheAvatarTransform) {
    AnimatorScene scene;
    AnimatorTestController controller;
    Animator& animator = scene.AddAnimator(controller);
    Transform& transform = *scene.Hero().GetTransformComponent();
    transform.SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    // The test passes the change on itself, so it checks what the animator does with the notice
    // and not how the notice is sent.
    animator.OnTransformChanged(1);
    const xform& avatarX = animator.GetAvatarMemory()->m_AvatarX;
    EXPECT_EQ(avatarX.t.x, 1.0f);
    EXPECT_EQ(avatarX.t.z, 3.0f);
    // A position has three components, and the fourth lane of the translation must stay 0.
    EXPECT_EQ(avatarX.t.w, 0.0f);
}

} // namespace
} // namespace Orvex
