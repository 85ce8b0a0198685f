// Assets/net/Common/EngineCalls.cpp
#include "Assets/net/Common/EngineCalls.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <array>

namespace Game::Common {
namespace {

using namespace Orvex;

// Finds engine methods by name and calls them through the managed runtime. Bind resolves a method
// once for a class, a name and exact parameter types, and Call then invokes it with at most this
// many arguments. A failed Bind gives null, which Call accepts and answers with null.
constexpr size_t kMaxArguments = 4;

// The images are searched in the domain's order and the first match wins.
const ManagedClass* FindEngineClass(const char* name) {
    for (const ManagedImage* image : ManagedRuntime::GetDomain()->GetImages()) {
        if (const ManagedClass* klass = image->FindClass("OrvexEngine", name))
            return klass;
    }
    return nullptr;
}

bool TakesParameters(const ManagedMethod& method, std::initializer_list<const ManagedType*> parameters) {
    if (method.GetParamCount() != static_cast<int32_t>(parameters.size()))
        return false;
    int32_t index = 0;
    for (const ManagedType* type : parameters) {
        // Types are compared by pointer, so an overload with merely convertible parameters does
        // not match.
        if (method.GetParamType(index++) != type)
            return false;
    }
    return true;
}

} // namespace

const ManagedMethod* EngineCalls::Bind(const char* className, const char* name,
                                       std::initializer_list<const ManagedType*> parameters) {
    // The walk goes from the class up to its parents, so the nearest declaration wins. An unknown
    // class skips the loop and ends in the same error as an unknown method.
    for (const ManagedClass* klass = FindEngineClass(className); klass != nullptr; klass = klass->GetParent()) {
        for (const ManagedMethod* method : klass->GetMethods()) {
            if (std::strcmp(method->GetName(), name) == 0 && TakesParameters(*method, parameters))
                return method;
        }
    }
    ReportErrorFormat(0, "The game calls OrvexEngine.%s.%s, which is missing", className, name);
    return nullptr;
}

ManagedObject* EngineCalls::Call(const ManagedMethod* member, std::initializer_list<void*> arguments) {
    if (member == nullptr || arguments.size() > kMaxArguments)
        return nullptr;
    // Unused slots stay null.
    std::array<void*, kMaxArguments> values{};
    std::copy(arguments.begin(), arguments.end(), values.begin());
    ManagedObject* exception = nullptr;
    // No instance is passed, so this suits static methods only.
    ManagedObject* result = member->Invoke(nullptr, values.data(), &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
    return result;
}

const void* EngineCalls::BoxedData(ManagedObject* boxed) {
    return ManagedObjectGetData(boxed);
}

} // namespace Game::Common
