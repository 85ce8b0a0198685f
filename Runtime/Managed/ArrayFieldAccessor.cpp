// Runtime/Managed/ArrayFieldAccessor.cpp
#include "Runtime/Managed/ArrayFieldAccessor.h"

#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Runtime/Managed/ScriptingWrappers.h"

namespace Orvex {
namespace {

// Returns a reference into the managed object itself, so callers read the field and overwrite it
// through the same call. The target's data must be non-null; SetUpList and CanReachArray check
// that first.
ScriptingObject*& FieldSlot(const ScriptDataTarget& target, ScriptingField* field) {
    return *static_cast<ScriptingObject**>(target.FieldAddress(ScriptingFieldGetOffset(field)));
}

// Every list shares the core library's layout, so its size is read and written in place.
ManagedList& AsList(ScriptingObject* list) {
    return *reinterpret_cast<ManagedList*>(list);
}

ScriptingObject* NewConstructedObject(ScriptingClass* klass) {
    ScriptingObject* object = ScriptingObjectNew(klass);
    ScriptingObjectInvokeConstructorLogged(object);
    return object;
}

} // namespace

ArrayFieldAccessor::ArrayFieldAccessor(const ScriptDataTarget& target, ScriptingField* scriptField) {
    if (ScriptingTypeGetTypeCode(ScriptingFieldGetType(scriptField)) == kManagedElementSingleDimensionArray) {
        m_ArrayField = scriptField;
        m_Holder = target;
        m_IsPlainArray = 1;
    } else {
        SetUpList(target, scriptField);
    }
    // Still null here when the list class yielded no items field. The element class then stays
    // null as well, GetArray returns its default view and SetArray does nothing.
    if (m_ArrayField != nullptr)
        m_ElementClass = ScriptingTypeGetClassOrElementClass(ScriptingFieldGetType(m_ArrayField));
}

void ArrayFieldAccessor::SetUpList(const ScriptDataTarget& target, ScriptingField* scriptField) {
    ScriptingClass* listClass = ScriptingClassFromType(ScriptingFieldGetType(scriptField));
    m_ArrayField = ScriptingListGetItemsField(listClass);
    m_ListField = scriptField;
    m_OuterTarget = target;
    // Without data there is no list to open, but the items field is already known, so the
    // constructor can still work out the element class.
    if (target.m_Data == nullptr)
        return;
    ScriptingObject* list = FieldSlot(target, scriptField);
    if (list == nullptr)
        list = NewConstructedObject(listClass);
    // From here on the list is the holder, and its items array is reached like a plain array field
    // of any other object.
    m_Holder = ScriptDataTarget{1, list, listClass};
}

bool ArrayFieldAccessor::CanReachArray() const {
    return m_ArrayField != nullptr && m_Holder.m_Data != nullptr;
}

ManagedArrayView ArrayFieldAccessor::GetArray() const {
    ManagedArrayView view;
    if (!CanReachArray())
        return view;
    view.array = ScriptingObjectToArray(FieldSlot(m_Holder, m_ArrayField));
    if (view.array == nullptr)
        return view;
    // A list's items array may have spare room: with 3 elements in an array of length 8 the count
    // is 3, not 8. A plain array has no separate size, so its own length counts.
    view.count = m_IsPlainArray != 0 ? ScriptingArrayGetLength(view.array)
                                     : AsList(static_cast<ScriptingObject*>(m_Holder.m_Data)).m_Size;
    return view;
}

void ArrayFieldAccessor::SetArray(const ManagedArrayView& view) {
    if (!CanReachArray())
        return;
    FieldSlot(m_Holder, m_ArrayField) = view.array;
    if (m_IsPlainArray != 0)
        return;
    ScriptingObject* list = static_cast<ScriptingObject*>(m_Holder.m_Data);
    AsList(list).m_Size = view.count;
    // For a list that was already in the field this stores the same reference again; for one made
    // in SetUpList it is the step that hands it to the script. The outer target has data here,
    // because SetUpList fills the holder only after checking that.
    FieldSlot(m_OuterTarget, m_ListField) = list;
}

} // namespace Orvex
