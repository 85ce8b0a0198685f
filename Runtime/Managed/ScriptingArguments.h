// Runtime/Managed/ScriptingArguments.h
#pragma once
// The arguments of one call into managed code, held inline so that a call allocates nothing but
// the managed strings it passes.
#include <cstdint>

namespace Orvex {

struct ScriptingArray;
struct ScriptingMethod;
struct ScriptingObject;

class ScriptingArguments {
public:
    static constexpr int32_t kMaxArguments = 10;

    enum Kind : int32_t {
        kArgumentBoolean = 0,
        kArgumentInt = 1,
        kArgumentFloat = 2,
        kArgumentString = 3,
        kArgumentObject = 4,
        kArgumentStruct = 5,
        kArgumentArray = 6,
    };

    ScriptingArguments() = default;
    // The pointers of value arguments point into the block itself.
    ScriptingArguments(const ScriptingArguments&) = delete;
    ScriptingArguments& operator=(const ScriptingArguments&) = delete;

    // Past kMaxArguments an argument is reported and dropped, and the block remembers it.
    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    // A new managed string of the UTF-8 text; a null text passes a null string.
    void AddString(const char* text);
    // May be null.
    void AddObject(ScriptingObject* object);
    // The address of value-type data laid out as the managed value, held by the caller.
    void AddStruct(void* data);
    void AddArray(ScriptingArray* array);

    int32_t GetCount() const { return m_Count; }
    // An add was refused for want of room: the call would miss an argument.
    bool HasDroppedArguments() const { return m_DroppedArguments; }
    Kind GetKind(int32_t index) const { return m_Kinds[index]; }
    // One pointer per argument: the object for a reference, the value's address otherwise.
    void** InArray() { return m_Pointers; }
    // Surplus arguments are dropped, never passed; a larger count changes nothing.
    void LimitCount(int32_t count);
    // The arguments as managed objects, value arguments boxed. False, with a report, when a struct
    // argument is among them: the block does not know its class.
    bool ToManagedObjects(ScriptingObject** objects) const;

private:
    bool HasRoom();
    void Append(Kind kind, void* pointer);
    void AppendValue(Kind kind, int32_t bits);

    Kind m_Kinds[kMaxArguments] = {};
    void* m_Pointers[kMaxArguments] = {};
    int32_t m_Values[kMaxArguments] = {};
    int32_t m_Count = 0;
    bool m_DroppedArguments = false;
};

// The wrappers of ScriptingWrappers.h over an argument block. With convert set the arguments go to
// the runtime as managed objects with their count; a block that cannot be converted calls nothing.
ScriptingObject* ScriptingInvokeMethod(ScriptingMethod* method, ScriptingObject* target,
                                       ScriptingArguments& arguments, ScriptingObject** exception);
ScriptingObject* ScriptingInvokeMethodWithArgs(ScriptingMethod* method, ScriptingObject* target,
                                               ScriptingArguments& arguments, ScriptingObject** exception,
                                               bool convert);

} // namespace Orvex
