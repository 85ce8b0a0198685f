// Methods, method search and invocation of the wrapper layer.
#include "Runtime/Managed/ScriptingWrappers.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Runtime/Managed/ScriptingHandles.h"
#include "Runtime/Managed/ScriptingInvokeMethodInline.h"

namespace Orvex {

// Forwards method queries and calls from the engine's opaque handles to the managed runtime's own
// classes. AsManaged turns a handle into the runtime object, and AsHandle turns a result back. The
// plain search goes through the one with options, and the invocation with an argument count falls
// back on the plain one unless it has to convert. Members are called directly on the handles, so
// callers pass non-null ones.
void ScriptingClassGetMethods(ScriptingClass* klass, std::vector<ScriptingMethod*>& methods) {
    // Appends to the vector, so entries the caller already had in it stay.
    for (ManagedMethod* method : AsManaged(klass)->GetMethods())
        methods.push_back(AsHandle(method));
}

void ScriptingFindMethod(ScriptingMethod** method, ScriptingClass* klass, const char* name,
                         int32_t argumentCount) {
    ScriptingFindMethodWithOptions(method, klass, name, argumentCount, 0);
}

// The out slot is assigned on every call, so a value from an earlier search never survives this
// one.
void ScriptingFindMethodWithOptions(ScriptingMethod** method, ScriptingClass* klass, const char* name,
                                    int32_t argumentCount, int32_t options) {
    *method = AsHandle(AsManaged(klass)->FindMethod(name, argumentCount, options));
}

const char* ScriptingMethodGetName(ScriptingMethod* method) {
    return AsManaged(method)->GetName();
}

ScriptingClass* ScriptingMethodGetClass(ScriptingMethod* method) {
    return AsHandle(AsManaged(method)->GetClass());
}

ScriptingType* ScriptingMethodGetReturnType(ScriptingMethod* method) {
    return AsHandle(AsManaged(method)->GetReturnType());
}

int32_t ScriptingMethodGetParamCount(ScriptingMethod* method) {
    return AsManaged(method)->GetParamCount();
}

ScriptingType* ScriptingMethodGetParamType(ScriptingMethod* method, int32_t index) {
    return AsHandle(AsManaged(method)->GetParamType(index));
}

bool ScriptingMethodIsInstance(ScriptingMethod* method) {
    return AsManaged(method)->IsInstance();
}

bool ScriptingMethodHasAttribute(ScriptingMethod* method, ScriptingClass* attributeClass) {
    return AsManaged(method)->HasAttribute(AsManaged(attributeClass));
}

ScriptingObject* ScriptingInvokeMethod(ScriptingMethod* method, ScriptingObject* target, void** arguments,
                                       ScriptingObject** exception) {
    return ScriptingInvokeMethodInline(method, target, arguments, exception);
}

ScriptingObject* ScriptingInvokeMethodWithArgs(ScriptingMethod* method, ScriptingObject* target,
                                               void** arguments, int32_t argumentCount,
                                               ScriptingObject** exception, bool convert) {
    // Without conversion the block already has the form ScriptingInvokeMethod takes, and
    // argumentCount goes unused.
    if (!convert)
        return ScriptingInvokeMethod(method, target, arguments, exception);
    // Starting at null gives StoreScriptingException a defined value even if the invocation writes
    // nothing here.
    ManagedObject* caught = nullptr;
    // The block's pointers are the managed argument objects themselves.
    ManagedObject* result = AsManaged(method)->InvokeWithObjects(
        AsManaged(target), reinterpret_cast<ManagedObject**>(arguments), argumentCount, &caught);
    StoreScriptingException(exception, caught);
    return AsHandle(result);
}

} // namespace Orvex
