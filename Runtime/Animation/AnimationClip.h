// Runtime/Animation/AnimationClip.h
#pragma once
// The clip asset: the keyframed curves of one animation (transform rotation, position and scale by
// path, float and object-reference properties), its events, sample rate, wrap mode and bounds, and
// for the animator runtime a compiled muscle clip with its bindings.
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationStateListNode.h"
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/IAnimationBinding.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Animation/PathCurve.h"
#include "Runtime/Animation/PropertyCurve.h"
#include "Runtime/Core/Math/AABB.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {

class AnimationClip;
class BinaryTransferReader;
class BinaryTransferWriter;
class CompressedAnimationCurve;
class RemapPPtrTransfer;
class TypeTreeTransfer;
struct ClipMuscleConstant;

// Told when a clip changed (the clip) or is going (null), with the list of the states playing it.
using AnimationClipChangedCallback = void (*)(AnimationClip* clip, AnimationStateListNode& states);
void SetAnimationClipChangedCallback(AnimationClipChangedCallback callback);

// The bindings of a muscle clip's curves and the objects its reference curves switch between.
struct ClipBindingConstant {
    DynamicArray<GenericBinding> genericBindings{kMemDynamicArray};
    DynamicArray<PPtr<Object>> pptrCurveMapping{kMemDynamicArray};

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(genericBindings, "genericBindings");
        transfer.Transfer(pptrCurveMapping, "pptrCurveMapping");
    }
};

class AnimationClip : public Motion {
public:
    static constexpr int32_t kClassID = 74;
    static constexpr int32_t kVersion = 4;
    static constexpr size_t kAllocatorBlockSize = 4096;
    enum AnimationType : int32_t { kLegacy = 1, kGeneric = 2, kHumanoid = 3 };

    AnimationClip(MemLabelId label, ObjectCreationMode mode);
    ~AnimationClip() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    // An animation type outside 1 to 3 becomes a legacy clip without muscle clip and bindings.
    void CheckConsistency() override;
    // Compressed clips store their rotation curves packed; the muscle clip is created, default,
    // before the binary passes reach it.
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    // Logs once per call when a curve starts before time 0, which the packed form cannot keep.
    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& compressed);
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed);
    static void InitializeClass();

    // (start, end) over the curves, the reference curves (one frame past their last key) and the
    // events; (0, 1) when there are none. Cached until the clip changes.
    std::pair<float, float> GetRange();
    // Fires the events in the window on the receiver without a state. A window that wrapped past
    // the clip's end (from > to) fires the events after `from`, then those before `to`.
    void FireAnimationEvents(float from, float to, Component& receiver);
    bool HasAnimationEvents() const { return !m_Events.empty(); }
    // Null without a muscle clip.
    ClipMuscleConstant* GetRuntimeClip() const;
    // What the content builder fills for an animator clip: the muscle clip (made empty when there
    // is none), kept at the stored size given, with the allocator every record of it must come from.
    ClipMuscleConstant* EditMuscleClip(size_t storedSize);
    kinvar::memory::ChainedAllocator& GetClipAllocator() { return m_ClipAllocator; }
    virtual bool IsAnimatorClip() const;

    AnimationStateListNode& GetAnimationStateList() { return m_AnimationStateList; }

    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int32_t m_WrapMode = 0;
    std::vector<QuaternionCurve> m_RotationCurves;
    std::vector<Vector3Curve> m_PositionCurves;
    std::vector<Vector3Curve> m_ScaleCurves;
    std::vector<FloatCurve> m_FloatCurves;
    std::vector<PPtrCurve> m_PPtrCurves;
    // Sorted by time.
    std::vector<AnimationEvent> m_Events;
    int32_t m_AnimationType = kLegacy;
    AABB m_Bounds;
    ClipBindingConstant m_ClipBindingConstant;

private:
    void ReleaseMuscleClip();
    // Reserves the stored muscle clip size (when it fits in bytesLeft) and creates a default one;
    // false when the allocator has no memory.
    bool EnsureMuscleClip(size_t bytesLeft);
    template <class TransferFunction>
    void TransferHead(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferTail(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferCurvesAndSettings(TransferFunction& transfer);

    kinvar::memory::ChainedAllocator m_ClipAllocator{kAllocatorBlockSize};
    AnimationStateListNode m_AnimationStateList;
    ClipMuscleConstant* m_MuscleClip = nullptr;
    // Sized from the file: kept as a full-width count.
    size_t m_MuscleClipSize = 0;
    std::pair<float, float> m_CachedRange{0.0f, 0.0f};
};

ORVEX_DECLARE_CLASS(AnimationClip)

} // namespace Orvex
