// Runtime/Animation/CurveBinding.cpp
#include "Runtime/Animation/CurveBinding.h"

#include "Runtime/Animation/CurveKeyLookup.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Runtime/Shaders/Material.h"

#include <cstring>
#include <limits>
#include <string>

namespace Orvex {

namespace {

constexpr char kBlendShapePrefix[] = "blendShape.";

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The whole attribute has to equal a channel name, so "m_LocalPosition.x" fails here and is left
// to the field lookup in ResolveCurveTarget. The target is written only on a match.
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

// A decimal index that stops growing at the largest int32 instead of wrapping into a small one.
uint32_t ParseSaturatingIndex(const char* text) {
    constexpr uint32_t kLimit = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
    uint32_t index = 0;
    // The bound is tested before multiplying, so nothing wraps. For 2147483648, the 214748364 read
    // so far exceeds (2147483647 - 8) / 10 = 214748363 and the limit results; with a final 7 the
    // bound is 214748364 and the number comes out exactly. Reading stops at the first non-digit,
    // and text without digits gives 0.
    for (; *text >= '0' && *text <= '9'; ++text)
        index = index > (kLimit - static_cast<uint32_t>(*text - '0')) / 10 ? kLimit : index * 10 + static_cast<uint32_t>(*text - '0');
    return index;
}

// The kind and component a suffix letter after the property name selects; false for none.
bool ParseMaterialComponent(char selector, char last, uint32_t& kind, uint32_t& component) {
    static constexpr char kLetters[] = "gbaxyzw";
    // Pairs with kLetters entry for entry: g, b, a select 1 to 3 and x, y, z, w select 0 to 3.
    static constexpr uint32_t kComponents[] = {1, 2, 3, 0, 1, 2, 3};
    kind = CurveTarget::kMaterialColor;
    // The letter r is not in kLetters and counts only when it also ends the attribute: "_Color.r"
    // gives component 0, while "_Color.rgb" is rejected.
    if (selector == 'r' && last == 'r') {
        component = 0;
        return true;
    }
    // Only the first letter after the dot and the attribute's last letter matter: "scale.x" gives
    // 0, "scale.y" 1, "offset.x" 2 and "offset.y" 3.
    if (selector == 's' || selector == 'o') {
        kind = CurveTarget::kMaterialScaleOffset;
        component = (selector == 'o' ? 2 : 0) + (last == 'x' ? 0 : 1);
        return true;
    }
    // strchr also finds the terminating null, so without this test an attribute ending in a dot
    // would index past the end of kComponents.
    const char* found = selector != '\0' ? std::strchr(kLetters, selector) : nullptr;
    if (found == nullptr)
        return false;
    component = kComponents[found - kLetters];
    return true;
}

// "[index]." names a material slot; then a property name, alone (a float) or with a component.
bool ResolveMaterialCurve(const char* attribute, CurveTarget& target) {
    // For "[2]._Color.g" the index is 2, the property name is "_Color" and the letter g selects
    // component 1. Without a bracket the slot is 0; a bracket with no dot after it is rejected.
    uint32_t index = 0;
    const char* rest = attribute;
    if (*rest == '[') {
        const char* prefixEnd = std::strchr(rest, '.');
        if (prefixEnd == nullptr)
            return false;
        index = ParseSaturatingIndex(rest + 1);
        rest = prefixEnd + 1;
    }
    const char* dot = std::strchr(rest, '.');
    uint32_t kind = CurveTarget::kMaterialFloat;
    uint32_t component = 0;
    if (dot != nullptr && !ParseMaterialComponent(dot[1], attribute[std::strlen(attribute) - 1], kind, component))
        return false;
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, dot != nullptr ? std::string(rest, dot).c_str() : rest);
    // Ids that do not fit their 24 bits (built-in names among them) would name another property.
    if (id < 0 || static_cast<uint32_t>(id) >= CurveTarget::kPropertyIdLimit)
        return false;
    // The kind packs the property ID and component beside the base kind. The address field carries
    // the slot number as an integer, so it must not be dereferenced for a material curve.
    target.kind = kind | static_cast<uint32_t>(id) << CurveTarget::kIndexShift | component << CurveTarget::kComponentShift;
    target.targetAddress = reinterpret_cast<void*>(static_cast<uintptr_t>(index));
    return true;
}

// A missing prefix, mesh or channel gives false without touching the target, which lets the caller
// go on to the field lookup. The channel number takes the same bit position that the property ID
// has in a material curve.
bool ResolveBlendShapeCurve(SkinnedMeshRenderer& renderer, const char* attribute, CurveTarget& target) {
    const Mesh* mesh = StartsWith(attribute, kBlendShapePrefix) ? renderer.GetMesh() : nullptr;
    const int32_t channel =
        mesh != nullptr ? mesh->GetBlendShapeData().GetChannelIndex(attribute + std::strlen(kBlendShapePrefix)) : -1;
    if (channel < 0)
        return false;
    target.kind = CurveTarget::kBlendShape | static_cast<uint32_t>(channel) << CurveTarget::kIndexShift;
    target.targetAddress = &renderer;
    return true;
}

// References to classes other than Material and Sprite count as unbound, as do the remaining field
// kinds, and ResolveFieldCurve then refuses the curve.
uint32_t FieldKindOf(const GenericAnimationBindingCache::FieldEntry& entry) {
    if (entry.kind == BoundCurve::kFloatField)
        return CurveTarget::kFloat;
    if (entry.kind == BoundCurve::kBoolField)
        return CurveTarget::kBool;
    if (entry.kind == BoundCurve::kObjectReferenceField && entry.referencedClassID == Material::kClassID)
        return CurveTarget::kMaterialPPtr;
    if (entry.kind == BoundCurve::kObjectReferenceField && entry.referencedClassID == Sprite::kClassID)
        return CurveTarget::kSpritePPtr;
    return CurveTarget::kUnbound;
}

// A field by its dotted path, from the class's table (the script's for a script component). A
// script field keeps its offset: the script's instance can be replaced while the binding lives.
bool ResolveFieldCurve(GenericAnimationBindingCache& cache, int32_t classID, Object& object, const char* attribute,
                       CurveTarget& target) {
    const bool script = classID == Object::kScriptBehaviourClassID;
    const auto* table = script ? cache.GetScriptFieldTable(object) : cache.GetClassFieldTable(object, classID);
    const auto* entry = table != nullptr ? GenericAnimationBindingCache::FindFieldEntry(*table, ComputeAnimationCRC32(attribute))
                                         : nullptr;
    const uint32_t kind = entry != nullptr ? FieldKindOf(*entry) : CurveTarget::kUnbound;
    if (kind == CurveTarget::kUnbound)
        return false;
    target.kind = kind;
    target.fieldOffset = static_cast<uint32_t>(entry->offset);
    // For a script the address stays null and only fieldOffset is usable, to be added to whichever
    // instance is current. Other objects get a direct address as well.
    target.targetAddress = script ? nullptr : reinterpret_cast<uint8_t*>(&object) + entry->offset;
    return true;
}

// A material is not a component, so its key yields the renderer, and the slot is told apart later
// by the index in the attribute.
Object* ChooseObject(GenericAnimationBindingCache& cache, GameObject& gameObject, const CurveKey& key) {
    switch (key.classID) {
    case GameObject::kClassID:
        return &gameObject;
    case Material::kClassID:
        return gameObject.QueryComponentDerivedFrom(Renderer::kClassID);
    case Object::kScriptBehaviourClassID:
        return cache.FindScriptComponent(gameObject, key.script.GetInstanceID());
    default:
        return gameObject.QueryComponentDerivedFrom(key.classID);
    }
}

// Prefixes are compared so that a component path such as "m_LocalRotation.x" sets the same flag as
// the whole channel.
void MarkChannels(const char* attribute, uint32_t& channelFlags) {
    if (StartsWith(attribute, "m_LocalRotation"))
        channelFlags |= kRotationChannel;
    if (StartsWith(attribute, "m_LocalPosition"))
        channelFlags |= kPositionChannel;
    if (StartsWith(attribute, "m_LocalScale"))
        channelFlags |= kScaleChannel;
}

// Clears the whole subtree, since a mark left from an earlier binding would otherwise be picked up
// by CollectAnimated.
void ClearAnimatedMarks(Transform& transform) {
    transform.SetAnimatedByLegacyAnimation(false);
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            ClearAnimatedMarks(*child);
}

// Topmost marked transforms, depth first; their children are not listed.
void CollectAnimated(Transform& transform, std::vector<Transform*>& out) {
    if (transform.IsAnimatedByLegacyAnimation()) {
        out.push_back(&transform);
        return;
    }
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectAnimated(*child, out);
}

} // namespace

bool ResolveCurveTarget(GenericAnimationBindingCache& cache, int32_t classID, Object& object, const char* attribute,
                        CurveTarget& target) {
    // The casts rely on the caller passing an object of the given class. A case that breaks out
    // gets a second try through the class's field table; materials return directly because their
    // object is a renderer, not an instance of classID.
    switch (classID) {
    case GameObject::kClassID:
        if (std::strcmp(attribute, "m_IsActive") == 0) {
            target.kind = CurveTarget::kGameObjectActive;
            target.targetAddress = &object;
            return true;
        }
        break;
    case Transform::kClassID:
        if (ResolveTransformCurve(static_cast<Transform&>(object), attribute, target))
            return true;
        break;
    case Material::kClassID:
        return ResolveMaterialCurve(attribute, target);
    case SkinnedMeshRenderer::kClassID:
        if (ResolveBlendShapeCurve(static_cast<SkinnedMeshRenderer&>(object), attribute, target))
            return true;
        break;
    default:
        break;
    }
    return ResolveFieldCurve(cache, classID, object, attribute, target);
}

bool BindCurveTargets(GenericAnimationBindingCache& cache, const CurveKeyLookup& lookup, Transform& root,
                      DynamicArray<CurveTarget>& targets, std::vector<Transform*>& animatedTransforms,
                      uint32_t& channelFlags) {
    if (!targets.resize_uninitialized(lookup.size()))
        return false;
    // Keys that do not resolve keep this default target, so an element's position still equals its
    // key's index in the lookup.
    for (CurveTarget& target : targets)
        target = CurveTarget();
    animatedTransforms.clear();
    channelFlags = 0;
    ClearAnimatedMarks(root);
    lookup.ForEach([&](const CurveKey& key, int32_t index) {
        Transform* transform = key.path.empty() ? &root : root.Find(key.path.c_str());
        GameObject* gameObject = transform != nullptr ? transform->GetGameObject() : nullptr;
        Object* object = gameObject != nullptr ? ChooseObject(cache, *gameObject, key) : nullptr;
        CurveTarget bound;
        if (object == nullptr || !ResolveCurveTarget(cache, key.classID, *object, key.attribute.c_str(), bound))
            return;
        // Only a curve that resolved marks its transform and channel, so a key with an unknown
        // attribute affects neither.
        if (key.classID == Transform::kClassID) {
            transform->SetAnimatedByLegacyAnimation(true);
            MarkChannels(key.attribute.c_str(), channelFlags);
        }
        bound.targetObject = object;
        bound.targetInstanceID = object->GetInstanceID();
        targets[static_cast<size_t>(index)] = bound;
    });
    // The marks are set during the loop, so collecting has to follow it. If the root itself is
    // marked, the list holds the root alone.
    CollectAnimated(root, animatedTransforms);
    return true;
}

} // namespace Orvex
