// Runtime/Animation/Runtime/ControllerConstant.h
#pragma once
// The compiled, read-only description of an animator controller: layers with their masks, state
// machines, states, transitions, blend trees and the parameters with their defaults. Plain
// records linked by offset pointers in the controller's allocator, freed with it as a whole.
#include "Runtime/Animation/Runtime/ValueArray.h"

#include <cstdint>

namespace Orvex {

// An array whose elements are offset pointers, each to a record allocated on its own.
template <class T>
struct OffsetPtrArray {
    uint32_t size = 0;
    OffsetPtr<OffsetPtr<T>> data;

    // Null for a null element.
    T* operator[](uint32_t index) const { return data.Get()[index].Get(); }
};

struct SkeletonMaskElement {
    uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;
};

struct SkeletonMask {
    OffsetArray<SkeletonMaskElement> m_Data;
};

struct HumanPoseMask {
    uint32_t word0 = 0;
    uint32_t word1 = 0;
};

struct LayerConstant {
    static constexpr uint32_t kNoStateMachine = 0xFFFFFFFFu;

    uint32_t m_StateMachineIndex = kNoStateMachine;
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    int32_t m_LayerBlendingMode = 0;
    float m_DefaultWeight = 0.0f;
    uint8_t m_IKPass = 1;
    uint8_t m_SyncedLayerAffectsTiming = 0;
};

struct ConditionConstant {
    uint32_t m_ConditionMode = 1;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f;
};

struct TransitionConstant {
    OffsetPtrArray<ConditionConstant> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    uint8_t m_Atomic = 1;
    uint8_t m_CanTransitionToSelf = 0;
};

struct LeafInfoConstant {
    OffsetArray<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;
};

struct Blend1dDataConstant {
    OffsetArray<float> m_ChildThresholdArray;
};

struct Vector2Constant {
    float x = 0.0f;
    float y = 0.0f;
};

struct MotionNeighborList {
    OffsetArray<uint32_t> m_NeighborArray;
};

struct Blend2dDataConstant {
    OffsetArray<Vector2Constant> m_ChildPositionArray;
    OffsetArray<float> m_ChildMagnitudeArray;
    OffsetArray<Vector2Constant> m_ChildPairVectorArray;
    OffsetArray<float> m_ChildPairAvgMagInvArray;
    uint32_t m_ChildNeighborListCount = 0;
    OffsetPtr<MotionNeighborList> m_ChildNeighborListArray;
};

struct BlendTreeNodeConstant {
    uint32_t m_BlendType = 0;
    uint32_t m_BlendEventID = 0xFFFFFFFFu;
    uint32_t m_BlendEventYID = 0xFFFFFFFFu;
    OffsetArray<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    uint32_t m_ClipID = 0xFFFFFFFFu;
    uint32_t m_ClipIndex = 0xFFFFFFFFu;
    float m_Duration = 0.0f;
    float m_CycleOffset = 0.0f;
    uint8_t m_Mirror = 0;
};

// Node 0 is the root.
struct BlendTreeConstant {
    OffsetPtrArray<BlendTreeNodeConstant> m_NodeArray;
};

struct StateConstant {
    OffsetPtrArray<TransitionConstant> m_TransitionConstantArray;
    // One blend-tree index and one leaf info a motion set: the two arrays share one count.
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<int32_t> m_BlendTreeConstantIndexArray;
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    OffsetPtrArray<BlendTreeConstant> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_TagID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    uint8_t m_IKOnFeet = 1;
    uint8_t m_Loop = 0;
    uint8_t m_Mirror = 0;
};

struct StateMachineConstant {
    OffsetPtrArray<StateConstant> m_StateConstantArray;
    OffsetPtrArray<TransitionConstant> m_AnyStateTransitionConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;
};

struct ControllerConstant {
    OffsetPtrArray<LayerConstant> m_LayerArray;
    OffsetPtrArray<StateMachineConstant> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;
};

// The most leaves that can carry weight at once: every child of a 2D node, two neighbours of a 1D
// node; 0 for a tree without nodes. Child indices outside the tree count nothing, and a child
// list that loops back is followed no deeper than the node count.
uint32_t BlendTreeMaxLeafCount(const BlendTreeConstant& tree);

} // namespace Orvex
