// Runtime/Animation/AnimationClip.cpp
#include "Runtime/Animation/AnimationClip.h"

#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Meshes/CompressedAnimationCurve.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

namespace Orvex {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// An inverted range that doubles as the "not computed yet" mark. Any finite time folded in with
// min and max replaces both ends, so the first curve needs no special case, and infinities compare
// equal to themselves, so a plain comparison detects the mark.
constexpr std::pair<float, float> kRangeToCompute{kInfinity, -kInfinity};

// A single slot for the whole process: installing another callback replaces the previous one, and
// null turns the calls off.
AnimationClipChangedCallback g_ClipChanged = nullptr;

// The stored node flags of the clip's lists and of its two switches.
constexpr uint32_t kListFlags = 0x1;
constexpr uint32_t kToggleFlags = 0x10;
// Tolerance for the negative key check: a first key at -0.000001 passes without a message, one at
// -0.01 is reported.
constexpr float kNegativeKeyTime = -0.00001f;

// Widens the range in place, so calls for several lists accumulate. With curves spanning 0.5 to 2
// and 0 to 1, the range ends as 0 to 2; an empty list leaves it as it was.
template <class Curves>
void EncapsulateCurveRanges(const Curves& curves, std::pair<float, float>& range) {
    for (const auto& record : curves) {
        const std::pair<float, float> own = record.curve.GetRange();
        range.first = std::min(range.first, own.first);
        range.second = std::max(range.second, own.second);
    }
}

} // namespace

void SetAnimationClipChangedCallback(AnimationClipChangedCallback callback) {
    g_ClipChanged = callback;
}

AnimationClip::AnimationClip(MemLabelId label, ObjectCreationMode mode) : Motion(label, mode) {
    // The list must be a valid empty head from the start, since the callback receives it and the
    // destructor unlinks it even if no state ever joined.
    m_AnimationStateList.MakeEmptyHead();
}

AnimationClip::~AnimationClip() {
    // A null clip tells the callback that the clip is going away. It has to run before UnlinkAll,
    // while the states are still reachable through the list.
    if (g_ClipChanged != nullptr)
        g_ClipChanged(nullptr, m_AnimationStateList);
    ReleaseMuscleClip();
    NotifyUsers(kOnDidModifyMotion);
    m_AnimationStateList.UnlinkAll();
}

// The record lives in the clip allocator, so the pointer is dropped together with the memory.
// Zeroing the size makes GetRuntimeClip answer null, and the bindings go too, as they belong to
// the released data.
void AnimationClip::ReleaseMuscleClip() {
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_ClipAllocator.ReleaseAll();
    m_ClipBindingConstant.genericBindings.clear();
    m_ClipBindingConstant.pptrCurveMapping.clear();
}

void AnimationClip::OnLoaded(int32_t awakeMode) {
    Motion::OnLoaded(awakeMode);
    NotifyUsers(kOnDidModifyMotion);
    // The curves may have been replaced by the load, so the cached range is discarded before the
    // callback runs; a handler that asks for the range gets a freshly computed one.
    m_CachedRange = kRangeToCompute;
    if (g_ClipChanged != nullptr)
        g_ClipChanged(this, m_AnimationStateList);
}

void AnimationClip::CheckConsistency() {
    Motion::CheckConsistency();
    // A type outside the legacy to humanoid range turns the clip into a legacy one without muscle
    // data.
    if (m_AnimationType >= kLegacy && m_AnimationType <= kHumanoid)
        return;
    ReleaseMuscleClip();
    m_AnimationType = kLegacy;
}

// Computes the range on first use and caches it. Code that changes curves, events or the sample
// rate afterwards must reset m_CachedRange, or the old range keeps being returned.
std::pair<float, float> AnimationClip::GetRange() {
    if (m_CachedRange != kRangeToCompute)
        return m_CachedRange;
    std::pair<float, float> range = kRangeToCompute;
    EncapsulateCurveRanges(m_RotationCurves, range);
    EncapsulateCurveRanges(m_PositionCurves, range);
    EncapsulateCurveRanges(m_ScaleCurves, range);
    EncapsulateCurveRanges(m_FloatCurves, range);
    // A reference curve holds its last object for one frame past its last key.
    for (const PPtrCurve& record : m_PPtrCurves) {
        if (record.curve.empty())
            continue;
        range.first = std::min(range.first, record.curve.front().time);
        // At 60 samples per second a last key at 2.0 extends the range to about 2.017.
        range.second = std::max(range.second, record.curve.back().time + 1.0f / m_SampleRate);
    }
    // Reading only the first and last event relies on the events being sorted by time.
    if (!m_Events.empty()) {
        range.first = std::min(range.first, m_Events.front().time);
        range.second = std::max(range.second, m_Events.back().time);
    }
    // Nothing contributed a time, so the clip gets a length of one second instead of an infinite
    // range. A lone event at 0.5 does contribute and gives 0.5 to 0.5.
    if (range == kRangeToCompute)
        range = {0.0f, 1.0f};
    m_CachedRange = range;
    return range;
}

// Fires the events passed between two clip times. Going from 0.2 to 0.5 skips an event at 0.2 and
// fires one at 0.5; the next window, starting at 0.5, does not repeat it.
void AnimationClip::FireAnimationEvents(float from, float to, Component& receiver) {
    if (from == to || m_Events.empty())
        return;
    // Indices, not iterators: handlers run script code.
    if (from < to) {
        // An event at 0 fires when the window starts at 0; the window is open at its start.
        size_t i = 0;
        if (from == 0.0f && m_Events[0].time == 0.0f)
            FireEvent(m_Events[i++], nullptr, receiver);
        for (; i < m_Events.size(); ++i)
            if (from < m_Events[i].time && m_Events[i].time <= to)
                FireEvent(m_Events[i], nullptr, receiver);
        return;
    }
    // Time moved backwards, which is treated as a wrap past the end: the rest of the clip fires
    // first, then its beginning. From 0.9 to 0.2, an event at 0.95 comes before one at 0.1.
    for (size_t i = 0; i < m_Events.size(); ++i)
        if (m_Events[i].time > from)
            FireEvent(m_Events[i], nullptr, receiver);
    for (size_t i = 0; i < m_Events.size(); ++i)
        if (m_Events[i].time < to)
            FireEvent(m_Events[i], nullptr, receiver);
}

// The size decides, not the pointer: writing a clip without muscle data still creates a record,
// and that one must not count as a runtime clip.
ClipMuscleConstant* AnimationClip::GetRuntimeClip() const {
    return m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

// The size is set first because EnsureMuscleClip reserves by it. A record that already exists is
// returned as it is, without a new reservation.
ClipMuscleConstant* AnimationClip::EditMuscleClip(size_t storedSize) {
    m_MuscleClipSize = storedSize;
    return EnsureMuscleClip(storedSize) ? m_MuscleClip : nullptr;
}

bool AnimationClip::IsAnimatorClip() const {
    return m_AnimationType == kGeneric || m_AnimationType == kHumanoid;
}

// Creates the record only once and reports a failed allocation. Reading passes the bytes left in
// the stream, while writing and editing pass the size itself.
bool AnimationClip::EnsureMuscleClip(size_t bytesLeft) {
    if (m_MuscleClip != nullptr)
        return true;
    m_ClipAllocator.Reserve(m_MuscleClipSize, bytesLeft);
    m_MuscleClip = CreateClipMuscleConstant(m_ClipAllocator);
    if (m_MuscleClip == nullptr)
        ReportError(112, "No memory for an animation clip's muscle clip", GetInstanceID());
    return m_MuscleClip != nullptr;
}

// The compression switch has to be transferred here, ahead of the rotation lists, because
// TransferRead picks the list to fill by it.
template <class TransferFunction>
void AnimationClip::TransferHead(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    transfer.Transfer(m_Compressed, "m_Compressed", kToggleFlags);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", kToggleFlags);
    transfer.Align();
}

template <class TransferFunction>
void AnimationClip::TransferCurvesAndSettings(TransferFunction& transfer) {
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kListFlags);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kListFlags);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kListFlags);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kListFlags);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    // The stored size is 32 bits wide, so larger values are clamped. The same code serves reading
    // and writing, hence the assignment back; on reading, the size must arrive before
    // EnsureMuscleClip reserves memory by it.
    uint32_t size = static_cast<uint32_t>(std::min<size_t>(m_MuscleClipSize, UINT32_MAX));
    transfer.Transfer(size, "m_MuscleClipSize");
    m_MuscleClipSize = size;
}

template <class TransferFunction>
void AnimationClip::TransferTail(TransferFunction& transfer) {
    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    transfer.Transfer(m_Events, "m_Events", kListFlags);
}

void AnimationClip::TransferWrite(BinaryTransferWriter& transfer) {
    TransferHead(transfer);
    std::vector<QuaternionCurve> noRotations;
    std::vector<CompressedAnimationCurve> compressed;
    if (m_Compressed)
        CompressRotationCurves(compressed);
    // Both rotation lists are always written, one of them empty, so the field layout is the same
    // for either form.
    transfer.Transfer(m_Compressed ? noRotations : m_RotationCurves, "m_RotationCurves", kListFlags);
    transfer.Transfer(compressed, "m_CompressedRotationCurves", kListFlags);
    TransferCurvesAndSettings(transfer);
    if (EnsureMuscleClip(m_MuscleClipSize))
        m_MuscleClip->Transfer(transfer, m_ClipAllocator);
    TransferTail(transfer);
}

void AnimationClip::TransferRead(BinaryTransferReader& transfer) {
    TransferHead(transfer);
    // Only the list of the stored form carries data; the other is read past.
    std::vector<QuaternionCurve> storedRotations;
    std::vector<CompressedAnimationCurve> compressed;
    // Both operands are lvalues of one type, so the choice is a reference and the read fills the
    // member itself, not a copy.
    transfer.Transfer(m_Compressed ? storedRotations : m_RotationCurves, "m_RotationCurves", kListFlags);
    transfer.Transfer(compressed, "m_CompressedRotationCurves", kListFlags);
    // Rebuilds m_RotationCurves from the compressed list, so the rest of the class works on plain
    // curves whichever form was stored.
    if (m_Compressed)
        DecompressRotationCurves(compressed);
    TransferCurvesAndSettings(transfer);
    if (EnsureMuscleClip(transfer.GetCachedReader().GetBytesLeft()))
        m_MuscleClip->Transfer(transfer, m_ClipAllocator);
    TransferTail(transfer);
}

// Leaves out the rotation, position and scale curves and the plain settings, and visits the float
// and reference curves and the tail.
void AnimationClip::TransferRemap(RemapPPtrTransfer& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kListFlags);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kListFlags);
    if (m_MuscleClip == nullptr)
        m_ClipAllocator.Reserve(m_MuscleClipSize, m_MuscleClipSize);
    TransferTail(transfer);
}

void AnimationClip::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "AnimationClip", this, kMetaNone);
    transfer.SetVersion(kVersion);
    TransferHead(transfer);
    // Empty local lists are enough here, as only the shape of the fields is described. The field
    // order has to follow TransferWrite.
    std::vector<QuaternionCurve> rotations;
    std::vector<CompressedAnimationCurve> compressed;
    transfer.Transfer(rotations, "m_RotationCurves", kListFlags);
    transfer.Transfer(compressed, "m_CompressedRotationCurves", kListFlags);
    TransferCurvesAndSettings(transfer);
    if (m_MuscleClip == nullptr)
        m_ClipAllocator.Reserve(m_MuscleClipSize, m_MuscleClipSize);
    // The record being described is built in a local allocator, so describing the type never
    // creates the clip's own muscle clip. The allocator must outlive the transfer that uses the
    // record.
    kinvar::memory::ChainedAllocator scratch(sizeof(ClipMuscleConstant) + 256);
    if (ClipMuscleConstant* shape = CreateClipMuscleConstant(scratch))
        TransferAllocatedRecord(transfer, *shape, "m_MuscleClip", scratch);
    TransferTail(transfer);
    transfer.EndField();
}

void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& compressed) {
    compressed.resize(m_RotationCurves.size());
    bool logged = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i) {
        const QuaternionCurve& rotation = m_RotationCurves[i];
        compressed[i].Compress(rotation.curve);
        compressed[i].m_Path = rotation.path;
        // Only the first key is tested, which is enough when keys are sorted by time. The message
        // appears once per call however many curves are affected, and the curve is compressed
        // regardless.
        if (logged || rotation.curve.GetKeyCount() == 0 || rotation.curve.GetKey(0).time >= kNegativeKeyTime)
            continue;
        const std::string message = std::string("Animation Clip ") + GetName() +
                                    " contains negative time keys. This may cause your animation to look wrong, as "
                                    "negative time keys are not supported in compressed animation clips!";
        ReportLogMessage(message.c_str(), 0, "", 0, kLogMessage, GetInstanceID(), 0);
        logged = true;
    }
}

void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed) {
    // Entries pair up by index, so resizing first also drops rotation curves left from earlier
    // contents.
    m_RotationCurves.resize(compressed.size());
    for (size_t i = 0; i < compressed.size(); ++i) {
        compressed[i].Decompress(m_RotationCurves[i].curve);
        m_RotationCurves[i].path = compressed[i].m_Path;
    }
}

void AnimationClip::InitializeClass() {
    // Lets data that names the field m_UseCompression fill the m_Compressed switch read in
    // TransferHead.
    RegisterFieldRename("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldRename("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

ORVEX_IMPLEMENT_CLASS(AnimationClip, AnimationClip::kClassID, Motion::kClassID, &AnimationClip::InitializeClass)

} // namespace Orvex
