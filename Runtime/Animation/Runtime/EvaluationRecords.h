// Runtime/Animation/Runtime/EvaluationRecords.h
#pragma once
// What one animator's evaluation reads and writes beside its memory: the frame's input, the frame's
// output and the scratch poses of retargeting and root motion, each sized once from the avatar
// constant when the avatar is bound. A builder that runs out of memory frees what it made and
// answers null; every destroyer accepts null.
#include "Runtime/Animation/Runtime/AvatarMemory.h"

#include <cstdint>

namespace Orvex {

struct AvatarConstant;
struct ControllerClipSet;
struct ControllerConstant;
struct GotoStateInfo;
struct SkeletonPose;
struct StateMachineOutput;
struct StateMachineWorkspace;

// One slot a leaf the layer being evaluated can blend at once.
struct LeafBlendBuffers {
    ValueArray** m_Values = nullptr;
    // With root motion (a human or a root-motion bone).
    MotionOutput** m_Motions = nullptr;
    // Humans only.
    HumanPose** m_HumanPoses = nullptr;
    float* m_Weights = nullptr;
    uint32_t m_Count = 0;
};

// A clip sampled this frame, for its events and for scripts.
struct EvaluatedClipRecord {
    int32_t m_ClipIndex = -1;
    int32_t m_LayerIndex = -1;
    float m_Weight = 0.0f;
    float m_PreviousTime = 0.0f;
    float m_Time = 0.0f;
    bool m_Reverse = false;
};

struct ControllerEvalWorkspace {
    StateMachineWorkspace** m_StateMachineWorkspace = nullptr;
    StateMachineOutput** m_StateMachineOutput = nullptr;
    uint32_t m_StateMachineCount = 0;
    // As long as the largest motion-set count of the machines.
    float* m_MotionSetTimingWeightArray = nullptr;
    LeafBlendBuffers* m_BlendingLeafBuffers = nullptr;
    // The result of the layer being evaluated.
    OffsetPtr<ValueArray> m_ValueArray;
    OffsetPtr<MotionOutput> m_MotionOutput;
    OffsetPtr<HumanPose> m_HumanPose;
    int32_t m_EvaluatedClipCount = 0;
    // Leaf capacity times layer count.
    EvaluatedClipRecord* m_EvaluatedClips = nullptr;
    ValueArray* m_StartValues = nullptr;
    ValueArray* m_StopValues = nullptr;
    // Written by the current leaf, by the current layer, and still waiting for their defaults.
    ValueArrayMask* m_LeafMask = nullptr;
    ValueArrayMask* m_LayerMask = nullptr;
    ValueArrayMask* m_PendingMask = nullptr;
    // One a bool or trigger parameter.
    uint8_t* m_ResetFlags = nullptr;
    bool m_IKRequested = false;
    bool m_WriteBackRequested = false;
};

struct AvatarEvalInput {
    // One request a controller layer; attached when the controller is bound.
    GotoStateInfo* m_GotoStateInfos = nullptr;
    float m_DeltaTime = 0.0f;
    // The match target's body part, clamped to 0..5 where it is used.
    int32_t m_TargetIndex = -1;
    float m_TargetTime = 1.0f;
    float m_PivotFactor = 1.0f;
    bool m_StabilizeFeet = false;
    alignas(4) bool m_CopyPoseBeforeRetarget = false;
};

struct AvatarEvalOutput {
    ValueArray* m_Values = nullptr;
    // Of the avatar skeleton, for animators without transforms of their own and for humans.
    SkeletonPose* m_SkeletonPose = nullptr;
    MotionOutput* m_Motion = nullptr;
    // Pose 2 takes every layer, pose 1 only the layers whose mask holds the root.
    HumanPose* m_HumanPose1 = nullptr;
    HumanPose* m_HumanPose2 = nullptr;
};

struct alignas(16) AvatarEvalWorkspace {
    // Local, global and scratch poses of the human skeleton.
    SkeletonPose* m_BodyPoseA = nullptr;
    SkeletonPose* m_BodyPoseB = nullptr;
    SkeletonPose* m_BodyPoseC = nullptr;
    // Local and global poses of the root-motion skeleton.
    SkeletonPose* m_RootPoseA = nullptr;
    SkeletonPose* m_RootPoseB = nullptr;
    HumanPose* m_ReferencePose = nullptr;
    ControllerEvalWorkspace* m_ControllerWorkspace = nullptr;
    // The avatar transform after this frame's root motion, before it is committed.
    xform m_AvatarPreviewX;
    float m_LeftFootSpeedT = 0.0f;
    float m_LeftFootSpeedQ = 0.0f;
    float m_RightFootSpeedT = 0.0f;
    float m_RightFootSpeedQ = 0.0f;
    bool m_FeetIK = false;
};

// Every transform identity and no gravity.
MotionOutput& MotionOutputInit(MotionOutput& motion);

AvatarMemory* CreateAvatarMemory(const AvatarConstant& constant, kinvar::memory::Allocator& allocator);
// The controller memory is destroyed on its own.
void DestroyAvatarMemory(AvatarMemory* memory, kinvar::memory::Allocator& allocator);

AvatarEvalInput* CreateAvatarEvalInput(const AvatarConstant& constant, kinvar::memory::Allocator& allocator);
void DestroyAvatarEvalInput(AvatarEvalInput* input, kinvar::memory::Allocator& allocator);

AvatarEvalWorkspace* CreateAvatarEvalWorkspace(const AvatarConstant& constant,
                                               kinvar::memory::Allocator& allocator);
// The controller workspace is destroyed on its own.
void DestroyAvatarEvalWorkspace(AvatarEvalWorkspace* workspace, kinvar::memory::Allocator& allocator);

// The values are attached when the controller is bound.
AvatarEvalOutput* CreateAvatarEvalOutput(const AvatarConstant& constant, bool hasTransformHierarchy,
                                         kinvar::memory::Allocator& allocator);
void DestroyAvatarEvalOutput(AvatarEvalOutput* output, kinvar::memory::Allocator& allocator);

// The per-animator state of a controller: one memory a state machine, each layer's interrupted
// blend and weight, the parameter values at their defaults. `values` holds every bound value.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const ControllerClipSet& clipSet, const ValueArrayConstant& values,
                                         kinvar::memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, kinvar::memory::Allocator& allocator);

ControllerEvalWorkspace* CreateControllerEvalWorkspace(const ControllerConstant& controller,
                                                       const AvatarConstant& avatar,
                                                       const ControllerClipSet& clipSet,
                                                       const ValueArrayConstant& values,
                                                       kinvar::memory::Allocator& allocator);
void DestroyControllerEvalWorkspace(ControllerEvalWorkspace* workspace, kinvar::memory::Allocator& allocator);

// Slots without values; motions with root motion, poses for a human.
LeafBlendBuffers* CreateLeafBlendBuffers(uint32_t count, bool hasRootMotionBone, bool isHuman,
                                         kinvar::memory::Allocator& allocator);
void DestroyLeafBlendBuffers(LeafBlendBuffers* buffers, kinvar::memory::Allocator& allocator);

} // namespace Orvex
