// Runtime/Animation/Tests/EvaluationRecordTests.cpp
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/EvaluationRecords.h"
#include "Runtime/Animation/Runtime/StateMachine.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace Orvex {
namespace {

// The system heap, failing the allocation numbered `failAt` (1 = the first) and counting what is
// still held, so that a builder that runs out can be seen to leave nothing behind.
class CountingAllocator final : public kinvar::memory::Allocator {
public:
    void* Allocate(size_t size, size_t alignment) override {
        // Counted before the comparison, so the first call is number 1 and an m_FailAt of 0 never
        // matches. The failed call counts too.
        ++m_Allocations;
        if (m_Allocations == m_FailAt)
            return nullptr;
        // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 20
        // bytes at alignment 16 become 35 / 16 * 16 = 32.
        void* block = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
        m_Held.insert(block);
        return block;
    }
    // Null is accepted and ignored, as with free. Any other pointer must be one that this
    // allocator still holds; a second release or a block of another allocator fails the test.
    void Deallocate(void* pointer) override {
        if (pointer == nullptr)
            return;
        EXPECT_EQ(m_Held.erase(pointer), 1u) << "freed a block it does not hold";
        std::free(pointer);
    }

    int m_FailAt = 0;
    int m_Allocations = 0;
    std::set<void*> m_Held;
};

class EvaluationRecords : public ::testing::Test {
protected:
    // Skeletons and humans come from the arena and are never destroyed one by one; they go
    // together here, after the test has destroyed the records built from them.
    void TearDown() override { arena.ReleaseAll(); }

    // The human refers to the skeleton it is given, so both have to live equally long; the callers
    // take both from the same arena.
    Human& MakeHuman(Skeleton* skeleton) {
        Human& human = *ArenaNew<Human>(arena);
        human.m_Skeleton.Set(skeleton);
        return human;
    }

    // One layer of default weight 0.25 on a one-state machine of two motion sets; parameters a
    // float (default 0.75) and a trigger.
    TestController& MakeController() {
        ControllerConstant& constant = controller.Edit();
        // The machine and its state go into the controller's own arena, so they live as long as
        // the constant that points to them.
        kinvar::memory::ChainedAllocator& own = controller.GetArena();
        auto* machine = ArenaNew<StateMachineConstant>(own);
        machine->m_MotionSetCount = 2;
        ArenaSetElements(own, machine->m_StateConstantArray, {NewOneClipState(own, 0)});
        ArenaSetElements(own, constant.m_StateMachineArray, {machine});
        constant.m_LayerArray[0]->m_StateMachineIndex = 0;
        constant.m_LayerArray[0]->m_DefaultWeight = 0.25f;
        ValueConstant* parameters = constant.m_Values->m_ValueArray.data.Get();
        parameters[1].m_Type = kTriggerValueKind;
        // The index counts within the parameter's own kind: the trigger is the second parameter
        // but the first boolean-like value, hence 0.
        parameters[1].m_Index = 0;
        constant.m_DefaultValues->m_FloatValues[0] = 0.75f;
        // Sets how many leaf buffers a controller workspace gets; the tests below look at index 2,
        // the last one.
        clipSet.m_LeafCapacity = 3;
        return controller;
    }

    kinvar::memory::ChainedAllocator arena{4096};
    CountingAllocator heap;
    TestController controller{1, {7, 8}};
    ControllerClipSet clipSet;
};

// With no skeleton, human or root motion bone, every record is still created, but its optional
// parts stay null. The plain fields must hold their starting values, not whatever the heap
// contained.
TEST_F(EvaluationRecords, AnAnimatorWithoutAvatarGetsNoPoseMotionOrHumanRecords) {
    AvatarConstant* constant =
        CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), heap);
    ASSERT_NE(constant, nullptr);
    EXPECT_TRUE(constant->m_AvatarSkeleton.IsNull() && constant->m_Human.IsNull());
    EXPECT_FALSE(AvatarIsHuman(*constant) || AvatarHasRootMotionBone(*constant));
    // Adding the two sizes checks both at once, as neither can be negative.
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray.size + constant->m_RootMotionSkeletonIndexArray.size, 0u);

    AvatarMemory* memory = CreateAvatarMemory(*constant, heap);
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(memory->m_ControllerMemory.IsNull());
    EXPECT_EQ(memory->m_PivotWeight, 0.5f);
    EXPECT_TRUE(memory->m_FirstEval);
    EXPECT_FALSE(memory->m_SkeletonPoseOutputReady);
    // Three components that are 1 in an identity transform, one of them a scale; zeroed memory
    // would give 0.
    EXPECT_EQ(memory->m_AvatarX.q.w + memory->m_LeftFootX.s.y + memory->m_RightFootX.q.w, 3.0f);

    AvatarEvalInput* input = CreateAvatarEvalInput(*constant, heap);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_GotoStateInfos, nullptr);
    // An index of -1 means that no target is chosen.
    EXPECT_EQ(input->m_TargetIndex, -1);
    EXPECT_EQ(input->m_TargetTime, 1.0f);
    EXPECT_EQ(input->m_PivotFactor, 1.0f);
    EXPECT_FALSE(input->m_StabilizeFeet || input->m_CopyPoseBeforeRetarget);

    AvatarEvalWorkspace* workspace = CreateAvatarEvalWorkspace(*constant, heap);
    ASSERT_NE(workspace, nullptr);
    EXPECT_TRUE(workspace->m_BodyPoseA == nullptr && workspace->m_RootPoseA == nullptr &&
                workspace->m_ReferencePose == nullptr);
    EXPECT_EQ(workspace->m_AvatarPreviewX.q.w, 1.0f);
    EXPECT_EQ(workspace->m_LeftFootSpeedT + workspace->m_RightFootSpeedQ, 0.0f);
    EXPECT_FALSE(workspace->m_FeetIK);

    // Without a skeleton or a human the hierarchy flag makes no difference, so both values must
    // give an output with no poses.
    for (const bool hierarchy : {true, false}) {
        AvatarEvalOutput* output = CreateAvatarEvalOutput(*constant, hierarchy, heap);
        ASSERT_NE(output, nullptr);
        EXPECT_TRUE(output->m_SkeletonPose == nullptr && output->m_Motion == nullptr &&
                    output->m_HumanPose1 == nullptr && output->m_HumanPose2 == nullptr);
        DestroyAvatarEvalOutput(output, heap);
    }
    // The records go before the constant they were made from, in reverse order of creation.
    DestroyAvatarEvalWorkspace(workspace, heap);
    DestroyAvatarEvalInput(input, heap);
    DestroyAvatarMemory(memory, heap);
    DestroyAvatarConstant(constant, heap);
    EXPECT_TRUE(heap.m_Held.empty());
}

TEST_F(EvaluationRecords, AHumanAvatarMapsItsSkeletonBothWaysAndGetsItsPoses) {
    // The avatar's IDs are in another order than the human's, and 5 has no counterpart, so neither
    // a map by position nor one without a "missing" entry would pass.
    Skeleton& avatar = ArenaChainSkeleton(arena, {5, 30, 10, 20});
    Human& human = MakeHuman(&ArenaChainSkeleton(arena, {10, 20, 30}));
    AvatarConstant* constant =
        CreateAvatarConstant(&avatar, nullptr, nullptr, &human, nullptr, -1, xform(), heap);
    ASSERT_NE(constant, nullptr);
    ASSERT_EQ(constant->m_HumanSkeletonIndexArray.size, 3u);
    ASSERT_EQ(constant->m_HumanSkeletonReverseIndexArray.size, 4u);
    // For each human bone its index in the avatar: 10 is at 2, 20 at 3 and 30 at 1.
    const int32_t forward[] = {2, 3, 1};
    // For each avatar bone its index in the human: 5 is missing and gives -1, 30 is at 2, 10 at 0
    // and 20 at 1.
    const int32_t reverse[] = {-1, 2, 0, 1};
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(constant->m_HumanSkeletonIndexArray[i], forward[i]) << i;
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(constant->m_HumanSkeletonReverseIndexArray[i], reverse[i]) << i;
    EXPECT_TRUE(AvatarIsHuman(*constant));

    // A human's pose of the avatar skeleton is made even when the animator has transforms.
    AvatarEvalOutput* output = CreateAvatarEvalOutput(*constant, true, heap);
    ASSERT_NE(output, nullptr);
    ASSERT_NE(output->m_SkeletonPose, nullptr);
    // The output pose covers the avatar skeleton's 4 bones, whereas the body poses of the
    // workspace below cover the human's 3.
    EXPECT_EQ(output->m_SkeletonPose->m_X.size, 4u);
    ASSERT_NE(output->m_Motion, nullptr);
    EXPECT_EQ(output->m_Motion->m_DX.q.w, 1.0f);
    ASSERT_TRUE(output->m_HumanPose1 != nullptr && output->m_HumanPose2 != nullptr);
    // A late goal of the second pose is looked at, so that setting up only the first pose or the
    // first goal is noticed.
    EXPECT_EQ(output->m_HumanPose2->m_GoalArray[3].m_X.q.w, 1.0f);

    AvatarEvalWorkspace* workspace = CreateAvatarEvalWorkspace(*constant, heap);
    ASSERT_NE(workspace, nullptr);
    for (SkeletonPose* pose : {workspace->m_BodyPoseA, workspace->m_BodyPoseB, workspace->m_BodyPoseC}) {
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->m_X.size, 3u);
    }
    EXPECT_NE(workspace->m_ReferencePose, nullptr);
    EXPECT_EQ(workspace->m_RootPoseA, nullptr);
    DestroyAvatarEvalWorkspace(workspace, heap);
    DestroyAvatarEvalOutput(output, heap);
    DestroyAvatarConstant(constant, heap);

    // Without an avatar skeleton a human has neither maps nor body poses.
    constant = CreateAvatarConstant(nullptr, nullptr, nullptr, &human, nullptr, -1, xform(), heap);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->m_HumanSkeletonIndexArray.size, 0u);
    workspace = CreateAvatarEvalWorkspace(*constant, heap);
    ASSERT_NE(workspace, nullptr);
    EXPECT_TRUE(workspace->m_BodyPoseA == nullptr && workspace->m_ReferencePose == nullptr);
    DestroyAvatarEvalWorkspace(workspace, heap);
    DestroyAvatarConstant(constant, heap);
    EXPECT_TRUE(heap.m_Held.empty());
}

// Bone ID 3 of the root skeleton is found at avatar index 2, while 9 is not in the avatar and maps
// to -1. Root poses take the size of the root skeleton, 2, and body poses stay null because there
// is no human.
TEST_F(EvaluationRecords, AGenericRootMotionBoneMapsItsSkeletonAndGetsRootPoses) {
    Skeleton& avatar = ArenaChainSkeleton(arena, {1, 2, 3});
    Skeleton& root = ArenaChainSkeleton(arena, {3, 9});
    xform bone;
    bone.t.y = 2.0f;
    AvatarConstant* constant = CreateAvatarConstant(&avatar, nullptr, nullptr, nullptr, &root, 2, bone, heap);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->m_RootMotionBoneIndex, 2);
    EXPECT_EQ(constant->m_RootMotionBoneX.t.y, 2.0f);
    ASSERT_EQ(constant->m_RootMotionSkeletonIndexArray.size, 2u);
    EXPECT_EQ(constant->m_RootMotionSkeletonIndexArray[0], 2);
    EXPECT_EQ(constant->m_RootMotionSkeletonIndexArray[1], -1);

    AvatarEvalWorkspace* workspace = CreateAvatarEvalWorkspace(*constant, heap);
    ASSERT_NE(workspace, nullptr);
    ASSERT_TRUE(workspace->m_RootPoseA != nullptr && workspace->m_RootPoseB != nullptr);
    EXPECT_EQ(workspace->m_RootPoseB->m_X.size, 2u);
    EXPECT_EQ(workspace->m_BodyPoseA, nullptr);

    // Transforms of its own leave a generic animator without a skeleton pose; the motion stays.
    for (const bool hierarchy : {true, false}) {
        AvatarEvalOutput* output = CreateAvatarEvalOutput(*constant, hierarchy, heap);
        ASSERT_NE(output, nullptr);
        // The skeleton pose exists exactly when the animator has no transforms of its own.
        EXPECT_EQ(output->m_SkeletonPose != nullptr, !hierarchy);
        EXPECT_NE(output->m_Motion, nullptr);
        EXPECT_EQ(output->m_HumanPose1, nullptr);
        DestroyAvatarEvalOutput(output, heap);
    }
    DestroyAvatarEvalWorkspace(workspace, heap);
    DestroyAvatarConstant(constant, heap);
    EXPECT_TRUE(heap.m_Held.empty());
}

// Each builder first runs with enough memory to count its allocations, then once for each of them
// with that one failing. A builder with 5 allocations therefore runs 6 times in all. Any block
// still held after a failed run is a leak.
TEST_F(EvaluationRecords, ABuilderThatRunsOutOfMemoryAnswersNullAndHoldsNothing) {
    MakeController();
    Skeleton& avatar = ArenaChainSkeleton(arena, {5, 30, 10, 20});
    Human& human = MakeHuman(&ArenaChainSkeleton(arena, {10, 20, 30}));
    Skeleton& root = ArenaChainSkeleton(arena, {30});
    const xform identity;
    // The constants that the later builders read come from a separate heap, so the failures hit
    // only the record being built.
    CountingAllocator constantHeap;
    AvatarConstant& humanConstant =
        *CreateAvatarConstant(&avatar, nullptr, nullptr, &human, nullptr, -1, identity, constantHeap);
    AvatarConstant& rootConstant =
        *CreateAvatarConstant(&avatar, nullptr, nullptr, nullptr, &root, 0, identity, constantHeap);

    using Builder = std::function<bool(kinvar::memory::Allocator&)>;
    // Each builder creates a record, destroys it through the same allocator and tells whether it
    // was made. The destroy call also runs after a failure, so each destroy function has to accept
    // null.
    const std::pair<const char*, Builder> builders[] = {
        {"human constant",
         [&](kinvar::memory::Allocator& a) {
             AvatarConstant* c =
                 CreateAvatarConstant(&avatar, nullptr, nullptr, &human, nullptr, -1, identity, a);
             DestroyAvatarConstant(c, a);
             return c != nullptr;
         }},
        {"root constant",
         [&](kinvar::memory::Allocator& a) {
             AvatarConstant* c =
                 CreateAvatarConstant(&avatar, nullptr, nullptr, nullptr, &root, 0, identity, a);
             // The pointer is only compared with null after this, never followed.
             DestroyAvatarConstant(c, a);
             return c != nullptr;
         }},
        {"human workspace",
         [&](kinvar::memory::Allocator& a) {
             AvatarEvalWorkspace* w = CreateAvatarEvalWorkspace(humanConstant, a);
             DestroyAvatarEvalWorkspace(w, a);
             return w != nullptr;
         }},
        {"root workspace",
         [&](kinvar::memory::Allocator& a) {
             AvatarEvalWorkspace* w = CreateAvatarEvalWorkspace(rootConstant, a);
             DestroyAvatarEvalWorkspace(w, a);
             return w != nullptr;
         }},
        {"human controller memory",
         [&](kinvar::memory::Allocator& a) {
             ControllerMemory* m = CreateControllerMemory(*controller.Get(), humanConstant, clipSet,
                                                          *controller.Get()->m_Values, a);
             DestroyControllerMemory(m, a);
             return m != nullptr;
         }},
        {"human controller workspace",
         [&](kinvar::memory::Allocator& a) {
             ControllerEvalWorkspace* w = CreateControllerEvalWorkspace(
                 *controller.Get(), humanConstant, clipSet, *controller.Get()->m_Values, a);
             DestroyControllerEvalWorkspace(w, a);
             return w != nullptr;
         }},
        {"root controller workspace",
         [&](kinvar::memory::Allocator& a) {
             ControllerEvalWorkspace* w = CreateControllerEvalWorkspace(
                 *controller.Get(), rootConstant, clipSet, *controller.Get()->m_Values, a);
             DestroyControllerEvalWorkspace(w, a);
             return w != nullptr;
         }},
        {"human output",
         [&](kinvar::memory::Allocator& a) {
             AvatarEvalOutput* o = CreateAvatarEvalOutput(humanConstant, true, a);
             DestroyAvatarEvalOutput(o, a);
             return o != nullptr;
         }},
    };
    for (const auto& [name, build] : builders) {
        CountingAllocator counting;
        ASSERT_TRUE(build(counting)) << name;
        // A builder with a single allocation would have nothing to give back on failure, and the
        // loop below would prove little.
        ASSERT_GT(counting.m_Allocations, 1) << name;
        for (int failAt = 1; failAt <= counting.m_Allocations; ++failAt) {
            // A fresh allocator for each round starts the numbering at 1 again and keeps the
            // blocks of one round out of the next.
            CountingAllocator failing;
            failing.m_FailAt = failAt;
            EXPECT_FALSE(build(failing)) << name << " failing allocation " << failAt;
            EXPECT_TRUE(failing.m_Held.empty()) << name << " failing allocation " << failAt;
        }
    }
    // Destroyed only after the loop, because the builders hold references to both constants.
    DestroyAvatarConstant(&rootConstant, constantHeap);
    DestroyAvatarConstant(&humanConstant, constantHeap);
}

TEST_F(EvaluationRecords, AControllerStartsAtItsDefaultsWithBuffersForEveryLeafAndLayer) {
    // The controller lives in the fixture, so the reference stays valid for the whole test.
    const ControllerConstant& constant = *MakeController().Get();
    Skeleton& avatarSkeleton = ArenaChainSkeleton(arena, {1, 2});
    Human& human = MakeHuman(&ArenaChainSkeleton(arena, {2}));
    AvatarConstant* generic =
        CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), heap);
    AvatarConstant* humanoid =
        CreateAvatarConstant(&avatarSkeleton, nullptr, nullptr, &human, nullptr, -1, xform(), heap);
    ASSERT_TRUE(generic != nullptr && humanoid != nullptr);
    const ValueArrayConstant& values = *constant.m_Values;

    // The same controller is built for an avatar without anything and for a human one. Only the
    // motion and human pose buffers may differ between them, so those checks compare against
    // isHuman.
    for (const AvatarConstant* avatar : {generic, humanoid}) {
        const bool isHuman = avatar == humanoid;
        ControllerMemory* memory = CreateControllerMemory(constant, *avatar, clipSet, values, heap);
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(memory->m_LayerCount, 1u);
        ASSERT_EQ(memory->m_StateMachineCount, 1u);
        EXPECT_FALSE(memory->m_StateMachineMemory.Get()[0].IsNull());
        EXPECT_EQ(memory->m_LayerWeights.Get()[0], 0.25f);
        // The memory starts from the controller's default values, not from zero.
        EXPECT_EQ(memory->m_Values->m_FloatValues[0], 0.75f);
        // The trigger takes a slot among the boolean values; the controller has no parameter of
        // boolean kind.
        EXPECT_EQ(memory->m_Values->m_BoolValues.size, 1u);
        const BlendingState& blending = memory->m_InteruptedTransitionsBlendingStateArray.Get()[0];
        // Value blending is needed for any avatar, unlike the motion and pose blending checked
        // next.
        EXPECT_FALSE(blending.m_DynamicValuesBlending.IsNull() ||
                     blending.m_DynamicValuesBlendingMask.IsNull());
        EXPECT_EQ(!blending.m_MotionBlending.IsNull(), isHuman);
        EXPECT_EQ(!blending.m_HumanPoseBlending.IsNull(), isHuman);
        EXPECT_EQ(blending.m_BlendFactor, 0.0f);

        ControllerEvalWorkspace* workspace =
            CreateControllerEvalWorkspace(constant, *avatar, clipSet, values, heap);
        ASSERT_NE(workspace, nullptr);
        ASSERT_EQ(workspace->m_StateMachineCount, 1u);
        EXPECT_TRUE(workspace->m_StateMachineOutput[0] != nullptr &&
                    workspace->m_StateMachineWorkspace[0] != nullptr);
        ASSERT_NE(workspace->m_MotionSetTimingWeightArray, nullptr);
        // Index 1 is the last of the machine's two motion sets, so the array must span both and
        // start at zero.
        EXPECT_EQ(workspace->m_MotionSetTimingWeightArray[1], 0.0f);
        const LeafBlendBuffers& leaves = *workspace->m_BlendingLeafBuffers;
        // One buffer set per leaf, as many as the clip set's capacity of 3.
        ASSERT_EQ(leaves.m_Count, 3u);
        EXPECT_NE(leaves.m_Values[2], nullptr);
        // For the generic avatar the outer array may itself be null, so it is tested before its
        // element is read.
        EXPECT_EQ(leaves.m_Motions != nullptr && leaves.m_Motions[2] != nullptr, isHuman);
        EXPECT_EQ(leaves.m_HumanPoses != nullptr && leaves.m_HumanPoses[2] != nullptr, isHuman);
        EXPECT_EQ(leaves.m_Weights[2], 0.0f);
        EXPECT_FALSE(workspace->m_ValueArray.IsNull());
        EXPECT_EQ(!workspace->m_MotionOutput.IsNull(), isHuman);
        EXPECT_EQ(!workspace->m_HumanPose.IsNull(), isHuman);
        ASSERT_NE(workspace->m_EvaluatedClips, nullptr);
        // Clip and layer start at -1, since 0 would name a real clip and a real layer.
        EXPECT_EQ(workspace->m_EvaluatedClips[2].m_ClipIndex, -1);
        EXPECT_EQ(workspace->m_EvaluatedClips[2].m_LayerIndex, -1);
        EXPECT_TRUE(workspace->m_StartValues && workspace->m_StopValues && workspace->m_LeafMask &&
                    workspace->m_LayerMask && workspace->m_PendingMask);
        ASSERT_NE(workspace->m_ResetFlags, nullptr);
        // One flag per boolean or trigger; the single trigger starts without a reset pending.
        EXPECT_EQ(workspace->m_ResetFlags[0], 0);
        EXPECT_FALSE(workspace->m_IKRequested || workspace->m_WriteBackRequested);
        DestroyControllerEvalWorkspace(workspace, heap);
        DestroyControllerMemory(memory, heap);
    }
    DestroyAvatarConstant(humanoid, heap);
    DestroyAvatarConstant(generic, heap);
    EXPECT_TRUE(heap.m_Held.empty());
}

TEST_F(EvaluationRecords, AControllerWithoutBoolsOrTriggersHasNoResetFlags) {
    ControllerConstant& constant = MakeController().Edit();
    constant.m_Values->m_ValueArray.data.Get()[1].m_Type = kFloatValueKind;
    // As a second float the parameter needs index 1, because index 0 belongs to the first one.
    constant.m_Values->m_ValueArray.data.Get()[1].m_Index = 1;
    AvatarConstant* avatar =
        CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), heap);
    ControllerEvalWorkspace* workspace =
        CreateControllerEvalWorkspace(constant, *avatar, clipSet, *constant.m_Values, heap);
    ASSERT_NE(workspace, nullptr);
    // With nothing to reset the array is left out altogether, so code that uses the flags has to
    // expect null.
    EXPECT_EQ(workspace->m_ResetFlags, nullptr);
    DestroyControllerEvalWorkspace(workspace, heap);
    DestroyAvatarConstant(avatar, heap);
}

TEST(ControllerConstantRenames, OldLayerNamesReadAsTheCurrentOnes) {
    // The renames have to be registered before they can be asked for. The old name comes first in
    // the query, the current one second.
    RegisterControllerConstantRenames();
    EXPECT_TRUE(IsRenamedField("ControllerConstant", "m_HumanLayerArray", "m_LayerArray"));
    EXPECT_TRUE(IsRenamedField("ControllerConstant", "m_HumanLayerCount", "m_LayerCount"));
}

TEST_F(EvaluationRecords, MotionOutputInitMakesEveryTransformIdentityAgain) {
    MotionOutput motion;
    motion.m_DX.t.x = 1.0f;
    // A half turn about x, with w at 0: a reset that cleared only x, or only restored w, would
    // fail below.
    motion.m_TargetX.q = {1.0f, 0.0f, 0.0f, 0.0f};
    motion.m_PrevLeftFootX.s.z = 3.0f;
    motion.m_GravityWeight = 0.5f;
    MotionOutput& same = MotionOutputInit(motion);
    // The function answers the very object it was given, so the call can be chained.
    EXPECT_EQ(&same, &motion);
    EXPECT_EQ(motion.m_DX.t.x, 0.0f);
    EXPECT_EQ(motion.m_TargetX.q.x, 0.0f);
    EXPECT_EQ(motion.m_TargetX.q.w, 1.0f);
    // Identity means a scale of 1, so filling the record with zeros would not be enough, while the
    // weight does return to 0.
    EXPECT_EQ(motion.m_PrevLeftFootX.s.z, 1.0f);
    EXPECT_EQ(motion.m_GravityWeight, 0.0f);
}

} // namespace
} // namespace Orvex
