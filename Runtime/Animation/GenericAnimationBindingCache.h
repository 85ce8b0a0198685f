// Runtime/Animation/GenericAnimationBindingCache.h
#pragma once
// Binds the animator's curve descriptions (path and attribute CRC-32s, class, custom type) to
// concrete targets and reads and writes them: plain float and boolean fields of engine classes
// through per-class field tables built from the type tree, game objects' active state, and the
// binding objects that classes animating properties of their own kind register at start-up.
#include "Runtime/Animation/IAnimationBinding.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class GameObject;
class IScriptFieldAccess;
class Transform;

// The value type a binding answers: a float, a boolean, or (for object references) a class ID.
constexpr int32_t kBoolValueTypeCode = 100001;
constexpr int32_t kFloatValueTypeCode = 100002;

class GenericAnimationBindingCache {
public:
    // Class IDs and custom types at or above these have no slot and never bind.
    static constexpr int32_t kClassTableCount = 236;
    static constexpr int32_t kCustomTypeCount = 25;

    GenericAnimationBindingCache();
    ~GenericAnimationBindingCache();
    GenericAnimationBindingCache(const GenericAnimationBindingCache&) = delete;
    GenericAnimationBindingCache& operator=(const GenericAnimationBindingCache&) = delete;

    // Not owned. A second registration for the same class and index replaces the first; null
    // forgets it, so that a binding freed at clean-up is never reached.
    void RegisterIAnimationBinding(int32_t classID, int32_t bindingIndex, IAnimationBinding* binding);
    // Null when none is registered.
    IAnimationBinding* GetIAnimationBinding(int32_t classID, int32_t bindingIndex) const;
    // The binding a curve's custom type names, whichever class registered it; null when none.
    IAnimationBinding* GetCustomBinding(int32_t customType) const;

    uint32_t GetIsActiveAttributeHash() const { return m_IsActiveAttributeHash; }

    // One animatable field of a class, by the CRC-32 of its dotted path.
    struct FieldEntry {
        uint32_t attributeHash;
        int32_t offset;
        int32_t kind;
        int32_t referencedClassID;
    };
    // The class's table, built from this object's type tree the first time the class is bound;
    // it then describes every object of the class. Null for a class ID without a slot.
    const std::vector<FieldEntry>* GetClassFieldTable(Object& object, int32_t classID);
    // The first entry of the attribute in a sorted table; null when it has none.
    static const FieldEntry* FindFieldEntry(const std::vector<FieldEntry>& table, uint32_t attributeHash);

    // Installed by the script host; without it script fields and script custom bindings never bind.
    void SetScriptFieldAccess(IScriptFieldAccess* access) { m_ScriptFieldAccess = access; }
    IScriptFieldAccess* GetScriptFieldAccess() const { return m_ScriptFieldAccess; }
    // The game object's first script component running the script; null without the script host.
    Object* FindScriptComponent(GameObject& gameObject, int32_t scriptInstanceID) const;
    // The table of the script's managed class, built from this script the first time the class is
    // bound; null without a managed instance. Offsets are into the instance.
    const std::vector<FieldEntry>* GetScriptFieldTable(Object& script);
    // Script classes change when scripts reload: their tables are built again on the next binding.
    void ClearScriptFieldTables();

private:
    struct Entry {
        int32_t classID;
        int32_t bindingIndex;
        IAnimationBinding* binding;
    };
    template <class Entries>
    static auto Find(Entries& entries, int32_t classID, int32_t bindingIndex);

    std::vector<Entry> m_Bindings;
    std::vector<std::vector<FieldEntry>*> m_ClassFieldTables;
    std::vector<std::pair<const void*, std::vector<FieldEntry>*>> m_ScriptFieldTables;
    IScriptFieldAccess* m_ScriptFieldAccess = nullptr;
    uint32_t m_IsActiveAttributeHash;
};

GenericAnimationBindingCache& GetGenericAnimationBindingCache();

// The CRC-32 of a path or attribute text, as curves store them; `crc` continues a running hash.
uint32_t ComputeAnimationCRC32(const char* text, uint32_t crc = 0);

// Bind a curve below the transform its path found; the answer is the value type, or -1 when
// nothing was bound (the target then cleared or untouched as the rule for the class says).
int32_t BindGenericFloat(GenericAnimationBindingCache& cache, const GenericBinding& binding, Transform& transform,
                         BoundCurve& target);
int32_t BindGenericObjectReference(GenericAnimationBindingCache& cache, const GenericBinding& binding,
                                   Transform& transform, BoundCurve& target);

float ReadGenericFloat(const BoundCurve& target);
// True when a field's stored value changed; active states and custom targets answer false. A
// script field is read and written in the script's current instance; an object reference is
// stored only when the object's class is the field's.
bool WriteGenericFloat(const BoundCurve& target, float value);
int32_t ReadGenericObjectReference(const BoundCurve& target);
bool WriteGenericObjectReference(const BoundCurve& target, int32_t instanceID);

} // namespace Orvex
