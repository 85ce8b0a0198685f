// Runtime/Managed/ArrayFieldAccessor.h
#pragma once
// Reaches the elements of a script's array field, a one-dimensional array or a core-library List,
// for one array command of a script field pass, and stores a replaced array back.
#include "Runtime/Managed/ManagedArrayView.h"
#include "Runtime/Managed/ScriptDataTarget.h"

#include <cstdint>

namespace Orvex {

struct ScriptingClass;
struct ScriptingField;
struct ScriptingObject;

class ArrayFieldAccessor {
public:
    // The field's type is a one-dimensional array or the core library's List`1. A null List field
    // gets a new list here that reaches the field only through SetArray.
    ArrayFieldAccessor(const ScriptDataTarget& target, ScriptingField* scriptField);

    // {null, -1} when the field holds no array.
    ManagedArrayView GetArray() const;
    void SetArray(const ManagedArrayView& view);
    ScriptingClass* GetElementClass() const { return m_ElementClass; }

private:
    void SetUpList(const ScriptDataTarget& target, ScriptingField* scriptField);
    bool CanReachArray() const;

    ScriptingField* m_ArrayField = nullptr;
    ScriptDataTarget m_Holder;
    ScriptingClass* m_ElementClass = nullptr;
    uint8_t m_IsPlainArray = 0;
    ScriptingField* m_ListField = nullptr;
    ScriptDataTarget m_OuterTarget;
};

} // namespace Orvex
