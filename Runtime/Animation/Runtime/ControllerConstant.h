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

// Each element is stored as its record in place; a null element is first replaced by a new record
// with its defaults, so a stored constant is always whole. `minimumStoredSize` is the least one
// record takes in the stream.
template <class TransferFunction, class T>
void TransferOffsetPtrArray(TransferFunction& transfer, OffsetPtrArray<T>& array, const char* name,
                            kinvar::memory::Allocator& allocator) {
    TransferCountedRecordArray(
        transfer, array.size, array.data, name, T::kMinimumStoredSize, allocator,
        [&](OffsetPtr<T>& element) { TransferOffsetRecord(transfer, element, "data", allocator); });
}

// Records stored inline that hold arrays of their own.
template <class TransferFunction, class T>
void TransferRecordArray(TransferFunction& transfer, uint32_t& size, OffsetPtr<T>& data, const char* name,
                         kinvar::memory::Allocator& allocator) {
    TransferCountedRecordArray(transfer, size, data, name, T::kMinimumStoredSize, allocator,
                               [&](T& element) { TransferAllocatedRecord(transfer, element, "data", allocator); });
}

struct SkeletonMaskElement {
    uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;

    static constexpr size_t kMinimumStoredSize = 8;
    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_PathHash, "m_PathHash");
        transfer.Transfer(m_Weight, "m_Weight");
    }
};

struct SkeletonMask {
    OffsetArray<SkeletonMaskElement> m_Data;

    static const char* GetTypeString() { return "SkeletonMask"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetArray(transfer, m_Data, "m_Data", allocator);
    }
};

struct HumanPoseMask {
    uint32_t word0 = 0;
    uint32_t word1 = 0;

    static const char* GetTypeString() { return "HumanPoseMask"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(word0, "word0");
        transfer.Transfer(word1, "word1");
    }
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

    static constexpr size_t kMinimumStoredSize = 36;
    static const char* GetTypeString() { return "LayerConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        transfer.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        transfer.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        transfer.Transfer(m_BodyMask, "m_BodyMask");
        TransferOffsetRecord(transfer, m_SkeletonMask, "m_SkeletonMask", allocator);
        transfer.Transfer(m_Binding, "m_Binding");
        transfer.Transfer(m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
        transfer.Transfer(m_DefaultWeight, "m_DefaultWeight");
        TransferFlag(transfer, m_IKPass, "m_IKPass");
        TransferFlag(transfer, m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
        transfer.Align();
    }
};

struct ConditionConstant {
    uint32_t m_ConditionMode = 1;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f;

    static constexpr size_t kMinimumStoredSize = 16;
    static const char* GetTypeString() { return "ConditionConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator&) {
        transfer.Transfer(m_ConditionMode, "m_ConditionMode");
        transfer.Transfer(m_EventID, "m_EventID");
        transfer.Transfer(m_EventThreshold, "m_EventThreshold");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
    }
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

    static constexpr size_t kMinimumStoredSize = 28;
    static const char* GetTypeString() { return "TransitionConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetPtrArray(transfer, m_ConditionConstantArray, "m_ConditionConstantArray", allocator);
        transfer.Transfer(m_DestinationState, "m_DestinationState");
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_UserID, "m_UserID");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        TransferFlag(transfer, m_Atomic, "m_Atomic");
        TransferFlag(transfer, m_CanTransitionToSelf, "m_CanTransitionToSelf");
        transfer.Align();
    }
};

struct LeafInfoConstant {
    OffsetArray<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;

    static constexpr size_t kMinimumStoredSize = 8;
    static const char* GetTypeString() { return "LeafInfoConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetArray(transfer, m_IDArray, "m_IDArray", allocator);
        transfer.Transfer(m_IndexOffset, "m_IndexOffset");
    }
};

struct Blend1dDataConstant {
    OffsetArray<float> m_ChildThresholdArray;

    // Stored type trees name this record after the 2D one; comparing against them depends on it.
    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetArray(transfer, m_ChildThresholdArray, "m_ChildThresholdArray", allocator);
    }
};

struct Vector2Constant {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr size_t kMinimumStoredSize = 8;
    // Stored type trees mark the 2D vector's node with this flag.
    static constexpr uint32_t kTypeTreeMetaFlags = 0x200000;
    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

struct MotionNeighborList {
    OffsetArray<uint32_t> m_NeighborArray;

    static constexpr size_t kMinimumStoredSize = 4;
    static const char* GetTypeString() { return "MotionNeighborList"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetArray(transfer, m_NeighborArray, "m_NeighborArray", allocator);
    }
};

struct Blend2dDataConstant {
    OffsetArray<Vector2Constant> m_ChildPositionArray;
    OffsetArray<float> m_ChildMagnitudeArray;
    OffsetArray<Vector2Constant> m_ChildPairVectorArray;
    OffsetArray<float> m_ChildPairAvgMagInvArray;
    uint32_t m_ChildNeighborListCount = 0;
    OffsetPtr<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetArray(transfer, m_ChildPositionArray, "m_ChildPositionArray", allocator);
        TransferOffsetArray(transfer, m_ChildMagnitudeArray, "m_ChildMagnitudeArray", allocator);
        TransferOffsetArray(transfer, m_ChildPairVectorArray, "m_ChildPairVectorArray", allocator);
        TransferOffsetArray(transfer, m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray", allocator);
        TransferRecordArray(transfer, m_ChildNeighborListCount, m_ChildNeighborListArray, "m_ChildNeighborListArray",
                            allocator);
    }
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

    static constexpr int32_t kVersion = 2;
    static constexpr size_t kMinimumStoredSize = 60;
    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        transfer.SetVersion(kVersion);
        transfer.Transfer(m_BlendType, "m_BlendType");
        transfer.Transfer(m_BlendEventID, "m_BlendEventID");
        transfer.Transfer(m_BlendEventYID, "m_BlendEventYID");
        TransferOffsetArray(transfer, m_ChildIndices, "m_ChildIndices", allocator);
        TransferOffsetRecord(transfer, m_Blend1dData, "m_Blend1dData", allocator);
        TransferOffsetRecord(transfer, m_Blend2dData, "m_Blend2dData", allocator);
        transfer.Transfer(m_ClipID, "m_ClipID");
        transfer.Transfer(m_ClipIndex, "m_ClipIndex");
        transfer.Transfer(m_Duration, "m_Duration");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        TransferFlag(transfer, m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

// Node 0 is the root.
struct BlendTreeConstant {
    OffsetPtrArray<BlendTreeNodeConstant> m_NodeArray;

    static constexpr size_t kMinimumStoredSize = 4;
    static const char* GetTypeString() { return "BlendTreeConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetPtrArray(transfer, m_NodeArray, "m_NodeArray", allocator);
    }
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

    static constexpr size_t kMinimumStoredSize = 40;
    static const char* GetTypeString() { return "StateConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator);
};

struct StateMachineConstant {
    OffsetPtrArray<StateConstant> m_StateConstantArray;
    OffsetPtrArray<TransitionConstant> m_AnyStateTransitionConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;

    static constexpr size_t kMinimumStoredSize = 16;
    static const char* GetTypeString() { return "StateMachineConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetPtrArray(transfer, m_StateConstantArray, "m_StateConstantArray", allocator);
        TransferOffsetPtrArray(transfer, m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray",
                               allocator);
        transfer.Transfer(m_DefaultState, "m_DefaultState");
        transfer.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
};

struct ControllerConstant {
    OffsetPtrArray<LayerConstant> m_LayerArray;
    OffsetPtrArray<StateMachineConstant> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;

    static const char* GetTypeString() { return "ControllerConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetPtrArray(transfer, m_LayerArray, "m_LayerArray", allocator);
        TransferOffsetPtrArray(transfer, m_StateMachineArray, "m_StateMachineArray", allocator);
        TransferOffsetRecord(transfer, m_Values, "m_Values", allocator);
        TransferOffsetRecord(transfer, m_DefaultValues, "m_DefaultValues", allocator);
    }
};

// Both arrays of a state's motion sets are stored with the shared count. A read whose two counts
// differ keeps no blend-tree indices, which ControllerConstantIsValid refuses.
template <class TransferFunction>
void StateConstant::Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
    TransferOffsetPtrArray(transfer, m_TransitionConstantArray, "m_TransitionConstantArray", allocator);
    uint32_t indexCount = m_MotionSetCount;
    TransferCountedOffsetArray(transfer, indexCount, m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray",
                               allocator);
    TransferRecordArray(transfer, m_MotionSetCount, m_LeafInfoArray, "m_LeafInfoArray", allocator);
    if (indexCount != m_MotionSetCount)
        m_BlendTreeConstantIndexArray.Set(nullptr);
    TransferOffsetPtrArray(transfer, m_BlendTreeConstantArray, "m_BlendTreeConstantArray", allocator);
    transfer.Transfer(m_NameID, "m_NameID");
    transfer.Transfer(m_PathID, "m_PathID");
    transfer.Transfer(m_TagID, "m_TagID");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_CycleOffset, "m_CycleOffset");
    TransferFlag(transfer, m_IKOnFeet, "m_IKOnFeet");
    TransferFlag(transfer, m_Loop, "m_Loop");
    TransferFlag(transfer, m_Mirror, "m_Mirror");
    transfer.Align();
}

// Whether every index, paired count and child order of a read constant lies inside its arrays, so
// that evaluation can take them as they stand.
bool ControllerConstantIsValid(const ControllerConstant& constant);

// The older names of the layer count and array, accepted when reading old data.
void RegisterControllerConstantRenames();

// The most leaves that can carry weight at once: every child of a 2D node, two neighbours of a 1D
// node; 0 for a tree without nodes. Child indices outside the tree count nothing, and a child
// list that loops back is followed no deeper than the node count.
uint32_t BlendTreeMaxLeafCount(const BlendTreeConstant& tree);
// The same below one node.
uint32_t BlendTreeNodeMaxLeafCount(const BlendTreeConstant& tree, uint32_t node);

} // namespace Orvex
