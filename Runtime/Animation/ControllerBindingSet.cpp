// Runtime/Animation/ControllerBindingSet.cpp
#include "Runtime/Animation/ControllerBindingSet.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/ValueNameTable.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <vector>

namespace Orvex {

namespace {

// A binding of the animator's own that the runtime evaluates without a value slot.
constexpr uint8_t kAnimatorSlotlessCustomType = 8;

bool IsTransformBinding(const GenericBinding& binding) {
    return binding.classID == Transform::kClassID;
}

// Only transform bindings take more than one consecutive curve: attribute 2 on a transform takes
// 4, while the same attribute on another class takes 1. MergeClip and FillClipIndices both advance
// by this count, which keeps their curve positions in agreement.
uint32_t CurveCountOf(const GenericBinding& binding) {
    return IsTransformBinding(binding) ? ValueCountOfKind(binding.attribute) : 1;
}

// Transforms first, by kind then path; the rest by class, reference flag, custom type, path,
// script and attribute.
struct BindingOrder {
    // The merge table treats two bindings as one value when neither sorts before the other, so
    // this order also decides what is merged across clips. Two transform bindings match on
    // attribute and path alone; for the rest all six compared fields must agree.
    bool operator()(const GenericBinding& a, const GenericBinding& b) const {
        const int32_t classA = IsTransformBinding(a) ? -1 : a.classID;
        const int32_t classB = IsTransformBinding(b) ? -1 : b.classID;
        if (classA != classB)
            return classA < classB;
        // Comparing the attribute first groups the positions (1), then the rotations (2), then the
        // scales (3), whatever their paths.
        if (classA == -1)
            return a.attribute != b.attribute ? a.attribute < b.attribute : a.path < b.path;
        if (a.isPPtrCurve != b.isPPtrCurve)
            return a.isPPtrCurve < b.isPPtrCurve;
        if (a.customType != b.customType)
            return a.customType < b.customType;
        if (a.path != b.path)
            return a.path < b.path;
        if (a.script.GetInstanceID() != b.script.GetInstanceID())
            return a.script.GetInstanceID() < b.script.GetInstanceID();
        return a.attribute < b.attribute;
    }
};

// A state only moves upwards, from kNew to kConstant to kAnimated. MergeClip takes an entry out of
// kNew in the same step that creates it, so the later passes meet only the other two.
enum MergeState : int32_t { kNew = 0, kConstant = 2, kAnimated = 3 };

// The type and index mean "no value" until AssignValues runs, which needs the final state from all
// clips. The constant array has room for a rotation, the widest binding, and counts only while the
// state is kConstant.
struct MergeEntry {
    int32_t valueType = kNoValueKind;
    int32_t valueIndex = -1;
    int32_t state = kNew;
    float constant[4] = {};
};

using MergeTable = std::map<GenericBinding, MergeEntry, BindingOrder>;

// Neither pointer is owned. An entry is made only when the record's m_Clip is set, and
// FillClipIndices relies on that when it reads m_IndexArray.
struct BoundClip {
    const AnimationClip* clip;
    ControllerClipRecord* record;
};

// The constants belong to the transforms from index animatedTransforms on, packed one after
// another without gaps.
struct Lists {
    std::vector<GenericBinding> floats;
    std::vector<GenericBinding> objectReferences;
    std::vector<TransformBinding> transforms;
    std::vector<float> constants;
    uint32_t animatedTransforms = 0;
    uint32_t kindCounts[3] = {};
};

const Clip* ClipOf(const ControllerClipRecord& record) {
    return record.m_Clip != nullptr ? record.m_Clip->m_Clip.Get() : nullptr;
}

// Walks the clip's bindings with v as the index of each binding's first curve. Curves are numbered
// streamed first, then dense, then constant. Without clip data both counts are 0 and each binding
// becomes kAnimated, which is why the constant branch can use the clip pointer unchecked.
void MergeClip(const BoundClip& bound, MergeTable& table) {
    const Clip* clip = ClipOf(*bound.record);
    const uint32_t animatedCurves = clip != nullptr ? clip->m_StreamedClip.curveCount + clip->m_DenseClip.m_CurveCount : 0;
    const uint32_t constantCount = clip != nullptr ? clip->m_ConstantClip.data.size : 0;
    uint64_t v = 0;
    for (const GenericBinding& binding : bound.clip->m_ClipBindingConstant.genericBindings) {
        MergeEntry& entry = table[binding];
        const uint32_t curves = CurveCountOf(binding);
        // A constant curve whose values the clip does not hold counts as animated.
        if (v < animatedCurves || !IsTransformBinding(binding) || v - animatedCurves + curves > constantCount) {
            entry.state = kAnimated;
        } else {
            // With 10 animated curves and 7 constants, a position at v = 10 reads constants 0 to 2
            // and a rotation at v = 13 reads 3 to 6, since 13 - 10 + 4 = 7 still fits. A position
            // at 17 would need 10 and counts as animated. The condition tests v against
            // animatedCurves first so that the unsigned subtraction cannot wrap.
            const float* values = clip->m_ConstantClip.data.begin() + (v - animatedCurves);
            if (entry.state == kNew) {
                std::memcpy(entry.constant, values, curves * sizeof(float));
                entry.state = kConstant;
            } else if (entry.state == kConstant && std::memcmp(entry.constant, values, curves * sizeof(float)) != 0) {
                // The values are compared as bytes, so 0.0 and -0.0 count as different. One
                // differing clip is enough, and no later clip turns the entry back.
                entry.state = kAnimated;
            }
        }
        v += curves;
    }
}

// Types and indices in value order, then the three lists.
void AssignValues(const std::vector<MergeTable::value_type*>& ordered, Lists& lists) {
    for (MergeTable::value_type* item : ordered) {
        const GenericBinding& binding = item->first;
        MergeEntry& entry = item->second;
        if (IsTransformBinding(binding) && binding.attribute >= kTransformPosition &&
            binding.attribute <= kTransformScale) {
            // Attributes 1, 2 and 3 become the position, quaternion and scale value kinds by
            // offset, so those kinds have to stay consecutive and in that order. The index counts
            // within the kind: the third rotation gets 2 however many positions come before it.
            entry.valueType = static_cast<int32_t>(kPositionValueKind + binding.attribute - 1);
            entry.valueIndex = static_cast<int32_t>(lists.kindCounts[binding.attribute - 1]++);
            lists.transforms.push_back({binding.path, binding.attribute});
            // The caller passes animated entries before constant ones, so the last size stored
            // here is the number of animated transforms: with 5 animated and 2 constant it stays
            // at 5.
            if (entry.state == kAnimated)
                lists.animatedTransforms = static_cast<uint32_t>(lists.transforms.size());
            else
                lists.constants.insert(lists.constants.end(), entry.constant, entry.constant + CurveCountOf(binding));
        } else if (binding.isPPtrCurve != 0) {
            entry.valueType = kIntValueKind;
            entry.valueIndex = static_cast<int32_t>(lists.objectReferences.size());
            lists.objectReferences.push_back(binding);
        } else if (binding.classID == Animator::kClassID && binding.customType == kAnimatorSlotlessCustomType) {
            // The binding gets no slot and no list entry but still occupies a curve in the clip,
            // so FillClipIndices has to count past it.
            entry.valueType = kNoValueKind;
            entry.valueIndex = -1;
        } else {
            entry.valueType = kFloatValueKind;
            entry.valueIndex = static_cast<int32_t>(lists.floats.size());
            lists.floats.push_back(binding);
        }
    }
}

// An element of -1 marks a value that the clip has no curve for. Null comes back for an empty kind
// and for a failed allocation alike, and FillClipIndices skips the array in both cases.
int16_t* NewIndexArray(uint32_t count, kinvar::memory::Allocator& allocator) {
    if (count == 0)
        return nullptr;
    auto* indices = static_cast<int16_t*>(allocator.Allocate(sizeof(int16_t) * count, alignof(int16_t)));
    if (indices != nullptr)
        std::fill(indices, indices + count, int16_t(-1));
    return indices;
}

int32_t ArrayOfValueType(int32_t valueType) {
    switch (valueType) {
    case kPositionValueKind: return ControllerClipRecord::kPositionIndices;
    case kQuaternionValueKind: return ControllerClipRecord::kRotationIndices;
    case kScaleValueKind: return ControllerClipRecord::kScaleIndices;
    case kFloatValueKind: return ControllerClipRecord::kFloatIndices;
    case kIntValueKind: return ControllerClipRecord::kObjectReferenceIndices;
    default: return -1;
    }
}

void FillClipIndices(const BoundClip& bound, const MergeTable& table, const Lists& lists,
                     kinvar::memory::Allocator& allocator) {
    ControllerClipRecord& record = *bound.record;
    // The sizes must stand in the order of the index-array constants that ArrayOfValueType
    // returns, because both select the same array.
    const uint32_t sizes[ControllerClipRecord::kIndexArrayCount] = {
        lists.kindCounts[0], lists.kindCounts[1], lists.kindCounts[2], static_cast<uint32_t>(lists.floats.size()),
        static_cast<uint32_t>(lists.objectReferences.size())};
    for (int32_t a = 0; a < ControllerClipRecord::kIndexArrayCount; ++a)
        record.m_Indices[a] = NewIndexArray(sizes[a], allocator);
    // s numbers the curves as MergeClip does, and last ends after the final binding that some clip
    // animates. With an animated position (curves 0 to 2), an animated float (3) and a rotation
    // constant everywhere (4 to 7), last is 4 and the rotation is left out; if another clip
    // animates that rotation, last is 8 here too.
    uint64_t s = 0;
    uint64_t last = 0;
    bool tooMany = false;
    for (const GenericBinding& binding : bound.clip->m_ClipBindingConstant.genericBindings) {
        const MergeEntry& entry = table.at(binding);
        const int32_t array = ArrayOfValueType(entry.valueType);
        if (array >= 0 && record.m_Indices[array] != nullptr) {
            // The arrays are 16-bit: curves past 32767 cannot be reached.
            if (s <= INT16_MAX)
                record.m_Indices[array][entry.valueIndex] = static_cast<int16_t>(s);
            else
                tooMany = true;
        }
        s += CurveCountOf(binding);
        if (entry.state == kAnimated)
            last = s;
    }
    if (tooMany)
        ReportError(__LINE__, "An animation clip has more than 32767 curves; the later ones are not played",
                    bound.clip->GetInstanceID());
    // Curves named by m_IndexArray must lie inside the evaluated range as well: index 20 raises
    // the count to at least 21, while -1 adds nothing. The 64-bit type keeps the added 1 from
    // overflowing.
    int64_t evaluation = static_cast<int64_t>(std::min<uint64_t>(last, UINT32_MAX));
    for (size_t i = 0; i < ClipMuscleConstant::kIndexCount; ++i)
        evaluation = std::max<int64_t>(evaluation, int64_t(record.m_Clip->m_IndexArray[i]) + 1);
    record.m_EvaluationCount = static_cast<uint32_t>(evaluation);
}

ValueArrayConstant* BuildValueConstant(const Lists& lists, const MergeTable& table,
                                       kinvar::memory::Allocator& allocator) {
    const uint32_t count =
        static_cast<uint32_t>(lists.floats.size() + lists.objectReferences.size() + lists.transforms.size());
    ValueArrayConstant* constant = ValueArrayConstantCreate(kFloatValueKind, count, allocator);
    // The loops write exactly count entries, so they run only when the array has that size.
    if (constant == nullptr || constant->m_ValueArray.size != count)
        return constant;
    uint32_t position = 0;
    for (const auto* list : {&lists.floats, &lists.objectReferences}) {
        for (const GenericBinding& binding : *list) {
            const MergeEntry& entry = table.at(binding);
            constant->m_ValueArray[position++] = {binding.attribute, 0, static_cast<uint32_t>(entry.valueType),
                                                  static_cast<uint32_t>(entry.valueIndex)};
        }
    }
    // Counting again per kind reproduces the indices from AssignValues, because the transforms
    // were listed in the order those indices were handed out. Changing one order alone would
    // connect curves to the wrong transforms.
    uint32_t kindIndex[3] = {};
    for (const TransformBinding& transform : lists.transforms) {
        ValueConstant& value = constant->m_ValueArray[position++];
        value.m_ID = transform.pathHash;
        value.m_Type = kPositionValueKind + transform.kind - 1;
        value.m_Index = kindIndex[transform.kind - 1]++;
    }
    return constant;
}

void BuildLayerMasks(const ControllerConstant& controller, ControllerClipSet& clipSet,
                     kinvar::memory::Allocator& allocator) {
    const ValueArrayConstant& values = *clipSet.m_Values;
    for (uint32_t l = 0; l < clipSet.m_LayerCount; ++l) {
        ValueArrayMask* mask = ValueArrayMaskCreate(values, allocator);
        clipSet.m_LayerMasks[l] = mask;
        const LayerConstant* layer = controller.m_LayerArray[l];
        const SkeletonMask* skeletonMask = layer != nullptr ? layer->m_SkeletonMask.Get() : nullptr;
        const bool everything = skeletonMask == nullptr || skeletonMask->m_Data.size == 0;
        for (uint32_t v = 0; mask != nullptr && v < values.m_ValueArray.size; ++v) {
            const ValueConstant& value = values.m_ValueArray[v];
            // Floats are included whatever the skeleton mask says. Starting from true when there
            // is no mask also keeps the search loop from reading a null skeletonMask.
            bool included = everything || value.m_Type == kFloatValueKind;
            for (uint32_t e = 0; !included && e < skeletonMask->m_Data.size; ++e)
                included = skeletonMask->m_Data[e].m_Weight > 0.0f && skeletonMask->m_Data[e].m_PathHash == value.m_ID;
            if (uint8_t* flag = ValueArrayMaskFlag(*mask, value))
                *flag = included ? 1 : 0;
        }
    }
}

void BindParameters(const ControllerConstant& controller, const Lists& lists, ControllerClipSet& clipSet) {
    for (uint32_t f = 0; f < lists.floats.size(); ++f) {
        if (lists.floats[f].classID != Animator::kClassID)
            continue;
        // f is also the float's value index, since AssignValues numbers floats by list position.
        // If floats[4] carries the ID of parameter 2, entry 2 becomes 4; when two floats match one
        // parameter, the later one wins.
        const int32_t parameter = ValueArrayConstantFindIndex(controller.m_Values.Get(), lists.floats[f].attribute);
        if (parameter >= 0 && static_cast<uint32_t>(parameter) < clipSet.m_ValueCount)
            clipSet.m_ParameterBindingIndex[parameter] = static_cast<int32_t>(f);
    }
    // This search goes through the merged values, not the controller's own. The number kept is the
    // value's index within its kind, not its position in the value array.
    const int32_t gravity = ValueArrayConstantFindIndex(clipSet.m_Values, ValueNameID(kGravityWeightValueName));
    clipSet.m_GravityWeightIndex =
        gravity >= 0 ? static_cast<int32_t>(clipSet.m_Values->m_ValueArray[static_cast<uint32_t>(gravity)].m_Index) : -1;
}

// A copy of exactly the list's length; null for an empty list. False when memory ran out.
template <class T>
bool CopyList(const std::vector<T>& list, uint32_t& count, T*& out, kinvar::memory::Allocator& allocator) {
    count = 0;
    out = nullptr;
    if (list.empty())
        return true;
    out = static_cast<T*>(allocator.Allocate(sizeof(T) * list.size(), alignof(T)));
    if (out == nullptr)
        return false;
    std::uninitialized_copy(list.begin(), list.end(), out);
    count = static_cast<uint32_t>(list.size());
    return true;
}

} // namespace

uint32_t ValueCountOfKind(uint32_t kind) {
    switch (kind) {
    case kTransformRotation: return 4;
    case kTransformPosition:
    case kTransformScale: return 3;
    default: return 1;
    }
}

ControllerBindingSet* BuildControllerBindingSet(const ControllerConstant* controller,
                                                const DynamicArray<PPtr<AnimationClip>>& clips,
                                                kinvar::memory::Allocator& allocator) {
    if (controller == nullptr)
        return nullptr;
    ControllerClipSet* clipSet = CreateControllerClipSet(*controller, static_cast<uint32_t>(clips.size()), allocator);
    void* memory = clipSet != nullptr ? allocator.Allocate(sizeof(ControllerBindingSet), alignof(ControllerBindingSet)) : nullptr;
    if (memory == nullptr) {
        DestroyControllerClipSet(clipSet, allocator);
        return nullptr;
    }
    // The member initialisers null the list pointers, so DestroyControllerBindingSet can clean up
    // after a failure at any later step. Once clipTables is set, the clip set belongs to this
    // object and is released with it.
    auto* set = new (memory) ControllerBindingSet();
    set->clipTables = clipSet;

    std::vector<BoundClip> bound;
    for (uint32_t i = 0; i < clips.size(); ++i) {
        ControllerClipRecord& record = clipSet->m_Clips[i];
        const AnimationClip* clip = PPtr<AnimationClip>::Resolve(clips[i].GetInstanceID());
        record.m_Clip = clip != nullptr ? clip->GetRuntimeClip() : nullptr;
        // The record is numbered before the check for a missing clip, so records and input clips
        // match index for index.
        record.m_ClipIndex = static_cast<int32_t>(i);
        if (record.m_Clip == nullptr)
            continue;
        // This points into the clip's own data, so the mapping has to stay in place for as long as
        // the record is used.
        record.m_ObjectReferenceMapping = &clip->m_ClipBindingConstant.pptrCurveMapping;
        bound.push_back({clip, &record});
    }

    // All clips are merged before any value is assigned, because the last one can still turn a
    // constant binding into an animated one. Pointers to the table's items stay valid since
    // std::map does not move its nodes.
    MergeTable table;
    for (const BoundClip& clip : bound)
        MergeClip(clip, table);
    std::vector<MergeTable::value_type*> ordered;
    for (const int32_t state : {kAnimated, kConstant})
        for (auto& item : table)
            if (item.second.state == state)
                ordered.push_back(&item);
    Lists lists;
    AssignValues(ordered, lists);
    for (const BoundClip& clip : bound)
        FillClipIndices(clip, table, lists, allocator);

    clipSet->m_Values = BuildValueConstant(lists, table, allocator);
    clipSet->m_Reserved = 4;
    // The chain stops at the first failed allocation, and the lists not yet reached keep their
    // null pointers and zero counts for the cleanup.
    const bool complete = clipSet->m_Values != nullptr && CopyList(lists.floats, set->floatBindingCount, set->floatBindings, allocator) &&
                          CopyList(lists.objectReferences, set->objectReferenceBindingCount, set->objectReferenceBindings, allocator) &&
                          CopyList(lists.transforms, set->transformBindingCount, set->transformBindings, allocator) &&
                          CopyList(lists.constants, set->constantValueCount, set->constantValues, allocator);
    if (!complete) {
        ReportError(__LINE__, "No memory for a controller's binding set");
        DestroyControllerBindingSet(set, allocator);
        return nullptr;
    }
    set->animatedTransformCount = lists.animatedTransforms;
    // Both calls dereference m_Values, so they have to come after the completeness check.
    BuildLayerMasks(*controller, *clipSet, allocator);
    BindParameters(*controller, lists, *clipSet);
    return set;
}

void DestroyControllerBindingSet(ControllerBindingSet* set, kinvar::memory::Allocator& allocator) {
    if (set == nullptr)
        return;
    allocator.Deallocate(set->floatBindings);
    allocator.Deallocate(set->objectReferenceBindings);
    allocator.Deallocate(set->transformBindings);
    allocator.Deallocate(set->constantValues);
    DestroyControllerClipSet(set->clipTables, allocator);
    // The set's own memory goes last, because its fields are read to release everything else.
    allocator.Deallocate(set);
}

} // namespace Orvex
