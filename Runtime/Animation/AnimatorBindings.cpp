// Runtime/Animation/AnimatorBindings.cpp
#include "Runtime/Animation/AnimatorBindings.h"

#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Runtime/RecordAllocation.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Orvex {

namespace {

constexpr int32_t kRectTransformClassID = 224;
constexpr int32_t kOnLoadedAfterAnimatorWrite = 16;
constexpr float kConstantTolerance = 1e-5f;

// Null for no elements as for no memory; the callers tell the two apart by the count.
template <class T>
T* NewElements(uint32_t count, kinvar::memory::Allocator& allocator) {
    T* elements = nullptr;
    NewArray(elements, count, allocator);
    return elements;
}

const Skeleton* AvatarSkeletonOf(const AvatarConstant* avatar) {
    return avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
}

int32_t FindSkeletonNode(const AvatarConstant* avatar, uint32_t pathHash) {
    const Skeleton* skeleton = AvatarSkeletonOf(avatar);
    return skeleton != nullptr ? skeleton->FindNodeIndex(pathHash) : -1;
}

int32_t FindNameID(const AvatarConstant* avatar, uint32_t pathHash) {
    if (avatar == nullptr)
        return -1;
    const OffsetArray<uint32_t>& ids = avatar->m_SkeletonNameIDArray;
    for (uint32_t i = 0; !ids.data.IsNull() && i < ids.size; ++i)
        if (ids[i] == pathHash)
            return static_cast<int32_t>(i);
    return -1;
}

// The avatar's pose transform of a skeleton node, or null.
const xform* AvatarPoseOf(const AvatarConstant* avatar, int32_t node) {
    const SkeletonPose* pose = avatar != nullptr ? avatar->m_AvatarSkeletonPose.Get() : nullptr;
    if (pose == nullptr || node < 0 || static_cast<uint32_t>(node) >= pose->m_X.size)
        return nullptr;
    return &pose->m_X[static_cast<uint32_t>(node)];
}

const TransformPathEntry* FindPath(const std::vector<TransformPathEntry>& paths, uint32_t pathHash) {
    for (const TransformPathEntry& entry : paths)
        if (entry.pathHash == pathHash)
            return &entry;
    return nullptr;
}

float4 ToFloat4(const Vector3f& v) {
    return {v.x, v.y, v.z, 0.0f};
}

float4 ToFloat4(const Quaternionf& q) {
    return {q.x, q.y, q.z, q.w};
}

Vector3f ToVector3(const float4& v) {
    return {v.x, v.y, v.z};
}

// Reciprocal square root refined by two Newton steps, as the runtime normalises rotations.
Quaternionf Normalized(const float4& q) {
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    float r = 1.0f / std::sqrt(lengthSquared);
    for (int step = 0; step < 2; ++step)
        r = r * (1.5f - 0.5f * lengthSquared * r * r);
    return {q.x * r, q.y * r, q.z * r, q.w * r};
}

float4 CurrentLocalValue(const Transform& transform, uint32_t kind) {
    switch (kind) {
    case kTransformPosition: return ToFloat4(transform.GetLocalPosition());
    case kTransformRotation: return ToFloat4(transform.GetLocalRotation());
    default: return ToFloat4(transform.GetLocalScale());
    }
}

bool IsRectTransform(const Transform& transform) {
    return Object::IsDerivedFrom(transform.GetClassID(), kRectTransformClassID);
}

// ---------------------------------------------------------------------------------------------
// Destroyed targets

void ClearTargetsOf(BoundCurve* targets, uint32_t count, const Object* object) {
    for (uint32_t i = 0; targets != nullptr && i < count; ++i)
        if (targets[i].targetObject == object)
            targets[i] = BoundCurve();
}

void OnBoundSetTargetEvent(void* userData, Object* sender, int32_t eventCode) {
    if (eventCode != kWillDestroyEvent)
        return;
    auto& boundSet = *static_cast<AnimatorBoundSet*>(userData);
    ClearTargetsOf(boundSet.transformTargets, boundSet.transformCount, sender);
    ClearTargetsOf(boundSet.floatTargets, boundSet.floatCount, sender);
    ClearTargetsOf(boundSet.objectReferenceTargets, boundSet.objectReferenceCount, sender);
}

void OnAvatarTransformEvent(void* userData, Object* sender, int32_t eventCode) {
    if (eventCode != kWillDestroyEvent)
        return;
    auto& binding = *static_cast<AvatarTransformBinding*>(userData);
    for (uint32_t i = 0; binding.nodeTransforms != nullptr && i < binding.nodeCount; ++i)
        if (binding.nodeTransforms[i] == sender)
            binding.nodeTransforms[i] = nullptr;
    for (uint32_t i = 0; binding.exposed != nullptr && i < binding.exposedCount; ++i)
        if (binding.exposed[i].transform == sender)
            binding.exposed[i].transform = nullptr;
}

void Listen(Object* object, ObjectEventCallback callback, void* userData) {
    if (object != nullptr && !object->HasEvent(callback, userData))
        object->AddEvent(callback, userData);
}

void StopListening(Object* object, ObjectEventCallback callback, void* userData) {
    if (object != nullptr)
        object->RemoveEvent(callback, userData);
}

template <class Function>
void ForEachTarget(const AnimatorBoundSet& boundSet, Function function) {
    for (uint32_t i = 0; i < boundSet.transformCount; ++i)
        function(boundSet.transformTargets[i]);
    for (uint32_t i = 0; i < boundSet.floatCount; ++i)
        function(boundSet.floatTargets[i]);
    for (uint32_t i = 0; i < boundSet.objectReferenceCount; ++i)
        function(boundSet.objectReferenceTargets[i]);
}

// ---------------------------------------------------------------------------------------------
// Binding values

// The count of transform bindings to bind: constant ones past it equal the defaults.
uint32_t CheckConstants(const ControllerBindingSet& set, const std::vector<const TransformPathEntry*>& found,
                        const AvatarConstant* avatar, TransformPathMode mode) {
    uint32_t result = set.animatedTransformCount;
    uint32_t offset = 0;
    for (uint32_t i = set.animatedTransformCount; i < set.transformBindingCount; ++i) {
        const TransformBinding& binding = set.transformBindings[i];
        const uint32_t count = ValueCountOfKind(binding.kind);
        float current[4] = {};
        bool known = false;
        if (mode == kPathsBySkeleton && found[i] != nullptr) {
            const float4 value = CurrentLocalValue(*found[i]->transform, binding.kind);
            std::copy(&value.x, &value.x + 4, current);
            known = true;
        } else if (const xform* pose = mode == kPathsByNameID ? AvatarPoseOf(avatar, FindSkeletonNode(avatar, binding.pathHash)) : nullptr) {
            const float4& value = binding.kind == kTransformPosition ? pose->t : binding.kind == kTransformRotation ? pose->q : pose->s;
            std::copy(&value.x, &value.x + 4, current);
            known = true;
        }
        for (uint32_t c = 0; known && c < count && offset + c < set.constantValueCount; ++c)
            if (!(std::fabs(current[c] - set.constantValues[offset + c]) < kConstantTolerance))
                result = i + 1;
        offset += count;
    }
    return result;
}

void FillNodeValueIndices(AvatarValueBinding& binding, const ControllerBindingSet& set, uint32_t bound,
                          const std::vector<const TransformPathEntry*>& found, TransformPathMode mode) {
    int32_t counters[3] = {-1, -1, -1};
    for (uint32_t i = 0; i < bound; ++i) {
        const TransformBinding& transform = set.transformBindings[i];
        if (transform.kind < kTransformPosition || transform.kind > kTransformScale)
            continue;
        const int32_t index = ++counters[transform.kind - 1];
        const int32_t node = mode == kPathsBySkeleton ? (found[i] != nullptr ? found[i]->skeletonIndex : -1)
                                                      : FindSkeletonNode(binding.avatar, transform.pathHash);
        if (binding.nodeValueIndices == nullptr || node < 0 || static_cast<uint32_t>(node) >= binding.nodeCount)
            continue;
        SkeletonNodeValueIndices& slots = binding.nodeValueIndices[node];
        (transform.kind == kTransformPosition ? slots.positionIndex
         : transform.kind == kTransformRotation ? slots.rotationIndex
                                                : slots.scaleIndex) = index;
    }
}

void FillLayerRootMotion(AvatarValueBinding& binding, const ControllerConstant& controller) {
    const Skeleton* skeleton = AvatarSkeletonOf(binding.avatar);
    const int32_t rootBone = binding.avatar != nullptr ? binding.avatar->m_RootMotionBoneIndex : -1;
    const uint32_t node = rootBone < 0 ? 0 : static_cast<uint32_t>(rootBone);
    const bool hasNode = skeleton != nullptr && !skeleton->m_ID.IsNull() && node < skeleton->m_NodeCount;
    for (uint32_t l = 0; binding.layerUsesRootMotionBone != nullptr && l < binding.layerCount; ++l) {
        const LayerConstant* layer = controller.m_LayerArray[l];
        const SkeletonMask* mask = layer != nullptr ? layer->m_SkeletonMask.Get() : nullptr;
        bool uses = false;
        for (uint32_t e = 0; hasNode && mask != nullptr && e < mask->m_Data.size; ++e)
            uses |= mask->m_Data[e].m_PathHash == skeleton->m_ID.Get()[node] && mask->m_Data[e].m_Weight > 0.0f;
        binding.layerUsesRootMotionBone[l] = uses ? 1 : 0;
    }
}

void ReadDefaults(const AnimatorBoundSet& boundSet, AvatarValueBinding& binding, const ControllerConstant& controller,
                  TransformPathMode mode) {
    ValueArray& defaults = *binding.defaultValues;
    if (mode == kPathsBySkeleton) {
        uint32_t counters[3] = {};
        for (uint32_t i = 0; i < boundSet.transformCount; ++i) {
            const BoundCurve& target = boundSet.transformTargets[i];
            const uint32_t kind = static_cast<uint32_t>(target.kind);
            if (kind < kTransformPosition || kind > kTransformScale)
                continue;
            const uint32_t index = counters[kind - 1]++;
            const OffsetArray<float4>& slots = kind == kTransformPosition   ? defaults.m_PositionValues
                                               : kind == kTransformRotation ? defaults.m_QuaternionValues
                                                                            : defaults.m_ScaleValues;
            if (target.targetObject != nullptr && index < slots.size)
                slots[index] = CurrentLocalValue(*static_cast<const Transform*>(target.targetObject), kind);
        }
    } else if (const Skeleton* skeleton = AvatarSkeletonOf(binding.avatar)) {
        if (const SkeletonPose* pose = binding.avatar->m_AvatarSkeletonPose.Get())
            SkeletonPoseToValues(*skeleton, *pose, binding.nodeValueIndices, defaults);
    }
    for (uint32_t i = 0; i < boundSet.floatCount && i < defaults.m_FloatValues.size; ++i)
        if (boundSet.floatTargets[i].kind != BoundCurve::kUnbound)
            defaults.m_FloatValues[i] = ReadGenericFloat(boundSet.floatTargets[i]);
    for (uint32_t i = 0; i < boundSet.objectReferenceCount && i < defaults.m_IntValues.size; ++i)
        if (boundSet.objectReferenceTargets[i].kind != BoundCurve::kUnbound)
            defaults.m_IntValues[i] = ReadGenericObjectReference(boundSet.objectReferenceTargets[i]);
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    const ValueArray* parameterDefaults = controller.m_DefaultValues.Get();
    if (parameters != nullptr && parameterDefaults != nullptr && binding.clipTables != nullptr)
        CopyParameterDefaults(*parameters, *parameterDefaults, *binding.valueConstant, defaults,
                              binding.clipTables->m_ParameterBindingIndex);
}

void DestroyAvatarValueBinding(AvatarValueBinding* binding, kinvar::memory::Allocator& allocator) {
    if (binding == nullptr)
        return;
    ValueArrayConstantDestroy(binding->valueConstant, allocator);
    ValueArrayDestroy(binding->defaultValues, allocator);
    allocator.Deallocate(binding->nodeValueIndices);
    allocator.Deallocate(binding->layerUsesRootMotionBone);
    allocator.Deallocate(binding);
}

AvatarValueBinding* CreateAvatarValueBinding(const ControllerBindingSet& set, uint32_t bound, const std::vector<const TransformPathEntry*>& found,
                                             const AvatarConstant* avatar, const ControllerConstant& controller,
                                             TransformPathMode mode, kinvar::memory::Allocator& allocator) {
    AvatarValueBinding* binding = NewRecord<AvatarValueBinding>(allocator);
    if (binding == nullptr)
        return nullptr;
    binding->avatar = avatar;
    binding->controller = &controller;
    binding->clipTables = set.clipTables;
    const ValueArrayConstant* all = set.clipTables != nullptr ? set.clipTables->m_Values : nullptr;
    const uint32_t valueCount = all != nullptr ? all->m_ValueArray.size : 0;
    binding->valueConstant = all != nullptr ? ValueArrayConstantClone(*all, bound + valueCount - set.transformBindingCount, allocator)
                                            : ValueArrayConstantCreate(kFloatValueKind, 0, allocator);
    binding->defaultValues = binding->valueConstant != nullptr ? ValueArrayCreate(*binding->valueConstant, allocator) : nullptr;
    const Skeleton* skeleton = AvatarSkeletonOf(avatar);
    binding->nodeCount = skeleton != nullptr ? skeleton->m_NodeCount : 0;
    binding->nodeValueIndices = NewElements<SkeletonNodeValueIndices>(binding->nodeCount, allocator);
    binding->layerCount = controller.m_LayerArray.size;
    binding->layerUsesRootMotionBone = NewElements<uint8_t>(binding->layerCount, allocator);
    if (binding->defaultValues == nullptr || (binding->nodeCount != 0 && binding->nodeValueIndices == nullptr) ||
        (binding->layerCount != 0 && binding->layerUsesRootMotionBone == nullptr)) {
        DestroyAvatarValueBinding(binding, allocator);
        return nullptr;
    }
    FillLayerRootMotion(*binding, controller);
    FillNodeValueIndices(*binding, set, bound, found, mode);
    return binding;
}

// The transform a binding of the optimized form binds below: the first collected one whose node
// is the binding path's node (-1 matching a transform without one).
Transform* FindOptimizedTarget(const std::vector<TransformPathEntry>& paths, const AvatarConstant* avatar,
                               uint32_t pathHash) {
    const int32_t node = FindSkeletonNode(avatar, pathHash);
    for (const TransformPathEntry& entry : paths)
        if (entry.skeletonIndex == node)
            return entry.transform;
    return nullptr;
}

AnimatorBoundSet* BindValues(const ControllerBindingSet& set, Transform& root, const AvatarConstant* avatar,
                             const ControllerConstant& controller, bool allowConstantOptimization,
                             TransformPathMode mode, kinvar::memory::Allocator& allocator) {
    std::vector<TransformPathEntry> paths;
    CollectTransformPaths(root, 0, paths, avatar, mode);
    std::vector<const TransformPathEntry*> found(set.transformBindingCount, nullptr);
    for (uint32_t i = 0; mode == kPathsBySkeleton && i < set.transformBindingCount; ++i)
        found[i] = FindPath(paths, set.transformBindings[i].pathHash);
    const uint32_t bound =
        allowConstantOptimization ? CheckConstants(set, found, avatar, mode) : set.transformBindingCount;

    AnimatorBoundSet* boundSet = NewRecord<AnimatorBoundSet>(allocator);
    if (boundSet == nullptr)
        return nullptr;
    boundSet->constantsMatchDefaults = allowConstantOptimization && bound == set.animatedTransformCount;
    boundSet->transformCount = mode == kPathsBySkeleton ? bound : 0;
    boundSet->floatCount = set.floatBindingCount;
    boundSet->objectReferenceCount = set.objectReferenceBindingCount;
    boundSet->transformTargets = NewElements<BoundCurve>(boundSet->transformCount, allocator);
    boundSet->floatTargets = NewElements<BoundCurve>(boundSet->floatCount, allocator);
    boundSet->objectReferenceTargets = NewElements<BoundCurve>(boundSet->objectReferenceCount, allocator);
    if ((boundSet->transformCount != 0 && boundSet->transformTargets == nullptr) ||
        (boundSet->floatCount != 0 && boundSet->floatTargets == nullptr) ||
        (boundSet->objectReferenceCount != 0 && boundSet->objectReferenceTargets == nullptr)) {
        DestroyAnimatorBoundSet(boundSet, allocator);
        return nullptr;
    }

    int32_t kindIndex[3] = {-1, -1, -1};
    int32_t* rootIndex[3] = {&boundSet->rootPositionIndex, &boundSet->rootRotationIndex, &boundSet->rootScaleIndex};
    for (uint32_t i = 0; i < boundSet->transformCount; ++i) {
        const TransformBinding& binding = set.transformBindings[i];
        BoundCurve& target = boundSet->transformTargets[i];
        target.kind = static_cast<int32_t>(binding.kind);
        const bool validKind = binding.kind >= kTransformPosition && binding.kind <= kTransformScale;
        const int32_t index = validKind ? ++kindIndex[binding.kind - 1] : -1;
        if (found[i] == nullptr || !validKind)
            continue;
        Transform* transform = found[i]->transform;
        target.targetObject = transform;
        boundSet->hasRectTransform |= IsRectTransform(*transform);
        boundSet->changeMask |= binding.kind == kTransformScale ? 11u : 3u;
        if (transform == &root)
            *rootIndex[binding.kind - 1] = index;
    }
    GenericAnimationBindingCache& cache = GetGenericAnimationBindingCache();
    const auto targetTransform = [&](uint32_t pathHash) -> Transform* {
        if (mode == kPathsBySkeleton) {
            const TransformPathEntry* entry = FindPath(paths, pathHash);
            return entry != nullptr ? entry->transform : nullptr;
        }
        return FindOptimizedTarget(paths, avatar, pathHash);
    };
    for (uint32_t i = 0; i < set.floatBindingCount; ++i)
        if (Transform* transform = targetTransform(set.floatBindings[i].path))
            BindGenericFloat(cache, set.floatBindings[i], *transform, boundSet->floatTargets[i]);
    for (uint32_t i = 0; i < set.objectReferenceBindingCount; ++i)
        if (Transform* transform = targetTransform(set.objectReferenceBindings[i].path))
            BindGenericObjectReference(cache, set.objectReferenceBindings[i], *transform,
                                       boundSet->objectReferenceTargets[i]);

    boundSet->avatarValueBinding =
        CreateAvatarValueBinding(set, bound, found, avatar, controller, mode, allocator);
    if (boundSet->avatarValueBinding == nullptr) {
        DestroyAnimatorBoundSet(boundSet, allocator);
        return nullptr;
    }
    ForEachTarget(*boundSet, [&](BoundCurve& target) { Listen(target.targetObject, &OnBoundSetTargetEvent, boundSet); });
    ReadDefaults(*boundSet, *boundSet->avatarValueBinding, controller, mode);
    return boundSet;
}

// ---------------------------------------------------------------------------------------------
// Writing

// Inline in the write-back loops, which call it for every bound value of every animator.
inline void WriteTransform(Transform& transform, uint32_t kind, const float4& value, bool changeDetecting) {
    switch (kind) {
    case kTransformPosition:
        changeDetecting ? transform.SetLocalPositionDeferred(ToVector3(value))
                        : transform.StoreLocalPositionPending(ToVector3(value));
        break;
    case kTransformRotation:
        changeDetecting ? transform.SetLocalRotationDeferred(Normalized(value))
                        : transform.StoreLocalRotationPending(Normalized(value));
        break;
    case kTransformScale:
        changeDetecting ? transform.SetLocalScaleDeferred(ToVector3(value))
                        : transform.StoreLocalScalePending(ToVector3(value));
        break;
    default:
        break;
    }
}

const float4* ValueOfKind(const ValueArray& values, uint32_t kind, int32_t index) {
    const OffsetArray<float4>& slots = kind == kTransformPosition   ? values.m_PositionValues
                                       : kind == kTransformRotation ? values.m_QuaternionValues
                                                                    : values.m_ScaleValues;
    return index >= 0 && static_cast<uint32_t>(index) < slots.size ? &slots[static_cast<uint32_t>(index)] : nullptr;
}

// Each object whose fields changed gets one load step, after its run of changed targets.
template <class Write>
void WriteTargets(const BoundCurve* targets, uint32_t count, Write write) {
    Object* pending = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        const BoundCurve& target = targets[i];
        if (target.kind == BoundCurve::kUnbound || !write(target, i) || target.targetObject == pending)
            continue;
        if (pending != nullptr)
            pending->OnLoaded(kOnLoadedAfterAnimatorWrite);
        pending = target.targetObject;
    }
    if (pending != nullptr)
        pending->OnLoaded(kOnLoadedAfterAnimatorWrite);
}

} // namespace

void CollectTransformPaths(Transform& transform, uint32_t crc, std::vector<TransformPathEntry>& out,
                           const AvatarConstant* avatar, TransformPathMode mode) {
    const int32_t skeletonIndex = mode == kPathsBySkeleton ? FindSkeletonNode(avatar, crc) : FindNameID(avatar, crc);
    out.push_back({crc, &transform, skeletonIndex});
    const bool isRoot = out.size() == 1;
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i) {
        Transform* child = transform.GetChild(i);
        GameObject* gameObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (gameObject == nullptr)
            continue;
        const uint32_t parent = isRoot ? 0 : ComputeAnimationCRC32("/", crc);
        CollectTransformPaths(*child, ComputeAnimationCRC32(gameObject->GetName(), parent), out, avatar, mode);
    }
}

AvatarTransformBinding* BindAvatarTransforms(Transform& root, const AvatarConstant* avatar,
                                             kinvar::memory::Allocator& allocator) {
    AvatarTransformBinding* binding = NewRecord<AvatarTransformBinding>(allocator);
    const Skeleton* skeleton = AvatarSkeletonOf(avatar);
    if (binding == nullptr || skeleton == nullptr || skeleton->m_Node.IsNull())
        return binding;
    std::vector<TransformPathEntry> paths;
    CollectTransformPaths(root, 0, paths, avatar, kPathsBySkeleton);
    binding->nodeCount = skeleton->m_NodeCount;
    binding->nodeTransforms = NewElements<Transform*>(binding->nodeCount, allocator);
    if (binding->nodeTransforms == nullptr) {
        binding->nodeCount = 0;
        return binding;
    }
    // Only human bones and the ancestors of the first one receive a transform.
    std::vector<bool> marked(binding->nodeCount, false);
    const OffsetArray<int32_t>& human = avatar->m_HumanSkeletonIndexArray;
    const uint32_t humanCount = human.data.IsNull() ? 0 : human.size;
    const auto valid = [&](int32_t node) { return node >= 0 && static_cast<uint32_t>(node) < binding->nodeCount; };
    if (humanCount != 0)
        for (int32_t node = human[0]; valid(node) && !marked[node]; node = skeleton->m_Node.Get()[node].m_ParentId)
            marked[static_cast<size_t>(node)] = true;
    for (uint32_t i = 0; i < humanCount; ++i)
        if (valid(human[i]))
            marked[static_cast<size_t>(human[i])] = true;
    for (const TransformPathEntry& entry : paths) {
        if (!valid(entry.skeletonIndex) || !marked[static_cast<size_t>(entry.skeletonIndex)])
            continue;
        marked[static_cast<size_t>(entry.skeletonIndex)] = false;
        binding->nodeTransforms[entry.skeletonIndex] = entry.transform;
        binding->mask = 3;
        Listen(entry.transform, &OnAvatarTransformEvent, binding);
    }
    return binding;
}

AvatarTransformBinding* BindExposedTransforms(Transform& root, const AvatarConstant* avatar,
                                              kinvar::memory::Allocator& allocator) {
    AvatarTransformBinding* binding = NewRecord<AvatarTransformBinding>(allocator);
    if (binding == nullptr)
        return nullptr;
    std::vector<TransformPathEntry> paths;
    CollectTransformPaths(root, 0, paths, avatar, kPathsByNameID);
    std::vector<ExposedTransform> exposed;
    for (const TransformPathEntry& entry : paths) {
        if (entry.transform->GetParent() != &root)
            continue;
        ExposedTransform kept{entry.transform, entry.skeletonIndex, entry.skeletonIndex};
        const auto* renderer = static_cast<const SkinnedMeshRenderer*>(
            entry.transform->GetGameObject()->QueryComponentDerivedFrom(SkinnedMeshRenderer::kClassID));
        const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
        const int32_t rootBone = mesh != nullptr && mesh->GetRootBoneNameHash() != 0
                                     ? FindSkeletonNode(avatar, mesh->GetRootBoneNameHash()) : -1;
        if (rootBone != -1)
            kept.poseIndex = rootBone;
        if (kept.poseIndex != -1)
            exposed.push_back(kept);
    }
    binding->exposed = NewElements<ExposedTransform>(static_cast<uint32_t>(exposed.size()), allocator);
    if (binding->exposed == nullptr)
        return binding;
    binding->exposedCount = static_cast<uint32_t>(exposed.size());
    std::copy(exposed.begin(), exposed.end(), binding->exposed);
    for (const ExposedTransform& entry : exposed)
        Listen(entry.transform, &OnAvatarTransformEvent, binding);
    return binding;
}

void DestroyAvatarTransformBinding(AvatarTransformBinding* binding, kinvar::memory::Allocator& allocator) {
    if (binding == nullptr)
        return;
    for (uint32_t i = 0; binding->nodeTransforms != nullptr && i < binding->nodeCount; ++i)
        StopListening(binding->nodeTransforms[i], &OnAvatarTransformEvent, binding);
    for (uint32_t i = 0; binding->exposed != nullptr && i < binding->exposedCount; ++i)
        StopListening(binding->exposed[i].transform, &OnAvatarTransformEvent, binding);
    allocator.Deallocate(binding->nodeTransforms);
    allocator.Deallocate(binding->exposed);
    allocator.Deallocate(binding);
}

AnimatorBoundSet* BindAnimatorValues(const ControllerBindingSet& set, Transform& root, const AvatarConstant* avatar,
                                     const ControllerConstant& controller, bool allowConstantOptimization,
                                     kinvar::memory::Allocator& allocator) {
    return BindValues(set, root, avatar, controller, allowConstantOptimization, kPathsBySkeleton, allocator);
}

AnimatorBoundSet* BindAnimatorValuesOptimized(const ControllerBindingSet& set, Transform& root,
                                              const AvatarConstant* avatar, const ControllerConstant& controller,
                                              bool allowConstantOptimization, kinvar::memory::Allocator& allocator) {
    return BindValues(set, root, avatar, controller, allowConstantOptimization, kPathsByNameID, allocator);
}

void DestroyAnimatorBoundSet(AnimatorBoundSet* boundSet, kinvar::memory::Allocator& allocator) {
    if (boundSet == nullptr)
        return;
    ForEachTarget(*boundSet, [&](BoundCurve& target) { StopListening(target.targetObject, &OnBoundSetTargetEvent, boundSet); });
    DestroyAvatarValueBinding(boundSet->avatarValueBinding, allocator);
    allocator.Deallocate(boundSet->transformTargets);
    allocator.Deallocate(boundSet->floatTargets);
    allocator.Deallocate(boundSet->objectReferenceTargets);
    allocator.Deallocate(boundSet);
}

bool HasRootTransformBinding(const AnimatorBoundSet& boundSet) {
    return boundSet.rootPositionIndex != -1 || boundSet.rootRotationIndex != -1 || boundSet.rootScaleIndex != -1;
}

// The value arrays are resolved once: the transforms' byte-sized change marks written on the way
// may alias anything, and would make each target resolve its array again.
void WriteTransformValues(const AnimatorBoundSet& boundSet, const ValueArray& values, const Transform* excluded) {
    const float4* const slots[3] = {values.m_PositionValues.begin(), values.m_QuaternionValues.begin(),
                                    values.m_ScaleValues.begin()};
    const uint32_t sizes[3] = {values.m_PositionValues.size, values.m_QuaternionValues.size,
                               values.m_ScaleValues.size};
    const BoundCurve* const targets = boundSet.transformTargets;
    const uint32_t count = boundSet.transformCount;
    const bool changeDetecting = boundSet.hasRectTransform;
    uint32_t written[3] = {0, 0, 0};
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t kind = static_cast<uint32_t>(targets[i].kind);
        if (kind < kTransformPosition || kind > kTransformScale)
            continue;
        const uint32_t index = written[kind - 1]++;
        auto* transform = static_cast<Transform*>(targets[i].targetObject);
        if (transform != nullptr && transform != excluded && index < sizes[kind - 1])
            WriteTransform(*transform, kind, slots[kind - 1][index], changeDetecting);
    }
}

void WriteRootTransformValues(const AnimatorBoundSet& boundSet, const ValueArray& values, Transform& root) {
    const int32_t indices[3] = {boundSet.rootPositionIndex, boundSet.rootRotationIndex, boundSet.rootScaleIndex};
    for (uint32_t kind = kTransformPosition; kind <= kTransformScale; ++kind)
        if (const float4* value = ValueOfKind(values, kind, indices[kind - 1]))
            WriteTransform(root, kind, *value, boundSet.hasRectTransform);
    root.SendPendingTransformChanged();
}

void WriteFloatValues(const AnimatorBoundSet& boundSet, const ValueArray& values) {
    WriteTargets(boundSet.floatTargets, boundSet.floatCount, [&](const BoundCurve& target, uint32_t i) {
        return i < values.m_FloatValues.size && WriteGenericFloat(target, values.m_FloatValues[i]);
    });
}

void WriteObjectReferenceValues(const AnimatorBoundSet& boundSet, const ValueArray& values) {
    WriteTargets(boundSet.objectReferenceTargets, boundSet.objectReferenceCount, [&](const BoundCurve& target, uint32_t i) {
        return i < values.m_IntValues.size && WriteGenericObjectReference(target, values.m_IntValues[i]);
    });
}

void FlushTransformChanges(Transform& root, const AnimatorBoundSet& boundSet, const AvatarTransformBinding& binding) {
    if (boundSet.changeMask != 0 || binding.mask != 0)
        root.SendPendingTransformChanged();
}

void WriteSkeletonLocalPose(const AvatarTransformBinding& binding, const SkeletonPose& pose) {
    const uint32_t count = std::min(binding.nodeCount, pose.m_X.size);
    for (uint32_t i = 1; binding.nodeTransforms != nullptr && i < count; ++i) {
        Transform* transform = binding.nodeTransforms[i];
        if (transform == nullptr)
            continue;
        transform->StoreLocalPositionPending(ToVector3(pose.m_X[i].t));
        transform->StoreLocalRotationPending(Normalized(pose.m_X[i].q));
    }
}

void WriteExposedTransformPoses(const AvatarTransformBinding& binding, const SkeletonPose& pose) {
    for (uint32_t i = 0; binding.exposed != nullptr && i < binding.exposedCount; ++i) {
        const ExposedTransform& entry = binding.exposed[i];
        if (entry.transform == nullptr || entry.poseIndex < 0 || static_cast<uint32_t>(entry.poseIndex) >= pose.m_X.size)
            continue;
        const xform& x = pose.m_X[static_cast<uint32_t>(entry.poseIndex)];
        entry.transform->SetPositionAndRotation(ToVector3(x.t), Normalized(x.q));
    }
}

} // namespace Orvex
