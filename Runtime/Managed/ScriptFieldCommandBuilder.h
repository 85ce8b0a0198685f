// Runtime/Managed/ScriptFieldCommandBuilder.h
#pragma once
// Decides which fields of a script class are serialized and flattens the decision into one pass's
// command list: base classes first, nested classes inlined, callbacks around the whole chain.
#include "Runtime/Managed/SerializationCommand.h"

#include <cstdint>

namespace Orvex {

struct ScriptDataTarget;
struct ScriptFieldPass;
struct ScriptingClass;
struct ScriptingCommonClasses;
struct ScriptingField;
struct ScriptingType;
struct SerializationCommandList;

// What the class walk knows of one field.
struct ScriptFieldInfo {
    ScriptingField* field = nullptr;
    // The class of the declared type: an array class for an array, the generic instance for a List.
    ScriptingClass* klass = nullptr;
    ScriptingType* type = nullptr;
    int32_t typeCode = 0;
    uint32_t attributes = 0;
    const char* name = nullptr;
    SerializationPassKey passKey;
    int32_t metaFlags = 0;
    int32_t depth = 0;
    // Arrays and Lists.
    ScriptingClass* elementClass = nullptr;
    int32_t elementTypeCode = 0;
};

struct ClassWalkContext {
    ScriptingClass* klass = nullptr;
    const ScriptingCommonClasses* common = nullptr;
    int32_t depth = 0;
    const ScriptFieldPass* pass = nullptr;
};

// Sets the field's meta flags to 0x800. Past the depth limit the first refusal of a build logs the
// depth-limit error and marks the list.
bool ShouldTransferField(SerializationCommandList& list, ScriptingClass* walkedClass, int32_t depth,
                         ScriptFieldInfo& info, const ScriptingCommonClasses& common);

// The walk of a class at depth 0 for the pass, over the scripting manager's common classes (none
// without a manager).
ClassWalkContext MakeClassWalkContext(ScriptingClass* klass, const ScriptFieldPass& pass);
// Appends the commands of one class (and its bases) to the list.
void BuildClassCommands(const ClassWalkContext& context, SerializationCommandList& list, bool isBaseClass);
// Appends the command or commands of one selected field.
void EmitFieldCommands(const ClassWalkContext& context, const ScriptFieldInfo& info,
                       SerializationCommandList& list);
void EmitArrayFieldCommands(const ClassWalkContext& context, const ScriptFieldInfo& info,
                            SerializationCommandList& list);
void EmitNestedClassCommands(const ClassWalkContext& context, const ScriptFieldInfo& info,
                             SerializationCommandArgs& args, SerializationCommandList& list);
void EmitNestedClassArrayCommands(const ClassWalkContext& context, const ScriptFieldInfo& arrayInfo,
                                  SerializationCommandArgs& args, SerializationCommandList& list);
// Appends the pass's callback command when the class implements the interface method.
void AddSerializationCallbackCommand(ScriptingMethod* interfaceMethod, ScriptingClass* klass,
                                     const ScriptingCommonClasses& common, const ScriptFieldPass& pass,
                                     SerializationCommandList& list, uint8_t isAfterDeserialize,
                                     uint8_t isBeforeSerialize);

// Runs a callback command's method on the target; an exception is logged, never propagated. A
// target without data has nothing to call.
void InvokeSerializationCallback(const SerializationCommandArgs& args, const ScriptDataTarget& target);

// A one-dimensional array, or the core library's List`1.
bool IsArrayOrGenericList(ScriptingClass* klass);
// A concrete class or value type marked serializable, from a script assembly.
bool IsSerializableClass(ScriptingClass* klass);

} // namespace Orvex
