// Runtime/ScriptBindings/Tests/MathScripting.cpp
#include "Runtime/ScriptBindings/Tests/MathScripting.h"

#include "OrvexEngine/EngineAssembly.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"
#include "Runtime/ScriptBindings/RandomBindings.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// Lets the math and web escaper tests call methods of the engine assembly as scripts do. The
// environment brings up the runtime with that assembly; after that the helpers look classes up by
// name, pick an overload by its exact parameter types and invoke it. The value and any exception
// come back together in a ScriptResult. The lookups ask the running domain, so they work only once
// the environment has been set up.
class MathScriptingEnvironment : public testing::Environment {
public:
    // Internal calls go in before the runtime starts, and the assembly is registered once there is
    // a runtime to hold it.
    void SetUp() override {
        InstallEngineInternalCalls();
        StartScriptingRuntime();
        RegisterEngineAssembly();
    }
    void TearDown() override { RemoveScriptingRuntimeHooks(); }
};

// One environment serves all the listed test files. MathfBindingsTests.cpp, for one, sets up no
// runtime of its own and relies on its name being here.
testing::Environment* const g_Environment = FileEnvironments::Add(
    new MathScriptingEnvironment, {"MathfBindingsTests.cpp", "VectorClassesTests.cpp",
                                   "QuaternionClassesTests.cpp", "ColorGeometryTests.cpp",
                                   "WWWEscapeTests.cpp"});

} // namespace

ManagedClass* EngineClass(const char* name) {
    return ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", name);
}

// The class is used without a null check, so the name must exist in the assembly.
const ManagedType* EngineType(const char* name) {
    return EngineClass(name)->GetType();
}

const ManagedType* CoreType(ManagedCoreClass which) {
    return GetCoreType(which);
}

const ManagedType* V3() {
    return EngineType("Vector3");
}

// With the default tolerance of 0 the components must compare equal, and a NaN in either vector
// fails.
void ExpectVector(const Vector3Layout& actual, const Vector3Layout& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const ManagedMethod* FindOverload(const char* className, const char* name,
                                  std::initializer_list<const ManagedType*> parameters) {
    for (const ManagedMethod* method : EngineClass(className)->GetMethods()) {
        // The count is compared before the types, so GetParamType is never asked for an index past
        // the end.
        if (std::strcmp(method->GetName(), name) != 0 ||
            method->GetParamCount() != static_cast<int32_t>(parameters.size()))
            continue;
        int32_t index = 0;
        bool matches = true;
        // Types are compared by address, with no conversions: a float never matches an int
        // parameter. Callers therefore pass the runtime's own type objects, as EngineType and
        // CoreType return them.
        for (const ManagedType* parameter : parameters)
            matches = matches && method->GetParamType(index++) == parameter;
        if (matches)
            return method;
    }
    return nullptr;
}

ScriptResult CallMethod(const char* className, const char* name,
                        std::initializer_list<const ManagedType*> types, void* target,
                        std::initializer_list<void*> arguments) {
    ScriptResult result;
    const ManagedMethod* method = FindOverload(className, name, types);
    // EXPECT_NE records the failure but does not stop, so the null check below is what prevents
    // the call through a null method.
    EXPECT_NE(method, nullptr) << className << "." << name;
    if (method == nullptr)
        return result;
    // The elements of an initializer list are const, while Invoke takes a plain array of void*,
    // hence the copy.
    std::vector<void*> pointers(arguments);
    // A script exception is handed back in the result instead of failing here, so the caller has
    // to look at it.
    result.value = method->Invoke(target, pointers.data(), &result.exception);
    return result;
}

} // namespace Orvex
