// Runtime/Animation/CurveBinding.cpp
#include "Runtime/Animation/CurveBinding.h"

#include "Runtime/Animation/CurveKeyLookup.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cstring>
#include <unordered_set>

namespace Orvex {

namespace {

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool ResolveTransformCurve(Transform& transform, const char* attribute, CurveTarget& target) {
    struct Channel {
        const char* attribute;
        CurveTarget::Kind kind;
        const void* field;
    };
    const Channel channels[] = {
        {"m_LocalPosition", CurveTarget::kLocalPosition, &transform.GetLocalPosition()},
        {"m_LocalRotation", CurveTarget::kLocalRotation, &transform.GetLocalRotation()},
        {"m_LocalScale", CurveTarget::kLocalScale, &transform.GetLocalScale()},
    };
    for (const Channel& channel : channels) {
        if (std::strcmp(attribute, channel.attribute) == 0) {
            target.kind = channel.kind;
            target.targetAddress = const_cast<void*>(channel.field);
            return true;
        }
    }
    return false;
}

Object* ChooseObject(GameObject& gameObject, Transform& transform, int32_t classID) {
    if (classID == GameObject::kClassID)
        return &gameObject;
    if (classID == Transform::kClassID)
        return &transform;
    return nullptr;
}

void MarkChannels(const char* attribute, uint32_t& channelFlags) {
    if (StartsWith(attribute, "m_LocalRotation"))
        channelFlags |= kRotationChannel;
    if (StartsWith(attribute, "m_LocalPosition"))
        channelFlags |= kPositionChannel;
    if (StartsWith(attribute, "m_LocalScale"))
        channelFlags |= kScaleChannel;
}

// Topmost animated transforms first found depth first; their children are not listed.
void CollectAnimated(Transform& transform, const std::unordered_set<const Transform*>& animated,
                     std::vector<Transform*>& out) {
    if (animated.count(&transform) != 0) {
        out.push_back(&transform);
        return;
    }
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectAnimated(*child, animated, out);
}

} // namespace

bool ResolveCurveTarget(int32_t classID, Object& object, const char* attribute, CurveTarget& target) {
    if (classID == GameObject::kClassID && std::strcmp(attribute, "m_IsActive") == 0) {
        target.kind = CurveTarget::kGameObjectActive;
        target.targetAddress = &object;
        return true;
    }
    if (classID == Transform::kClassID)
        return ResolveTransformCurve(static_cast<Transform&>(object), attribute, target);
    return false;
}

bool BindCurveTargets(const CurveKeyLookup& lookup, Transform& root, DynamicArray<CurveTarget>& targets,
                      std::vector<Transform*>& animatedTransforms, uint32_t& channelFlags) {
    if (!targets.resize_uninitialized(lookup.size()))
        return false;
    for (CurveTarget& target : targets)
        target = CurveTarget();
    animatedTransforms.clear();
    channelFlags = 0;
    std::unordered_set<const Transform*> animated;
    lookup.ForEach([&](const CurveKey& key, int32_t index) {
        Transform* transform = key.path.empty() ? &root : root.Find(key.path.c_str());
        GameObject* gameObject = transform != nullptr ? transform->GetGameObject() : nullptr;
        if (gameObject == nullptr)
            return;
        Object* object = ChooseObject(*gameObject, *transform, key.classID);
        CurveTarget bound;
        if (object == nullptr || !ResolveCurveTarget(key.classID, *object, key.attribute.c_str(), bound))
            return;
        if (key.classID == Transform::kClassID) {
            animated.insert(transform);
            MarkChannels(key.attribute.c_str(), channelFlags);
        }
        bound.targetObject = object;
        bound.targetInstanceID = object->GetInstanceID();
        targets[static_cast<size_t>(index)] = bound;
    });
    CollectAnimated(root, animated, animatedTransforms);
    return true;
}

} // namespace Orvex
