// Runtime/Managed/ScriptingArguments.cpp
#include "Runtime/Managed/ScriptingArguments.h"

#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptingHandles.h"

#include <cstring>

namespace Orvex {

// With 9 arguments held the next one still fits, in slot 9; with 10 held it is refused. The flag
// stays set from then on, even if LimitCount later shortens the block.
bool ScriptingArguments::HasRoom() {
    if (m_Count < kMaxArguments)
        return true;
    ReportErrorFormat(1, "A script call takes at most %d arguments; the argument was dropped", kMaxArguments);
    m_DroppedArguments = true;
    return false;
}

void ScriptingArguments::Append(Kind kind, void* pointer) {
    if (!HasRoom())
        return;
    m_Kinds[m_Count] = kind;
    m_Pointers[m_Count] = pointer;
    ++m_Count;
}

void ScriptingArguments::AppendValue(Kind kind, int32_t bits) {
    // Tested here as well as in Append, because the value is written first: with ten arguments
    // held, m_Values[10] would lie past the array. Returning early also keeps a refused value to
    // one report.
    if (!HasRoom())
        return;
    m_Values[m_Count] = bits;
    // Append is given the address of the value's slot, and m_Count still has its old value while
    // that address is taken. Value and pointer thus share one index.
    Append(kind, &m_Values[m_Count]);
}

void ScriptingArguments::AddBoolean(bool value) {
    AppendValue(kArgumentBoolean, value ? 1 : 0);
}

void ScriptingArguments::AddInt(int32_t value) {
    AppendValue(kArgumentInt, value);
}

void ScriptingArguments::AddFloat(float value) {
    int32_t bits = 0;
    // Copies the bit pattern rather than converting the number: 1.0f is stored as 0x3F800000, not
    // as 1, so that reading the slot as a float gives 1.0f again.
    std::memcpy(&bits, &value, sizeof(bits));
    AppendValue(kArgumentFloat, bits);
}

void ScriptingArguments::AddString(const char* text) {
    Append(kArgumentString, text != nullptr ? ScriptingStringNew(text) : nullptr);
}

void ScriptingArguments::AddObject(ScriptingObject* object) {
    Append(kArgumentObject, object);
}

void ScriptingArguments::AddStruct(void* data) {
    Append(kArgumentStruct, data);
}

void ScriptingArguments::AddArray(ScriptingArray* array) {
    Append(kArgumentArray, array);
}

void ScriptingArguments::LimitCount(int32_t count) {
    // With five arguments held, a count of 3 keeps the first three, while 7 or -1 changes nothing.
    if (count >= 0 && count < m_Count)
        m_Count = count;
}

bool ScriptingArguments::ToManagedObjects(ScriptingObject** objects) const {
    for (int32_t index = 0; index < m_Count; ++index) {
        void* pointer = m_Pointers[index];
        switch (m_Kinds[index]) {
        case kArgumentBoolean: {
            // Boxing a boolean reads a bool, whereas the slot holds a 32-bit integer, so a real
            // bool is made here and its address passed instead of the slot's.
            const bool value = m_Values[index] != 0;
            objects[index] = AsHandle(ManagedHeap::BoxPrimitive(kManagedElementBoolean, &value));
            break;
        }
        case kArgumentInt:
            objects[index] = AsHandle(ManagedHeap::BoxPrimitive(kManagedElementI4, pointer));
            break;
        case kArgumentFloat:
            objects[index] = AsHandle(ManagedHeap::BoxPrimitive(kManagedElementR4, pointer));
            break;
        case kArgumentStruct:
            ReportErrorFormat(1, "Argument %d of a script call is a struct and cannot be passed as an object",
                              index);
            // Entries before this index are already filled in, so on false the caller must not use
            // the output as a complete list.
            return false;
        default:
            // Strings, objects and arrays are managed references already and go through unboxed; a
            // null stays null.
            objects[index] = static_cast<ScriptingObject*>(pointer);
            break;
        }
    }
    return true;
}

ScriptingObject* ScriptingInvokeMethod(ScriptingMethod* method, ScriptingObject* target,
                                       ScriptingArguments& arguments, ScriptingObject** exception) {
    return ScriptingInvokeMethod(method, target, arguments.InArray(), exception);
}

ScriptingObject* ScriptingInvokeMethodWithArgs(ScriptingMethod* method, ScriptingObject* target,
                                               ScriptingArguments& arguments, ScriptingObject** exception,
                                               bool convert) {
    if (!convert)
        return ScriptingInvokeMethod(method, target, arguments, exception);
    // Cleared before the conversion, which can fail without the runtime ever being called.
    // Otherwise the caller could take an old value for an exception of this call.
    if (exception != nullptr)
        *exception = nullptr;
    // On the stack, so the collector sees the boxes.
    ScriptingObject* objects[ScriptingArguments::kMaxArguments] = {};
    if (!arguments.ToManagedObjects(objects))
        return nullptr;
    // The array holds kMaxArguments entries, so the count goes along to tell how many of them are
    // in use.
    return ScriptingInvokeMethodWithArgs(method, target, reinterpret_cast<void**>(objects),
                                         arguments.GetCount(), exception, true);
}

} // namespace Orvex
