// Runtime/Animation/Runtime/EvaluationRecords.cpp
#include "Runtime/Animation/Runtime/EvaluationRecords.h"

#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/RecordAllocation.h"
#include "Runtime/Animation/Runtime/StateMachine.h"

#include <algorithm>

namespace Orvex {

namespace {

// Stores what a builder made; false when it had no memory.
template <class T>
bool SetMade(T*& slot, T* made) {
    // The slot is written even when `made` is null, so the owner's destroyer finds null there and
    // not a stale pointer.
    slot = made;
    return made != nullptr;
}

// The same for slots held as offset pointers, so the builders can chain both kinds with `&&`.
template <class T>
bool SetMade(OffsetPtr<T>& slot, T* made) {
    slot.Set(made);
    return made != nullptr;
}

// The destroyer frees what a builder made before memory ran out.
template <class T, class Destroy>
T* BuiltOrDestroyed(T* record, bool built, Destroy destroy, kinvar::memory::Allocator& allocator) {
    // Each builder ends here with the result of its `&&` chain. On failure the whole record goes
    // to its own destroyer, which therefore has to cope with a record whose later slots were never
    // filled.
    if (built)
        return record;
    destroy(record, allocator);
    return nullptr;
}

// Stores a new record at its defaults in `slot`; false when no memory.
template <class T>
bool MakeRecord(T*& slot, kinvar::memory::Allocator& allocator) {
    return SetMade(slot, NewRecord<T>(allocator));
}

// Overload for offset-pointer slots; MakeMotionAndPose relies on the pair, as its callers pass
// either slot kind.
template <class T>
bool MakeRecord(OffsetPtr<T>& slot, kinvar::memory::Allocator& allocator) {
    return SetMade(slot, NewRecord<T>(allocator));
}

// An offset array of `count` elements at their defaults; true for none.
template <class T>
bool MakeArray(OffsetPtr<T>& slot, uint32_t count, kinvar::memory::Allocator& allocator) {
    // NewArray fills a plain pointer, so the result goes through a local and is stored in the slot
    // whatever the outcome.
    T* array = nullptr;
    const bool made = NewArray(array, count, allocator);
    slot.Set(array);
    return made;
}

// Motion for a human or a root-motion bone, pose for a human only.
template <class MotionSlot, class PoseSlot>
bool MakeMotionAndPose(MotionSlot& motion, PoseSlot& pose, const AvatarConstant& avatar,
                       kinvar::memory::Allocator& allocator) {
    // Needing neither record counts as success. The slots then stay as they were, and a false
    // result is left to mean that memory ran out.
    const bool human = AvatarIsHuman(avatar);
    if (!human && !AvatarHasRootMotionBone(avatar))
        return true;
    // A human gets both records; an avatar with just a root-motion bone gets the motion, and
    // `!human` ends the test before a pose is made.
    return MakeRecord(motion, allocator) && (!human || MakeRecord(pose, allocator));
}

// One timing-weight array is shared by all machines, which are evaluated one at a time, so it is
// sized for the largest. Machines with 1, 3 and 2 motion sets give 3; a controller without
// machines gives 0.
uint32_t LargestMotionSetCount(const ControllerConstant& controller) {
    uint32_t largest = 0;
    for (uint32_t i = 0; i < controller.m_StateMachineArray.size; ++i)
        largest = std::max(largest, controller.m_StateMachineArray[i]->m_MotionSetCount);
    return largest;
}

// Counts the parameters that are stored as bools, triggers included. Parameters of kinds float,
// bool, trigger, bool give 3. The result has to match the size of the parameters' `m_BoolValues`,
// because EvaluateStateMachines clears and reads that many flags. Without a parameter description
// there are none.
uint32_t ResetFlagCount(const ControllerConstant& controller) {
    if (controller.m_Values.IsNull())
        return 0;
    const OffsetArray<ValueConstant>& values = controller.m_Values->m_ValueArray;
    return static_cast<uint32_t>(std::count_if(values.begin(), values.end(), [](const ValueConstant& value) {
        return value.m_Type == kBoolValueKind || value.m_Type == kTriggerValueKind;
    }));
}

bool HasNodes(const OffsetPtr<Skeleton>& skeleton) {
    return !skeleton.IsNull() && skeleton->m_NodeCount > 0;
}

} // namespace

// Puts every field back to its default and returns the same object, so the call can be used inside
// an expression.
MotionOutput& MotionOutputInit(MotionOutput& motion) {
    motion = MotionOutput();
    return motion;
}

// Makes the record alone. The controller memory it can point to is built separately by
// CreateControllerMemory, and EvaluateStateMachines does nothing until that is attached.
AvatarMemory* CreateAvatarMemory(const AvatarConstant&, kinvar::memory::Allocator& allocator) {
    AvatarMemory* memory = NewRecord<AvatarMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_PivotWeight = 0.5f;
    memory->m_FirstEval = true;
    return memory;
}

// Frees just the record itself. A controller memory still attached is not followed, so it has to
// be released through DestroyControllerMemory.
void DestroyAvatarMemory(AvatarMemory* memory, kinvar::memory::Allocator& allocator) {
    allocator.Deallocate(memory);
}

AvatarEvalInput* CreateAvatarEvalInput(const AvatarConstant&, kinvar::memory::Allocator& allocator) {
    return NewRecord<AvatarEvalInput>(allocator);
}

void DestroyAvatarEvalInput(AvatarEvalInput* input, kinvar::memory::Allocator& allocator) {
    if (input == nullptr)
        return;
    // CreateAvatarEvalInput does not allocate this array, yet the input owns it: whatever is
    // stored here must come from the same allocator.
    allocator.Deallocate(input->m_GotoStateInfos);
    allocator.Deallocate(input);
}

AvatarEvalWorkspace* CreateAvatarEvalWorkspace(const AvatarConstant& constant,
                                               kinvar::memory::Allocator& allocator) {
    AvatarEvalWorkspace* workspace = NewRecord<AvatarEvalWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    bool built = true;
    // Human and root-motion poses exclude each other: a human avatar gets no root poses, even when
    // it has a root-motion bone. An avatar that is neither keeps all pose slots empty, and its
    // workspace is still a valid result.
    if (AvatarIsHuman(constant)) {
        if (!constant.m_AvatarSkeleton.IsNull()) {
            // The avatar skeleton decides whether the poses are needed, but they are sized by the
            // human's own skeleton.
            const Skeleton& skeleton = *constant.m_Human->m_Skeleton;
            built = SetMade(workspace->m_BodyPoseA, CreateSkeletonPose(skeleton, allocator)) &&
                    SetMade(workspace->m_BodyPoseB, CreateSkeletonPose(skeleton, allocator)) &&
                    SetMade(workspace->m_BodyPoseC, CreateSkeletonPose(skeleton, allocator)) &&
                    MakeRecord(workspace->m_ReferencePose, allocator);
        }
    } else if (AvatarHasRootMotionBone(constant) && !constant.m_RootMotionSkeleton.IsNull()) {
        const Skeleton& skeleton = *constant.m_RootMotionSkeleton;
        built = SetMade(workspace->m_RootPoseA, CreateSkeletonPose(skeleton, allocator)) &&
                SetMade(workspace->m_RootPoseB, CreateSkeletonPose(skeleton, allocator));
    }
    return BuiltOrDestroyed(workspace, built, DestroyAvatarEvalWorkspace, allocator);
}

void DestroyAvatarEvalWorkspace(AvatarEvalWorkspace* workspace, kinvar::memory::Allocator& allocator) {
    if (workspace == nullptr)
        return;
    // At most one of the two groups was filled by the builder, and a failed build may have filled
    // just part of it, so DestroySkeletonPose is also called for slots that hold nothing.
    for (SkeletonPose* pose : {workspace->m_BodyPoseC, workspace->m_BodyPoseB, workspace->m_BodyPoseA,
                               workspace->m_RootPoseB, workspace->m_RootPoseA})
        DestroySkeletonPose(pose, allocator);
    allocator.Deallocate(workspace->m_ReferencePose);
    allocator.Deallocate(workspace);
}

AvatarEvalOutput* CreateAvatarEvalOutput(const AvatarConstant& constant, bool hasTransformHierarchy,
                                         kinvar::memory::Allocator& allocator) {
    AvatarEvalOutput* output = NewRecord<AvatarEvalOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    const bool human = !constant.m_Human.IsNull();
    bool built = true;
    // With a transform hierarchy, a non-human avatar gets no skeleton pose here; a human gets one
    // either way. In both cases the avatar skeleton must exist and have nodes.
    if ((!hasTransformHierarchy || human) && HasNodes(constant.m_AvatarSkeleton))
        built = SetMade(output->m_SkeletonPose, CreateSkeletonPose(*constant.m_AvatarSkeleton, allocator));
    // `built` is tested first in this step and the next, so an earlier failure is not overwritten
    // by a later success.
    if (built && (human || AvatarHasRootMotionBone(constant)))
        built = MakeRecord(output->m_Motion, allocator);
    if (built && human)
        built = MakeRecord(output->m_HumanPose1, allocator) && MakeRecord(output->m_HumanPose2, allocator);
    return BuiltOrDestroyed(output, built, DestroyAvatarEvalOutput, allocator);
}

void DestroyAvatarEvalOutput(AvatarEvalOutput* output, kinvar::memory::Allocator& allocator) {
    if (output == nullptr)
        return;
    // The builder above leaves `m_Values` unset, but the output owns what is stored there later
    // and frees it here.
    ValueArrayDestroy(output->m_Values, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    allocator.Deallocate(output->m_Motion);
    allocator.Deallocate(output->m_HumanPose2);
    allocator.Deallocate(output->m_HumanPose1);
    allocator.Deallocate(output);
}

ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const ControllerClipSet&, const ValueArrayConstant& values,
                                         kinvar::memory::Allocator& allocator) {
    ControllerMemory* memory = NewRecord<ControllerMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    // Both counts are set before anything is allocated, because DestroyControllerMemory walks the
    // arrays by them when a build stops halfway.
    memory->m_LayerCount = controller.m_LayerArray.size;
    memory->m_StateMachineCount = controller.m_StateMachineArray.size;
    bool built =
        MakeArray(memory->m_StateMachineMemory, memory->m_StateMachineCount, allocator) &&
        MakeArray(memory->m_InteruptedTransitionsBlendingStateArray, memory->m_LayerCount, allocator) &&
        MakeArray(memory->m_LayerWeights, memory->m_LayerCount, allocator);
    // Testing `built` in the loop condition stops at the first failure; the remaining elements
    // keep the defaults MakeArray gave them.
    for (uint32_t i = 0; built && i < memory->m_StateMachineCount; ++i) {
        built = SetMade(memory->m_StateMachineMemory.Get()[i],
                        CreateStateMachineMemory(*controller.m_StateMachineArray[i], allocator));
    }
    // Two descriptions are in play: `controller.m_Values` lays out the controller's parameters
    // here, while the `values` argument lays out the per-layer blending arrays below.
    if (built && !controller.m_Values.IsNull()) {
        built = SetMade(memory->m_Values, ValueArrayCreate(*controller.m_Values, allocator));
        // The parameters start at the controller's stored defaults. Without them, they stay as
        // ValueArrayCreate made them.
        if (built && !controller.m_DefaultValues.IsNull())
            ValueArrayCopy(*controller.m_DefaultValues, *memory->m_Values);
    }
    for (uint32_t i = 0; built && i < memory->m_LayerCount; ++i) {
        // Starting weight of the layer; WeighMotionSets later reads this array to weigh synced
        // layers.
        memory->m_LayerWeights.Get()[i] = controller.m_LayerArray[i]->m_DefaultWeight;
        BlendingState& blending = memory->m_InteruptedTransitionsBlendingStateArray.Get()[i];
        // Each layer gets its own values, mask and, where the avatar needs them, motion and pose,
        // so blending one layer's interrupted transition does not touch another's.
        built = SetMade(blending.m_DynamicValuesBlending, ValueArrayCreate(values, allocator)) &&
                SetMade(blending.m_DynamicValuesBlendingMask, ValueArrayMaskCreate(values, allocator)) &&
                MakeMotionAndPose(blending.m_MotionBlending, blending.m_HumanPoseBlending, avatar, allocator);
    }
    return BuiltOrDestroyed(memory, built, DestroyControllerMemory, allocator);
}

void DestroyControllerMemory(ControllerMemory* memory, kinvar::memory::Allocator& allocator) {
    if (memory == nullptr)
        return;
    // The array itself may be missing after a failed build while `m_LayerCount` is already set, so
    // it is tested before the count is used.
    if (BlendingState* blending = memory->m_InteruptedTransitionsBlendingStateArray.Get()) {
        for (uint32_t i = 0; i < memory->m_LayerCount; ++i) {
            ValueArrayDestroy(blending[i].m_DynamicValuesBlending.Get(), allocator);
            ValueArrayMaskDestroy(blending[i].m_DynamicValuesBlendingMask.Get(), allocator);
            allocator.Deallocate(blending[i].m_MotionBlending.Get());
            allocator.Deallocate(blending[i].m_HumanPoseBlending.Get());
        }
    }
    // Each machine memory is freed before the array that holds the pointers to them, which goes
    // further down.
    if (OffsetPtr<StateMachineMemory>* machines = memory->m_StateMachineMemory.Get())
        for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
            DestroyStateMachineMemory(machines[i].Get(), allocator);
    ValueArrayDestroy(memory->m_Values.Get(), allocator);
    allocator.Deallocate(memory->m_InteruptedTransitionsBlendingStateArray.Get());
    allocator.Deallocate(memory->m_LayerWeights.Get());
    allocator.Deallocate(memory->m_StateMachineMemory.Get());
    allocator.Deallocate(memory);
}

// Allocates the pointer arrays but not the records they point to; MakeLeafBuffers fills those in.
// `count` is the number of leaves that can be held at once.
LeafBlendBuffers* CreateLeafBlendBuffers(uint32_t count, bool hasRootMotionBone, bool isHuman,
                                         kinvar::memory::Allocator& allocator) {
    LeafBlendBuffers* buffers = NewRecord<LeafBlendBuffers>(allocator);
    if (buffers == nullptr)
        return nullptr;
    buffers->m_Count = count;
    // An array the avatar does not need is left null, and MakeLeafBuffers takes that as the sign
    // to skip its records. A human gets values, motions, poses and weights; a root-motion avatar
    // goes without poses; any other has just values and weights.
    const bool built = NewArray(buffers->m_Values, count, allocator) &&
                       ((!hasRootMotionBone && !isHuman) || NewArray(buffers->m_Motions, count, allocator)) &&
                       (!isHuman || NewArray(buffers->m_HumanPoses, count, allocator)) &&
                       NewArray(buffers->m_Weights, count, allocator);
    return BuiltOrDestroyed(buffers, built, DestroyLeafBlendBuffers, allocator);
}

void DestroyLeafBlendBuffers(LeafBlendBuffers* buffers, kinvar::memory::Allocator& allocator) {
    if (buffers == nullptr)
        return;
    for (uint32_t i = 0; i < buffers->m_Count; ++i) {
        // Tested inside the loop because each array can be missing on its own, either not needed
        // or never reached in a failed build, while `m_Count` is already set.
        if (buffers->m_Values != nullptr)
            ValueArrayDestroy(buffers->m_Values[i], allocator);
        if (buffers->m_Motions != nullptr)
            allocator.Deallocate(buffers->m_Motions[i]);
        if (buffers->m_HumanPoses != nullptr)
            allocator.Deallocate(buffers->m_HumanPoses[i]);
    }
    allocator.Deallocate(buffers->m_Values);
    allocator.Deallocate(buffers->m_Motions);
    allocator.Deallocate(buffers->m_HumanPoses);
    allocator.Deallocate(buffers->m_Weights);
    allocator.Deallocate(buffers);
}

namespace {

bool MakeLeafBuffers(ControllerEvalWorkspace& workspace, uint32_t capacity, const AvatarConstant& avatar,
                     const ValueArrayConstant& values, kinvar::memory::Allocator& allocator) {
    LeafBlendBuffers* buffers =
        CreateLeafBlendBuffers(capacity, AvatarHasRootMotionBone(avatar), AvatarIsHuman(avatar), allocator);
    // Stored in the workspace before the records are made, so that after a failure below
    // DestroyControllerEvalWorkspace finds the buffers and frees what was filled.
    workspace.m_BlendingLeafBuffers = buffers;
    if (buffers == nullptr)
        return false;
    for (uint32_t i = 0; i < capacity; ++i) {
        // With a capacity of 4, a human avatar gets 4 value arrays, 4 motions and 4 poses here.
        // The weights need no records of their own.
        if (!SetMade(buffers->m_Values[i], ValueArrayCreate(values, allocator)) ||
            (buffers->m_Motions != nullptr && !MakeRecord(buffers->m_Motions[i], allocator)) ||
            (buffers->m_HumanPoses != nullptr && !MakeRecord(buffers->m_HumanPoses[i], allocator)))
            return false;
    }
    return true;
}

bool MakeStateMachines(ControllerEvalWorkspace& workspace, const ControllerConstant& controller,
                       uint32_t capacity, kinvar::memory::Allocator& allocator) {
    const uint32_t count = controller.m_StateMachineArray.size;
    if (!NewArray(workspace.m_StateMachineWorkspace, count, allocator) ||
        !NewArray(workspace.m_StateMachineOutput, count, allocator))
        return false;
    // Set after both arrays exist, since the destroyer indexes both by this count without a null
    // test. Setting it earlier would make a failed allocation above end in a null access.
    workspace.m_StateMachineCount = count;
    for (uint32_t i = 0; i < count; ++i) {
        const StateMachineConstant& machine = *controller.m_StateMachineArray[i];
        // Output `i` and workspace `i` belong to machine `i` of the controller;
        // EvaluateStateMachines uses the same index for all three.
        if (!SetMade(workspace.m_StateMachineOutput[i],
                     CreateStateMachineOutput(machine, capacity, allocator)) ||
            !SetMade(workspace.m_StateMachineWorkspace[i],
                     CreateStateMachineWorkspace(machine, capacity, allocator)))
            return false;
    }
    return true;
}

} // namespace

ControllerEvalWorkspace* CreateControllerEvalWorkspace(const ControllerConstant& controller,
                                                       const AvatarConstant& avatar,
                                                       const ControllerClipSet& clipSet,
                                                       const ValueArrayConstant& values,
                                                       kinvar::memory::Allocator& allocator) {
    ControllerEvalWorkspace* workspace = NewRecord<ControllerEvalWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    // The capacity comes from the clip set and sizes the leaf buffers and every machine's output
    // and workspace, so a workspace fits the clip set it was built with.
    const uint32_t capacity = clipSet.m_LeafCapacity;
    // The chain stops at the first allocation that fails, leaving later slots at their defaults.
    // The evaluated clips get one block of `capacity` entries per layer: a capacity of 4 with 3
    // layers gives 12.
    const bool built =
        MakeStateMachines(*workspace, controller, capacity, allocator) &&
        NewArray(workspace->m_MotionSetTimingWeightArray, LargestMotionSetCount(controller), allocator) &&
        MakeLeafBuffers(*workspace, capacity, avatar, values, allocator) &&
        SetMade(workspace->m_ValueArray, ValueArrayCreate(values, allocator)) &&
        MakeMotionAndPose(workspace->m_MotionOutput, workspace->m_HumanPose, avatar, allocator) &&
        SetMade(workspace->m_StartValues, ValueArrayCreate(values, allocator)) &&
        SetMade(workspace->m_StopValues, ValueArrayCreate(values, allocator)) &&
        NewArray(workspace->m_EvaluatedClips, capacity * controller.m_LayerArray.size, allocator) &&
        SetMade(workspace->m_LeafMask, ValueArrayMaskCreate(values, allocator)) &&
        SetMade(workspace->m_LayerMask, ValueArrayMaskCreate(values, allocator)) &&
        SetMade(workspace->m_PendingMask, ValueArrayMaskCreate(values, allocator)) &&
        NewArray(workspace->m_ResetFlags, ResetFlagCount(controller), allocator);
    return BuiltOrDestroyed(workspace, built, DestroyControllerEvalWorkspace, allocator);
}

void DestroyControllerEvalWorkspace(ControllerEvalWorkspace* workspace,
                                    kinvar::memory::Allocator& allocator) {
    if (workspace == nullptr)
        return;
    // The count is still 0 if the machine arrays could not be allocated, so the loop is skipped.
    // If a later machine failed, the loop also passes over elements that were never filled.
    for (uint32_t i = 0; i < workspace->m_StateMachineCount; ++i) {
        DestroyStateMachineOutput(workspace->m_StateMachineOutput[i], allocator);
        DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspace[i], allocator);
    }
    DestroyLeafBlendBuffers(workspace->m_BlendingLeafBuffers, allocator);
    ValueArrayDestroy(workspace->m_ValueArray.Get(), allocator);
    allocator.Deallocate(workspace->m_MotionOutput.Get());
    allocator.Deallocate(workspace->m_HumanPose.Get());
    allocator.Deallocate(workspace->m_EvaluatedClips);
    allocator.Deallocate(workspace->m_MotionSetTimingWeightArray);
    // The two pointer arrays may go now that the loop above has released the records they point
    // to.
    allocator.Deallocate(workspace->m_StateMachineWorkspace);
    allocator.Deallocate(workspace->m_StateMachineOutput);
    ValueArrayDestroy(workspace->m_StartValues, allocator);
    ValueArrayDestroy(workspace->m_StopValues, allocator);
    for (ValueArrayMask* mask : {workspace->m_LeafMask, workspace->m_LayerMask, workspace->m_PendingMask})
        ValueArrayMaskDestroy(mask, allocator);
    allocator.Deallocate(workspace->m_ResetFlags);
    allocator.Deallocate(workspace);
}

} // namespace Orvex
