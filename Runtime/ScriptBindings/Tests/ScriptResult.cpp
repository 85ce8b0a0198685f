/*
 * Finds a managed method by name and argument count, invokes it, and lets tests read the returned
 * string or the raised exception as plain text.
 */
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {

std::string ScriptResult::Text() const {
    // The cast is unchecked, so this is only for calls that return a string.
    return ManagedStringToUTF8(static_cast<ManagedString*>(value));
}

std::string ScriptResult::ExceptionClass() const {
    return exception != nullptr ? exception->m_Class->GetName() : "";
}

std::string ScriptResult::ExceptionMessage() const {
    return exception != nullptr ? ManagedStringToUTF8(static_cast<ManagedException*>(exception)->m_Message)
                                : "";
}

ScriptResult CallMember(const ManagedClass& klass, ManagedObject* target, const char* name,
                        std::initializer_list<void*> arguments) {
    const ManagedMethod* method = klass.FindMethod(name, static_cast<int32_t>(arguments.size()), 0);
    // This failure doesn't leave the function, so the null check below is still needed; the caller
    // then gets a result with both pointers null.
    EXPECT_NE(method, nullptr) << name;
    // Elements of an initializer_list are const; the copy gives a mutable array that outlives the
    // call.
    std::vector<void*> pointers(arguments);
    ScriptResult result;
    if (method != nullptr)
        result.value = method->Invoke(target, pointers.data(), &result.exception);
    return result;
}

} // namespace Orvex
