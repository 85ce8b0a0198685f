// Runtime/Animation/ClipMuscleConstant.h
#pragma once
// The sampled form of a clip that the animator runtime evaluates (streamed, dense and constant
// curves with the bindings of their values), with the clip's root-motion and looping settings.
// Every record lives in the owning clip's chained allocator and links by offset pointers.
#include "Runtime/Animation/OffsetArray.h"
#include "Runtime/Animation/PoseRecords.h"

#include <cstdint>

namespace Orvex {

struct ValueDelta {
    float m_Start = 0.0f;
    float m_Stop = 0.0f;

    static const char* GetTypeString() { return "ValueDelta"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Stop, "m_Stop");
    }
};

struct ValueConstant {
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = 10;
    uint32_t m_Index = 0;

    static const char* GetTypeString() { return "ValueConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

struct ValueArrayConstant {
    OffsetArray<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetArray(transfer, m_ValueArray, "m_ValueArray", allocator);
    }
};

// The key stream as 32-bit words: frames of a time, a key count and keys of a curve index and
// four cubic coefficients.
struct StreamedClip {
    OffsetArray<uint32_t> data;
    uint32_t curveCount = 0;

    static const char* GetTypeString() { return "StreamedClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetArray(transfer, data, "data", allocator);
        transfer.Transfer(curveCount, "curveCount");
    }
};

// Frame-by-frame samples: frame f holds m_CurveCount values at m_BeginTime + f / m_SampleRate.
struct DenseClip {
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0;
    float m_SampleRate = 0.0f;
    float m_BeginTime = 0.0f;
    OffsetArray<float> m_SampleArray;

    static const char* GetTypeString() { return "DenseClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        transfer.Transfer(m_FrameCount, "m_FrameCount");
        transfer.Transfer(m_CurveCount, "m_CurveCount");
        transfer.Transfer(m_SampleRate, "m_SampleRate");
        transfer.Transfer(m_BeginTime, "m_BeginTime");
        TransferOffsetArray(transfer, m_SampleArray, "m_SampleArray", allocator);
    }
};

struct ConstantClip {
    OffsetArray<float> data;

    static const char* GetTypeString() { return "ConstantClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
        TransferOffsetArray(transfer, data, "data", allocator);
    }
};

// The clip's values, numbered streamed curves first, then dense, then constant ones.
struct Clip {
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    OffsetPtr<ValueArrayConstant> m_Binding;

    static const char* GetTypeString() { return "Clip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator);
};

template <class TransferFunction>
void Clip::Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
    TransferAllocatedRecord(transfer, m_StreamedClip, "m_StreamedClip", allocator);
    TransferAllocatedRecord(transfer, m_DenseClip, "m_DenseClip", allocator);
    TransferAllocatedRecord(transfer, m_ConstantClip, "m_ConstantClip", allocator);
    TransferOffsetRecord(transfer, m_Binding, "m_Binding", allocator);
}

struct ClipMuscleConstant {
    static constexpr int32_t kVersion = 2;
    static constexpr size_t kIndexCount = 134;

    ClipMuscleConstant();

    HumanPose m_DeltaPose;
    xform m_StartX;
    xform m_LeftFootStartX;
    xform m_RightFootStartX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    float4 m_AverageSpeed;
    OffsetPtr<Clip> m_Clip;
    float m_StartTime = 0.0f;
    float m_StopTime = 1.0f;
    float m_OrientationOffsetY = 0.0f;
    float m_Level = 0.0f;
    float m_CycleOffset = 0.0f;
    float m_AverageAngularSpeed = 0.0f;
    // Indices into the clip's value bindings; -1 marks an entry without a value.
    StaticVector<int32_t, kIndexCount> m_IndexArray;
    OffsetArray<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false;
    bool m_LoopTime = false;
    bool m_LoopBlend = false;
    bool m_LoopBlendOrientation = false;
    bool m_LoopBlendPositionY = false;
    bool m_LoopBlendPositionXZ = false;
    bool m_KeepOriginalOrientation = false;
    bool m_KeepOriginalPositionY = true;
    bool m_KeepOriginalPositionXZ = false;
    bool m_HeightFromFeet = false;

    static const char* GetTypeString() { return "ClipMuscleConstant"; }
    // The arrays are allocated from the allocator while reading; a read index that names no value
    // binding becomes -1, with one log line.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator);

private:
    void CheckIndices();
};

template <class TransferFunction>
void ClipMuscleConstant::Transfer(TransferFunction& transfer, kinvar::memory::Allocator& allocator) {
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_DeltaPose, "m_DeltaPose");
    transfer.Transfer(m_StartX, "m_StartX");
    transfer.Transfer(m_LeftFootStartX, "m_LeftFootStartX");
    transfer.Transfer(m_RightFootStartX, "m_RightFootStartX");
    transfer.Transfer(m_MotionStartX, "m_MotionStartX");
    transfer.Transfer(m_MotionStopX, "m_MotionStopX");
    transfer.Transfer(m_AverageSpeed, "m_AverageSpeed");
    TransferOffsetRecord(transfer, m_Clip, "m_Clip", allocator);
    transfer.Transfer(m_StartTime, "m_StartTime");
    transfer.Transfer(m_StopTime, "m_StopTime");
    transfer.Transfer(m_OrientationOffsetY, "m_OrientationOffsetY");
    transfer.Transfer(m_Level, "m_Level");
    transfer.Transfer(m_CycleOffset, "m_CycleOffset");
    transfer.Transfer(m_AverageAngularSpeed, "m_AverageAngularSpeed");
    transfer.Transfer(m_IndexArray, "m_IndexArray");
    TransferOffsetArray(transfer, m_ValueArrayDelta, "m_ValueArrayDelta", allocator);
    transfer.Transfer(m_Mirror, "m_Mirror");
    transfer.Transfer(m_LoopTime, "m_LoopTime");
    transfer.Transfer(m_LoopBlend, "m_LoopBlend");
    transfer.Transfer(m_LoopBlendOrientation, "m_LoopBlendOrientation");
    transfer.Transfer(m_LoopBlendPositionY, "m_LoopBlendPositionY");
    transfer.Transfer(m_LoopBlendPositionXZ, "m_LoopBlendPositionXZ");
    transfer.Transfer(m_KeepOriginalOrientation, "m_KeepOriginalOrientation");
    transfer.Transfer(m_KeepOriginalPositionY, "m_KeepOriginalPositionY");
    transfer.Transfer(m_KeepOriginalPositionXZ, "m_KeepOriginalPositionXZ");
    transfer.Transfer(m_HeightFromFeet, "m_HeightFromFeet");
    transfer.Align();
    if constexpr (kIsBinaryReadPass<TransferFunction>)
        CheckIndices();
}

// A default muscle clip in the allocator (16-byte aligned); null when it has no memory.
ClipMuscleConstant* CreateClipMuscleConstant(kinvar::memory::Allocator& allocator);

} // namespace Orvex
