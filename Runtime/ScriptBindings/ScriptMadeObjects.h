// Runtime/ScriptBindings/ScriptMadeObjects.h
#pragma once
// The engine object behind a wrapper a script constructs (new Texture2D(...), new Mesh()).
#include "Runtime/Core/Memory/MemoryLabels.h"

#include <cstdint>

namespace Orvex {

class Object;
struct ScriptingObject;

// Steps, in order: a new object of the class with the next instance ID; its reset; prepare, which
// may refuse (the half-made object is then destroyed and null answered, the wrapper left unbound);
// the binding to the wrapper, so its cached pointer and instance ID are set before its constructor
// returns; its after-load step in the created-from-code mode. Null also when the class cannot be made.
using PrepareScriptMadeObject = bool (*)(Object& object, void* context);
Object* CreateObjectForScriptWrapper(ScriptingObject* wrapper, int32_t classID, MemLabelId label,
                                     PrepareScriptMadeObject prepare = nullptr, void* context = nullptr);

} // namespace Orvex
