// Runtime/Animation/Runtime/AvatarMemory.h
#pragma once
// What an animator keeps from one evaluation to the next, rooted in one AvatarMemory: its
// controller's memory with one record a state machine, what each layer blends out of when its
// transition is interrupted, the layer weights and the parameter values. Records reach their parts
// only through offset pointers and counts, so a whole tree may also lie in one relocatable block.
#include "Runtime/Animation/Runtime/ValueArray.h"

#include <cstdint>

namespace Orvex {

struct alignas(16) MotionOutput {
    xform m_DX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight = 0.0f;
};

// The values, motion and pose a layer had when its transition was interrupted.
struct BlendingState {
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueArrayMask> m_DynamicValuesBlendingMask;
    OffsetPtr<MotionOutput> m_MotionBlending;
    OffsetPtr<HumanPose> m_HumanPoseBlending;
    float m_BlendFactor = 0.0f;
};

struct StateMachineMemory {
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_TransitionId = 0;
    float m_CurrentStatePreviousTime = 0.0f;
    float m_NextStatePreviousTime = 0.0f;
    float m_CurrentStateDuration = 0.0f;
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_ActiveGotoState = false;
};

struct ControllerMemory {
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
};

struct alignas(16) AvatarMemory {
    OffsetPtr<ControllerMemory> m_ControllerMemory;
    alignas(16) xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot;
    float m_PivotWeight = 0.0f;
    bool m_FirstEval = false;
    bool m_SkeletonPoseOutputReady = false;
};

static_assert(sizeof(MotionOutput) == 400 && sizeof(BlendingState) == 36 && sizeof(StateMachineMemory) == 60);
static_assert(sizeof(ControllerMemory) == 40 && sizeof(AvatarMemory) == 192);

} // namespace Orvex
