// Runtime/ScriptBindings/Tests/ScriptResult.h
#pragma once
// What a call into the engine assembly answered, and the call made by member name as a script makes it.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstring>
#include <initializer_list>
#include <string>

namespace Orvex {

class ManagedClass;

// A call's result or the exception it raised.
struct ScriptResult {
    ManagedObject* value = nullptr;
    ManagedObject* exception = nullptr;

    template <typename T>
    T As() const {
        T result;
        std::memcpy(&result, ManagedObjectGetData(value), sizeof(T));
        return result;
    }
    std::string Text() const;
    std::string ExceptionClass() const;
    std::string ExceptionMessage() const;
};

// The member of the class, or of its bases, with that name whose parameter count matches; a test
// failure when there is none.
ScriptResult CallMember(const ManagedClass& klass, ManagedObject* target, const char* name,
                        std::initializer_list<void*> arguments);

} // namespace Orvex
