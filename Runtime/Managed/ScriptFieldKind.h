// Runtime/Managed/ScriptFieldKind.h
#pragma once
// Which of the script field kinds a field's type is stored as, its type-tree type name and whether
// it can hold object references. Every pass looks kinds up here, so all passes agree.
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Managed/ScriptFieldPass.h"

#include <cstdint>

namespace Orvex {

struct ScriptingClass;
struct ScriptingCommonClasses;
struct ScriptingField;

// The kind of a value of the class with the type code (a field's type, or an array's element).
// False when none fits; an enum over an unsupported integer type is reported against the field.
bool FindScriptFieldKind(ScriptingClass* klass, int32_t typeCode, ScriptingField* field,
                         const ScriptingCommonClasses& common, ScriptFieldKind& kind);

// The pass's converter for the single field (its class and type code in the argument block), or
// null. Booleans add meta flag 0x100 to the argument block.
SerializationCommandCallback FindKindConverter(const ScriptFieldPass& pass, SerializationCommandArgs& args,
                                               const ScriptingCommonClasses& common, bool& holdsReferences);
// The same for the element class and element type code of an array or List field.
SerializationCommandCallback FindArrayKindConverter(const ScriptFieldPass& pass,
                                                    SerializationCommandArgs& args,
                                                    const ScriptingCommonClasses& common,
                                                    bool& holdsReferences);

bool ScriptFieldKindHoldsReferences(ScriptFieldKind kind);
// Null for ObjectReference, whose name comes from the class (MakeScriptPPtrTypeName).
const char* GetScriptFieldKindTypeName(ScriptFieldKind kind);
// "PPtr<$" + class name + ">", whatever the name's length.
void MakeScriptPPtrTypeName(const char* className, TempString& typeName);

} // namespace Orvex
