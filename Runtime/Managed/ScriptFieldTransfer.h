// Runtime/Managed/ScriptFieldTransfer.h
#pragma once
// Transfers the serialized fields of a script's managed instance in one serializer pass, and the
// running of command lists that every pass's callbacks share.
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Managed/SerializationCommand.h"

#include <cstdint>

namespace Orvex {

struct ScriptAssetCache;
struct ScriptingArray;
struct ScriptingObject;
struct ScriptingString;
struct SerializationCommandList;

// Instantiated for BinaryTransferReader, BinaryTransferWriter, RemapPPtrTransfer and
// TypeTreeTransfer. Without a cache the list is built for this one transfer.
template <class TransferFunction>
void TransferScriptFields(TransferFunction& transfer, ScriptingObject* instance, ScriptingClass* klass,
                          ScriptAssetCache* cache);

void RunSerializationCommands(const SerializationCommandList& list, void* transfer, const ScriptDataTarget& target);
void RunCommandRange(CommandRange& range, void* transfer, const ScriptDataTarget& target);

// For a nested-class command: takes its commands as a sub-range, advancing the outer range past
// them. The caller runs the sub-range inside its pass's framing.
CommandRange TakeNestedCommands(const SerializationCommandArgs& args, CommandRange& outer);

// The target of a nested class field; a null class field first gets a new constructed object.
ScriptDataTarget NestedFieldTarget(const SerializationCommandArgs& args, const ScriptDataTarget& target);

// The targets of the elements of a managed array of nested classes; a null element is replaced by
// a new constructed object, stored into the array.
class ArrayElementTarget {
public:
    ArrayElementTarget(ScriptingArray* array, ScriptingClass* elementClass, CommandRange& elementCommands);

    // Also resets the element commands to their first.
    ScriptDataTarget operator()(int32_t index);

private:
    ScriptingArray* m_Array;
    ScriptingClass* m_ElementClass;
    CommandRange& m_ElementCommands;
    uint8_t m_IsValueType;
    int32_t m_ElementSize;
};

// The string's UTF-8 text up to its first zero byte; empty for a null or empty string.
void ScriptStringToTempString(ScriptingString* string, TempString& text);

} // namespace Orvex
