// Runtime/Animation/GenericAnimationBindingCache.cpp
#include "Runtime/Animation/GenericAnimationBindingCache.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/CurveTarget.h"
#include "Runtime/Animation/IScriptFieldAccess.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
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


// The exclusion flag is tested first and wins over the type. A UInt8 without the boolean flag is a
// plain number and stays unbound, like every type not named here.
int32_t FieldKindOf(const TypeTree& node) {
    if ((node.m_MetaFlag & kMetaExcludeFromAnimation) != 0)
        return BoundCurve::kUnbound;
    if (node.m_Type == "float")
        return BoundCurve::kFloatField;
    if (node.m_Type == "bool" || (node.m_Type == "UInt8" && (node.m_MetaFlag & kMetaIntegerAsBoolean) != 0))
        return BoundCurve::kBoolField;
    return BoundCurve::kUnbound;
}

// The checksum can be continued: hashing "a", then ".", then "b" gives the same value as hashing
// "a.b" at once. The tree walk relies on this to avoid building path strings.
uint32_t ExtendCRC(uint32_t crc, const char* text) {
    return static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(text), std::strlen(text)));
}

// Depth first below a top-level field; `crc` is the hash of the dotted path up to this node.
// `offsetOf` answers a node's offset in the bound object, or -1 when it lies elsewhere.
template <class OffsetOf>
void CollectFieldEntries(const TypeTree& node, uint32_t crc, OffsetOf offsetOf,
                         std::vector<GenericAnimationBindingCache::FieldEntry>& out) {
    const int32_t kind = FieldKindOf(node);
    // The offset is asked for only when the kind can be bound, so offsetOf does not see structures
    // or excluded fields.
    const int32_t offset = kind != BoundCurve::kUnbound ? offsetOf(node) : -1;
    if (offset >= 0)
        out.push_back({crc, offset, kind, -1});
    // Children are visited even when this node got no entry, since a structure is unbound itself
    // but may hold floats. A child "r" of "m_Color" is entered under the hash of "m_Color.r".
    for (const TypeTree& child : node.m_Children)
        CollectFieldEntries(child, ExtendCRC(ExtendCRC(crc, "."), child.m_Name.c_str()), offsetOf, out);
}

// The object's own root node adds nothing to the paths; they start at its top-level fields. The
// table comes back in tree order and must be sorted before FindFieldEntry searches it. The caller
// owns it.
template <class OffsetOf>
std::vector<GenericAnimationBindingCache::FieldEntry>* BuildFieldTable(Object& object, OffsetOf offsetOf) {
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    auto* table = new std::vector<GenericAnimationBindingCache::FieldEntry>();
    for (const TypeTree& field : tree.m_Children)
        CollectFieldEntries(field, ExtendCRC(0, field.m_Name.c_str()), offsetOf, *table);
    return table;
}

// FindFieldEntry searches by halves and needs this order. The sort is stable, so of two entries
// with equal hashes the one added first stays in front and is the one found.
void SortFieldTable(std::vector<GenericAnimationBindingCache::FieldEntry>& table) {
    std::stable_sort(table.begin(), table.end(),
                     [](const auto& a, const auto& b) { return a.attributeHash < b.attributeHash; });
}

IScriptFieldAccess* ScriptAccess() {
    return GetGenericAnimationBindingCache().GetScriptFieldAccess();
}

// Where a bound field lies now: an engine field's address, or the offset in the script's
// current instance; null when the script has no instance or the field would leave it.
void* FieldAddress(const BoundCurve& target, size_t width) {
    if (target.targetAddress != nullptr)
        return target.targetAddress;
    IScriptFieldAccess* access = ScriptAccess();
    size_t size = 0;
    uint8_t* data = access != nullptr && target.targetObject != nullptr ? access->GetInstanceData(*target.targetObject, size) : nullptr;
    // The whole field must fit: in an instance of 16 bytes a float at offset 12 is accepted, since
    // 12 + 4 = 16, and one at 13 is refused.
    return data != nullptr && target.boundValue + width <= size ? data + target.boundValue : nullptr;
}

Object* FindComponentDerivedFrom(Transform& transform, int32_t classID) {
    GameObject* gameObject = transform.GetGameObject();
    return gameObject != nullptr ? gameObject->QueryComponentDerivedFrom(classID) : nullptr;
}

// The field of `object` with the binding's attribute, from its table; a script field keeps its
// offset instead of an address.
int32_t BindFromFieldTable(const std::vector<GenericAnimationBindingCache::FieldEntry>& table, Object& object,
                           bool script, const GenericBinding& binding, BoundCurve& target) {
    // Returns the class ID of the reference for an object field, a value type code for a boolean
    // or float, and -1 when nothing was bound.
    const auto* entry = GenericAnimationBindingCache::FindFieldEntry(table, binding.attribute);
    if (entry == nullptr) {
        target.kind = BoundCurve::kUnbound;
        return -1;
    }
    target.targetObject = &object;
    // A null address makes FieldAddress look up the script's instance data on each access, so the
    // binding survives a change of instance. An engine field's address holds only while the
    // component lives.
    target.targetAddress = script ? nullptr : reinterpret_cast<uint8_t*>(&object) + entry->offset;
    target.boundValue = static_cast<uint32_t>(entry->offset);
    target.kind = entry->kind;
    target.referencedClassID = entry->referencedClassID;
    // The curve's sort must agree with the field's: an object curve binds only to a reference
    // field, a float curve only to a boolean or float.
    if (binding.isPPtrCurve != 0 && entry->kind == BoundCurve::kObjectReferenceField)
        return entry->referencedClassID;
    if (binding.isPPtrCurve == 0 && entry->kind == BoundCurve::kBoolField)
        return kBoolValueTypeCode;
    if (binding.isPPtrCurve == 0 && entry->kind == BoundCurve::kFloatField)
        return kFloatValueTypeCode;
    // The name matched but the type did not, so the kind, object and address set above are taken
    // back.
    target.targetAddress = nullptr;
    target.kind = BoundCurve::kUnbound;
    target.targetObject = nullptr;
    return -1;
}

// The script component running the binding's script, found by the script host.
Object* FindScriptFor(const GenericAnimationBindingCache& cache, const GenericBinding& binding, Transform& transform) {
    GameObject* gameObject = transform.GetGameObject();
    return gameObject != nullptr ? cache.FindScriptComponent(*gameObject, binding.script.GetInstanceID()) : nullptr;
}

int32_t BindCustom(GenericAnimationBindingCache& cache, const GenericBinding& binding, Transform& transform,
                   BoundCurve& target) {
    Object* object = binding.classID == Object::kScriptBehaviourClassID ? FindScriptFor(cache, binding, transform)
                                                                        : FindComponentDerivedFrom(transform, binding.classID);
    const IAnimationBinding* custom = cache.GetCustomBinding(binding.customType);
    if (object == nullptr || custom == nullptr)
        return -1;
    // The binding is prepared in a local copy, so a failed BindValue leaves the caller's target as
    // it was. The object is set beforehand for BindValue to use or replace.
    BoundCurve prepared;
    // The read and write functions switch on this kind, and custom curves must reach their default
    // case. A custom type therefore may not share a number with the built-in kinds handled there.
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
    // The table goes by the class the binding names, which may be a base class of the component
    // found.
    const auto* table = cache.GetClassFieldTable(*component, binding.classID);
    return table != nullptr ? BindFromFieldTable(*table, *component, false, binding, target) : -1;
}

int32_t BindScriptField(GenericAnimationBindingCache& cache, const GenericBinding& binding, Transform& transform,
                        BoundCurve& target) {
    Object* script = FindScriptFor(cache, binding, transform);
    // No table means that the script component, the script host or the script's instance is
    // absent.
    const auto* table = script != nullptr ? cache.GetScriptFieldTable(*script) : nullptr;
    if (table == nullptr) {
        target.kind = BoundCurve::kUnbound;
        return -1;
    }
    return BindFromFieldTable(*table, *script, true, binding, target);
}

} // namespace

// Passing an earlier result as crc continues that hash, so a path can be hashed in pieces.
uint32_t ComputeAnimationCRC32(const char* text, uint32_t crc) {
    return ExtendCRC(crc, text);
}

// A template over the container so that const and non-const callers each get the matching
// iterator.
template <class Entries>
auto GenericAnimationBindingCache::Find(Entries& entries, int32_t classID, int32_t bindingIndex) {
    return std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.classID == classID && entry.bindingIndex == bindingIndex;
    });
}

// Each class slot stays null until GetClassFieldTable first needs it. The hash of "m_IsActive" is
// kept because game object bindings are compared with it.
GenericAnimationBindingCache::GenericAnimationBindingCache()
    : m_ClassFieldTables(kClassTableCount, nullptr), m_IsActiveAttributeHash(ComputeAnimationCRC32("m_IsActive")) {}

// The cache owns its field tables but not the registered bindings, which are left alone here.
GenericAnimationBindingCache::~GenericAnimationBindingCache() {
    for (std::vector<FieldEntry>* table : m_ClassFieldTables)
        delete table;
    ClearScriptFieldTables();
}

// One binding is held per pair of class and index. A null binding removes the pair; a new one
// replaces the old in place and so keeps its position, which GetCustomBinding depends on.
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
    // The class plays no part here: the first registered entry with this index answers for all
    // classes.
    const auto entry = std::find_if(m_Bindings.begin(), m_Bindings.end(),
                                    [&](const Entry& e) { return e.bindingIndex == customType; });
    return entry != m_Bindings.end() ? entry->binding : nullptr;
}

const std::vector<GenericAnimationBindingCache::FieldEntry>*
GenericAnimationBindingCache::GetClassFieldTable(Object& object, int32_t classID) {
    if (classID < 0 || classID >= kClassTableCount)
        return nullptr;
    // A reference to the slot, so that the assignment below stores the table in the cache.
    std::vector<FieldEntry>*& table = m_ClassFieldTables[static_cast<size_t>(classID)];
    if (table == nullptr) {
        // Built from the first object that asks, then shared by later objects under this class ID,
        // so the byte offsets must hold for all of them.
        table = BuildFieldTable(object, [](const TypeTree& node) { return node.m_ByteOffset; });
        SortFieldTable(*table);
    }
    return table;
}

const std::vector<GenericAnimationBindingCache::FieldEntry>* GenericAnimationBindingCache::GetScriptFieldTable(Object& script) {
    IScriptFieldAccess* access = m_ScriptFieldAccess;
    const void* managedClass = access != nullptr ? access->GetInstanceClass(script) : nullptr;
    size_t size = 0;
    const uint8_t* data = managedClass != nullptr ? access->GetInstanceData(script, size) : nullptr;
    // Without a live instance there is no answer, even if the table of its class is already known.
    if (data == nullptr)
        return nullptr;
    // Tables are told apart by the address of the managed class, so they must be cleared when
    // scripts reload and that address loses its meaning.
    for (const auto& [known, table] : m_ScriptFieldTables)
        if (known == managedClass)
            return table;
    // The tree gives addresses, which are turned into offsets in the instance data. With data at
    // 1000 and a size of 64, a field at 1016 gets offset 16; one at 1064 or in the component
    // itself gets -1 and is left out.
    std::vector<FieldEntry>* table = BuildFieldTable(script, [&](const TypeTree& node) -> int32_t {
        const auto* address = static_cast<const uint8_t*>(node.m_DirectPtr);
        return address != nullptr && address >= data && address < data + size ? static_cast<int32_t>(address - data) : -1;
    });
    std::vector<IScriptFieldAccess::ReferenceField> references;
    access->CollectReferenceFields(script, references);
    // References do not come from the tree walk, which yields just floats and booleans. Those of
    // class 0, -1 or the script behaviour class are left out, so curves cannot bind to them.
    for (const IScriptFieldAccess::ReferenceField& field : references)
        if (field.classID != 0 && field.classID != -1 && field.classID != Object::kScriptBehaviourClassID)
            table->push_back({ComputeAnimationCRC32(field.name.c_str()), field.offset, BoundCurve::kObjectReferenceField,
                              field.classID});
    // Sorting waits until the references are added, because both sorts of entry share one table.
    SortFieldTable(*table);
    m_ScriptFieldTables.emplace_back(managedClass, table);
    return table;
}

const GenericAnimationBindingCache::FieldEntry*
GenericAnimationBindingCache::FindFieldEntry(const std::vector<FieldEntry>& table, uint32_t attributeHash) {
    // This finds the first entry whose hash is not below the wanted one. That may be a larger hash
    // or the end, hence the check that follows.
    const auto entry = std::lower_bound(table.begin(), table.end(), attributeHash,
                                        [](const FieldEntry& e, uint32_t hash) { return e.attributeHash < hash; });
    return entry != table.end() && entry->attributeHash == attributeHash ? &*entry : nullptr;
}

Object* GenericAnimationBindingCache::FindScriptComponent(GameObject& gameObject, int32_t scriptInstanceID) const {
    return m_ScriptFieldAccess != nullptr ? m_ScriptFieldAccess->FindScriptComponent(gameObject, scriptInstanceID) : nullptr;
}

// Table pointers handed out by GetScriptFieldTable are invalid after this. Bound curves hold a
// copied offset instead of a pointer into the table.
void GenericAnimationBindingCache::ClearScriptFieldTables() {
    for (auto& entry : m_ScriptFieldTables)
        delete entry.second;
    m_ScriptFieldTables.clear();
}

namespace {

void ClearProcessScriptFieldTables() {
    GetGenericAnimationBindingCache().ClearScriptFieldTables();
}

} // namespace

// Both statics are set up once, on the first call. The cache comes first, so it exists before the
// callback that clears it can run.
GenericAnimationBindingCache& GetGenericAnimationBindingCache() {
    static GenericAnimationBindingCache cache;
    // The engine resets animation bindings when scripts reload.
    static const bool listening = (GetGlobalCallbacks().animationBindingsReset.Register(&ClearProcessScriptFieldTables), true);
    (void)listening;
    return cache;
}

int32_t BindGenericFloat(GenericAnimationBindingCache& cache, const GenericBinding& binding, Transform& transform,
                         BoundCurve& target) {
    // A custom type takes precedence over the class, so even a script or game object binding goes
    // to its registered handler.
    if (binding.customType != 0)
        return BindCustom(cache, binding, transform, target);
    switch (binding.classID) {
    case Object::kScriptBehaviourClassID:
        return BindScriptField(cache, binding, transform, target);
    // The target is left untouched here, so success does not mean that it holds an object.
    case Animator::kClassID:
        // The animator's own parameters are evaluated by the runtime, not bound to a field.
        return kFloatValueTypeCode;
    case GameObject::kClassID:
        // The active state is the one property of a game object that binds, and only with a
        // nonzero path.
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
    // Without a custom type, object references bind only to script fields; engine components
    // answer -1.
    return binding.classID == Object::kScriptBehaviourClassID ? BindScriptField(cache, binding, transform, target) : -1;
}

float ReadGenericFloat(const BoundCurve& target) {
    switch (target.kind) {
    case BoundCurve::kGameObjectActive:
        return static_cast<const GameObject*>(target.targetObject)->IsSelfActive() ? 1.0f : 0.0f;
    case BoundCurve::kBoolField: {
        // A script whose instance is gone reads as false, and a float field in the same state as
        // 0. Any nonzero byte reads as 1.
        const auto* stored = static_cast<const uint8_t*>(FieldAddress(target, 1));
        return stored != nullptr && *stored != 0 ? 1.0f : 0.0f;
    }
    case BoundCurve::kFloatField: {
        float value = 0.0f;
        // Copied as bytes, so the stored offset need not be aligned for a float.
        if (const void* stored = FieldAddress(target, sizeof value))
            std::memcpy(&value, stored, sizeof value);
        return value;
    }
    default:
        // Custom curves arrive here with their own type as kind. An unbound target has no handler
        // and reads as 0.
        return target.customBinding != nullptr ? target.customBinding->GetFloatValue(target) : 0.0f;
    }
}

// True means that a stored field changed. The active state and custom bindings do their own work
// in the calls made here and report false.
bool WriteGenericFloat(const BoundCurve& target, float value) {
    switch (target.kind) {
    case BoundCurve::kGameObjectActive:
        static_cast<GameObject*>(target.targetObject)->SetActive(IsCurveValueTrue(value));
        return false;
    case BoundCurve::kBoolField: {
        auto* stored = static_cast<uint8_t*>(FieldAddress(target, 1));
        const uint8_t flag = IsCurveValueTrue(value) ? 1 : 0;
        // Writing 0.7 over a stored 1 changes nothing and reports false. Only 0 or 1 is ever
        // stored, so a byte of 2 is rewritten as 1.
        if (stored == nullptr || *stored == flag)
            return false;
        *stored = flag;
        return true;
    }
    case BoundCurve::kFloatField: {
        void* stored = FieldAddress(target, sizeof value);
        if (stored == nullptr)
            return false;
        float old;
        std::memcpy(&old, stored, sizeof old);
        std::memcpy(stored, &value, sizeof value);
        // The value is stored either way; this only reports a difference. Writing -0 over 0
        // reports false although the bits change, and NaN reports true each time.
        return old != value;
    }
    default:
        if (target.customBinding != nullptr)
            target.customBinding->SetFloatValue(target, value);
        return false;
    }
}

int32_t ReadGenericObjectReference(const BoundCurve& target) {
    if (target.kind == BoundCurve::kObjectReferenceField) {
        IScriptFieldAccess* access = ScriptAccess();
        // For reference fields boundValue is the offset in the script's instance, which the script
        // host resolves. The answer is an instance ID, 0 without a host.
        return access != nullptr ? access->ReadObjectReference(*target.targetObject, static_cast<int32_t>(target.boundValue)) : 0;
    }
    return target.customBinding != nullptr ? target.customBinding->GetPPtrValue(target) : 0;
}

bool WriteGenericObjectReference(const BoundCurve& target, int32_t instanceID) {
    if (target.kind == BoundCurve::kObjectReferenceField) {
        IScriptFieldAccess* access = ScriptAccess();
        // ID 0 and an ID that resolves to no object both lead to a null reference being written.
        Object* object = instanceID != 0 ? ResolvePPtr(instanceID) : nullptr;
        // An object of a class not derived from the field's is refused and the field keeps its old
        // reference. Null skips this check, as it fits every class.
        if (access == nullptr || (object != nullptr && !Object::IsDerivedFrom(object->GetClassID(), target.referencedClassID)))
            return false;
        return access->WriteObjectReference(*target.targetObject, static_cast<int32_t>(target.boundValue), object);
    }
    if (target.customBinding != nullptr)
        target.customBinding->SetPPtrValue(target, instanceID);
    return false;
}

} // namespace Orvex
