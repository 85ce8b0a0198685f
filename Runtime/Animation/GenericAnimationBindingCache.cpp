// Runtime/Animation/GenericAnimationBindingCache.cpp
#include "Runtime/Animation/GenericAnimationBindingCache.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/CurveTarget.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

// Field meta flags: a field the animation system must leave alone, and an integer byte that
// stands for a boolean.
constexpr uint32_t kMetaExcludeFromAnimation = 1u << 23;
constexpr uint32_t kMetaIntegerAsBoolean = 1u << 8;


int32_t FieldKindOf(const TypeTree& node) {
    if ((node.m_MetaFlag & kMetaExcludeFromAnimation) != 0)
        return BoundCurve::kUnbound;
    if (node.m_Type == "float")
        return BoundCurve::kFloatField;
    if (node.m_Type == "bool" || (node.m_Type == "UInt8" && (node.m_MetaFlag & kMetaIntegerAsBoolean) != 0))
        return BoundCurve::kBoolField;
    return BoundCurve::kUnbound;
}

uint32_t ExtendCRC(uint32_t crc, const char* text) {
    return static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(text), std::strlen(text)));
}

// Depth first below a top-level field; `crc` is the hash of the dotted path up to this node.
void CollectFieldEntries(const TypeTree& node, uint32_t crc, std::vector<GenericAnimationBindingCache::FieldEntry>& out) {
    const int32_t kind = FieldKindOf(node);
    if (kind != BoundCurve::kUnbound && node.m_ByteOffset >= 0)
        out.push_back({crc, node.m_ByteOffset, kind, -1});
    for (const TypeTree& child : node.m_Children)
        CollectFieldEntries(child, ExtendCRC(ExtendCRC(crc, "."), child.m_Name.c_str()), out);
}

Object* FindComponentDerivedFrom(Transform& transform, int32_t classID) {
    GameObject* gameObject = transform.GetGameObject();
    return gameObject != nullptr ? gameObject->QueryComponentDerivedFrom(classID) : nullptr;
}

// The field of `object` with the binding's attribute, from the class's table.
int32_t BindFromFieldTable(const std::vector<GenericAnimationBindingCache::FieldEntry>& table, Object& object,
                           const GenericBinding& binding, BoundCurve& target) {
    const auto entry = std::lower_bound(table.begin(), table.end(), binding.attribute,
                                        [](const auto& e, uint32_t hash) { return e.attributeHash < hash; });
    if (entry == table.end() || entry->attributeHash != binding.attribute) {
        target.kind = BoundCurve::kUnbound;
        return -1;
    }
    target.targetObject = &object;
    target.targetAddress = reinterpret_cast<uint8_t*>(&object) + entry->offset;
    target.kind = entry->kind;
    if (binding.isPPtrCurve != 0 && entry->kind == BoundCurve::kObjectReferenceField)
        return entry->referencedClassID;
    if (binding.isPPtrCurve == 0 && entry->kind == BoundCurve::kBoolField)
        return kBoolValueTypeCode;
    if (binding.isPPtrCurve == 0 && entry->kind == BoundCurve::kFloatField)
        return kFloatValueTypeCode;
    target.targetAddress = nullptr;
    target.kind = BoundCurve::kUnbound;
    target.targetObject = nullptr;
    return -1;
}

// The object a custom binding animates. Script components are matched to their script by the
// script host, which this module does not reach: they never bind here.
int32_t BindCustom(GenericAnimationBindingCache& cache, const GenericBinding& binding, Transform& transform,
                   BoundCurve& target) {
    if (binding.classID == Object::kScriptBehaviourClassID)
        return -1;
    Object* object = FindComponentDerivedFrom(transform, binding.classID);
    const IAnimationBinding* custom = cache.GetCustomBinding(binding.customType);
    if (object == nullptr || custom == nullptr)
        return -1;
    BoundCurve prepared;
    prepared.kind = binding.customType;
    prepared.customBinding = custom;
    prepared.targetObject = object;
    const int32_t result = custom->BindValue(*object, binding, prepared);
    if (result != -1)
        target = prepared;
    return result;
}

int32_t BindComponentField(GenericAnimationBindingCache& cache, const GenericBinding& binding, Transform& transform,
                           BoundCurve& target) {
    Object* component = FindComponentDerivedFrom(transform, binding.classID);
    if (component == nullptr)
        return -1;
    const auto* table = cache.GetClassFieldTable(*component, binding.classID);
    return table != nullptr ? BindFromFieldTable(*table, *component, binding, target) : -1;
}

} // namespace

uint32_t ComputeAnimationCRC32(const char* text, uint32_t crc) {
    return ExtendCRC(crc, text);
}

template <class Entries>
auto GenericAnimationBindingCache::Find(Entries& entries, int32_t classID, int32_t bindingIndex) {
    return std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.classID == classID && entry.bindingIndex == bindingIndex;
    });
}

GenericAnimationBindingCache::GenericAnimationBindingCache()
    : m_ClassFieldTables(kClassTableCount, nullptr), m_IsActiveAttributeHash(ComputeAnimationCRC32("m_IsActive")) {}

GenericAnimationBindingCache::~GenericAnimationBindingCache() {
    for (std::vector<FieldEntry>* table : m_ClassFieldTables)
        delete table;
}

void GenericAnimationBindingCache::RegisterIAnimationBinding(int32_t classID, int32_t bindingIndex,
                                                             IAnimationBinding* binding) {
    const auto entry = Find(m_Bindings, classID, bindingIndex);
    if (entry != m_Bindings.end()) {
        if (binding != nullptr)
            entry->binding = binding;
        else
            m_Bindings.erase(entry);
    } else if (binding != nullptr) {
        m_Bindings.push_back({classID, bindingIndex, binding});
    }
}

IAnimationBinding* GenericAnimationBindingCache::GetIAnimationBinding(int32_t classID,
                                                                      int32_t bindingIndex) const {
    const auto entry = Find(m_Bindings, classID, bindingIndex);
    return entry != m_Bindings.end() ? entry->binding : nullptr;
}

IAnimationBinding* GenericAnimationBindingCache::GetCustomBinding(int32_t customType) const {
    if (customType <= 0 || customType >= kCustomTypeCount)
        return nullptr;
    const auto entry = std::find_if(m_Bindings.begin(), m_Bindings.end(),
                                    [&](const Entry& e) { return e.bindingIndex == customType; });
    return entry != m_Bindings.end() ? entry->binding : nullptr;
}

const std::vector<GenericAnimationBindingCache::FieldEntry>*
GenericAnimationBindingCache::GetClassFieldTable(Object& object, int32_t classID) {
    if (classID < 0 || classID >= kClassTableCount)
        return nullptr;
    std::vector<FieldEntry>*& table = m_ClassFieldTables[static_cast<size_t>(classID)];
    if (table == nullptr) {
        TypeTree tree;
        GenerateTypeTree(object, tree, 0);
        table = new std::vector<FieldEntry>();
        for (const TypeTree& field : tree.m_Children)
            CollectFieldEntries(field, ComputeAnimationCRC32(field.m_Name.c_str()), *table);
        std::stable_sort(table->begin(), table->end(),
                         [](const FieldEntry& a, const FieldEntry& b) { return a.attributeHash < b.attributeHash; });
    }
    return table;
}

GenericAnimationBindingCache& GetGenericAnimationBindingCache() {
    static GenericAnimationBindingCache cache;
    return cache;
}

int32_t BindGenericFloat(GenericAnimationBindingCache& cache, const GenericBinding& binding, Transform& transform,
                         BoundCurve& target) {
    if (binding.customType != 0)
        return BindCustom(cache, binding, transform, target);
    switch (binding.classID) {
    case Object::kScriptBehaviourClassID:
        // Script fields live in managed instances, which the script host lays out.
        target.kind = BoundCurve::kUnbound;
        return -1;
    case Animator::kClassID:
        // The animator's own parameters are evaluated by the runtime, not bound to a field.
        return kFloatValueTypeCode;
    case GameObject::kClassID:
        if (binding.attribute != cache.GetIsActiveAttributeHash() || binding.path == 0)
            return -1;
        target.kind = BoundCurve::kGameObjectActive;
        target.targetAddress = nullptr;
        target.targetObject = transform.GetGameObject();
        return target.targetObject != nullptr ? kBoolValueTypeCode : -1;
    default:
        return BindComponentField(cache, binding, transform, target);
    }
}

int32_t BindGenericObjectReference(GenericAnimationBindingCache& cache, const GenericBinding& binding,
                                   Transform& transform, BoundCurve& target) {
    if (binding.customType != 0)
        return BindCustom(cache, binding, transform, target);
    if (binding.classID == Object::kScriptBehaviourClassID)
        target.kind = BoundCurve::kUnbound;
    return -1;
}

float ReadGenericFloat(const BoundCurve& target) {
    switch (target.kind) {
    case BoundCurve::kGameObjectActive:
        return static_cast<const GameObject*>(target.targetObject)->IsSelfActive() ? 1.0f : 0.0f;
    case BoundCurve::kBoolField:
        return *static_cast<const uint8_t*>(target.targetAddress) != 0 ? 1.0f : 0.0f;
    case BoundCurve::kFloatField: {
        float value;
        std::memcpy(&value, target.targetAddress, sizeof value);
        return value;
    }
    default:
        return target.customBinding != nullptr ? target.customBinding->GetFloatValue(target) : 0.0f;
    }
}

bool WriteGenericFloat(const BoundCurve& target, float value) {
    switch (target.kind) {
    case BoundCurve::kGameObjectActive:
        static_cast<GameObject*>(target.targetObject)->SetActive(IsCurveValueTrue(value));
        return false;
    case BoundCurve::kBoolField: {
        auto* stored = static_cast<uint8_t*>(target.targetAddress);
        const uint8_t flag = IsCurveValueTrue(value) ? 1 : 0;
        const bool changed = *stored != flag;
        *stored = flag;
        return changed;
    }
    case BoundCurve::kFloatField: {
        float old;
        std::memcpy(&old, target.targetAddress, sizeof old);
        std::memcpy(target.targetAddress, &value, sizeof value);
        return old != value;
    }
    default:
        if (target.customBinding != nullptr)
            target.customBinding->SetFloatValue(target, value);
        return false;
    }
}

int32_t ReadGenericObjectReference(const BoundCurve& target) {
    return target.customBinding != nullptr ? target.customBinding->GetPPtrValue(target) : 0;
}

bool WriteGenericObjectReference(const BoundCurve& target, int32_t instanceID) {
    if (target.customBinding != nullptr)
        target.customBinding->SetPPtrValue(target, instanceID);
    return false;
}

} // namespace Orvex
