// Runtime/Animation/PoseRecords.h
#pragma once
// The stored records of transforms and human poses that muscle clips and avatars keep: four-lane
// floats, transforms as translation, rotation and scale, goals, hand poses and the whole pose.
#include "Runtime/Animation/StaticVector.h"

#include <cstddef>

namespace Orvex {

struct float4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Four floats of 4 bytes each, written with no count or header.
    static constexpr size_t kMinimumStoredSize = 16;
    // Stricter than the 4 bytes a plain float needs, so a record that holds a float4 in a blob has
    // to start on a 16-byte boundary too.
    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "float4"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
    // In a relocatable blob: the same four floats, the whole aligned to 16 bytes.
    template <class Writer>
    static size_t BlobSize(const Writer&) {
        return 16;
    }
    template <class Writer>
    void TransferBlob(Writer& writer) {
        // Reuses the stored field order, so a field added to Transfer reaches the blob as well;
        // BlobSize must then grow with it.
        Transfer(writer);
    }
};

// The identity by default.
struct xform {
    float4 t;
    // Zero in x, y and z with one in w is the quaternion of no rotation; float4's own default of
    // four zeros would be no rotation at all.
    float4 q{0.0f, 0.0f, 0.0f, 1.0f};
    float4 s{1.0f, 1.0f, 1.0f, 1.0f};

    // Three float4 records of 16 bytes: t, q and s.
    static constexpr size_t kMinimumStoredSize = 48;
    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "xform"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(t, "t");
        transfer.Transfer(q, "q");
        transfer.Transfer(s, "s");
    }
    template <class Writer>
    static size_t BlobSize(const Writer&) {
        // Each part is 16 bytes long and 16-aligned, so the three lie end to end at 0, 16 and 32
        // without padding.
        return 48;
    }
    template <class Writer>
    void TransferBlob(Writer& writer) {
        Transfer(writer);
    }
};

// A target transform of the pose with its translation and rotation weights.
struct HumanGoal {
    xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;

    // The transform's 48 bytes and two weights of 4 bytes each.
    static constexpr size_t kMinimumStoredSize = 56;
    static const char* GetTypeString() { return "HumanGoal"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        // The order of these calls is the order of the stored bytes; swapping two of them would
        // misread existing data without any error, because the weights have the same type.
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_WeightT, "m_WeightT");
        transfer.Transfer(m_WeightR, "m_WeightR");
    }
};

struct HandPose {
    static constexpr size_t kDoFCount = 20;

    // Starts as the identity, while all the scalars below start at 0.
    xform m_GrabX;
    StaticVector<float, kDoFCount> m_DoFArray;
    float m_Override = 0.0f;
    float m_CloseOpen = 0.0f;
    float m_InOut = 0.0f;
    float m_Grab = 0.0f;

    static const char* GetTypeString() { return "HandPose"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_GrabX, "m_GrabX");
        transfer.Transfer(m_DoFArray, "m_DoFArray");
        transfer.Transfer(m_Override, "m_Override");
        transfer.Transfer(m_CloseOpen, "m_CloseOpen");
        transfer.Transfer(m_InOut, "m_InOut");
        transfer.Transfer(m_Grab, "m_Grab");
    }
};

struct HumanPose {
    static constexpr size_t kGoalCount = 4;
    static constexpr size_t kDoFCount = 52;

    xform m_RootX;
    float4 m_LookAtPosition;
    float4 m_LookAtWeight;
    // The bound is part of the type, so changing kGoalCount changes both the memory layout and
    // what Transfer handles.
    StaticVector<HumanGoal, kGoalCount> m_GoalArray;
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    StaticVector<float, kDoFCount> m_DoFArray;

    static const char* GetTypeString() { return "HumanPose"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_LookAtPosition, "m_LookAtPosition");
        transfer.Transfer(m_LookAtWeight, "m_LookAtWeight");
        transfer.Transfer(m_GoalArray, "m_GoalArray");
        // Both hands have the same type and differ only in name and position, so left must stay
        // before right here.
        transfer.Transfer(m_LeftHandPose, "m_LeftHandPose");
        transfer.Transfer(m_RightHandPose, "m_RightHandPose");
        transfer.Transfer(m_DoFArray, "m_DoFArray");
    }
};

} // namespace Orvex
