// OrvexEngine/Interop/AttributeMembers.h
#pragma once
// The bodies of the attribute classes' methods, of the GUI slider's state and of the helpers native
// code asks what only reflection answers: what the engine assembly registers for each, and what
// compiled game code calls directly.
#include "OrvexEngine/AttributeClasses.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;

// Each constructor stores its arguments and does nothing else.
struct AttributeMarker : ManagedObject {
    void Construct() {}
};

template <typename Value>
struct AttributeOneValue : ManagedObject {
    Value m_Value;
    void Construct(Value value) { m_Value = value; }
};

template <typename Value>
struct AttributeTwoValues : ManagedObject {
    Value m_First;
    Value m_Second;
    void Construct(Value first, Value second) {
        m_First = first;
        m_Second = second;
    }
};

struct AddComponentMenuMembers : ManagedObject {
    ManagedString* m_AddComponentMenu;
    int32_t m_Ordering;
    void Construct(ManagedString* menuName) { m_AddComponentMenu = menuName; }
    void ConstructWithOrder(ManagedString* menuName, int32_t order) {
        m_AddComponentMenu = menuName;
        m_Ordering = order;
    }
};

struct RequireComponentMembers : RequireComponentLayout {
    void Construct(ManagedObject* requiredComponent) { m_Type0 = requiredComponent; }
};

struct DefaultValueMembers : ManagedObject {
    ManagedObject* DefaultValue;

    void Construct(ManagedString* value) { DefaultValue = value; }
    ManagedObject* GetValue() { return DefaultValue; }
    // Strings compare by their text, anything else by identity.
    bool Equals(ManagedObject* other);
    int32_t GetHashCode();
};

struct TypeInferenceRuleMembers : ManagedObject {
    ManagedString* _rule;

    // A value with no name leaves no rule.
    void ConstructFromRule(int32_t rule);
    void ConstructFromText(ManagedString* rule) { _rule = rule; }
    ManagedString* ToString() { return _rule; }
};

struct SliderStateLayout : ManagedObject {
    float dragStartPos;
    float dragStartValue;
    bool isDragging;
    void Construct() {}
};

struct AttributeHelperEngineMembers {
    // The most basic class below ScriptBehaviour that carries DisallowMultipleComponent itself.
    static ManagedObject* GetParentTypeDisallowingMultipleInclusion(ManagedObject* type);
    // The types every RequireComponent up the chain names; null when none does.
    static ManagedArray* GetRequiredComponents(ManagedObject* klass);
    static bool CheckIsEditorScript(ManagedObject* type);
};

struct SetupCoroutineMembers {
    // By name, public or not, with the one argument when it is not null; a null target raises.
    static ManagedObject* InvokeMember(ManagedObject* behaviour, ManagedString* name,
                                       ManagedObject* variable);
    static ManagedObject* InvokeStatic(ManagedObject* klass, ManagedString* name, ManagedObject* variable);
};

} // namespace Orvex
