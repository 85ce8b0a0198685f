// Runtime/Loading/BuiltinResourceForScripting.cpp
#include "Runtime/Loading/BuiltinResourceForScripting.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"

namespace Orvex {

ScriptingObject* GetResourceForScripting(const BuiltinResourceManager& manager, ScriptingObject* systemType,
                                         const char* name) {
    // Null and empty names raise alike, before the table is searched.
    if (name == nullptr || name[0] == '\0')
        RaiseArgumentException("%s", "Invalid path");
    ScriptingClass* klass = ScriptingClassFromSystemType(systemType);
    ScriptingObject* wrapper =
        GetOrCreateScriptingObject(manager.GetResource(ScriptingClassToClassID(klass), name));
    // The table lookup goes by engine class alone, so the wrapper's managed class is tested
    // separately here. A resource that did not load, a type without a scripting class and a
    // mismatched type give the same null.
    if (wrapper == nullptr || klass == nullptr ||
        !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
        return nullptr;
    return wrapper;
}

} // namespace Orvex
