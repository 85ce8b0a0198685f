// OrvexEngine/Api/SetupCoroutine.h
#pragma once
// OrvexEngine.SetupCoroutine for compiled game code: the calls by name through which the engine
// starts a coroutine or runs a delayed call a script named.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/AttributeMembers.h"

namespace OrvexEngine {

class SetupCoroutine {
public:
    static constexpr const char* kClassName = "SetupCoroutine";

    // The method of that name, public or not, with the argument when it is not null; a null target
    // raises System.NullReferenceException.
    static Orvex::ManagedObject* InvokeMember(Orvex::ManagedObject* behaviour, String name,
                                              Orvex::ManagedObject* variable) {
        EngineFrame<"SetupCoroutine", "InvokeMember", 3> frame;
        return Orvex::SetupCoroutineMembers::InvokeMember(behaviour, name, variable);
    }
    static Orvex::ManagedObject* InvokeStatic(SystemType klass, String name, Orvex::ManagedObject* variable) {
        EngineFrame<"SetupCoroutine", "InvokeStatic", 3> frame;
        return Orvex::SetupCoroutineMembers::InvokeStatic(klass.object, name, variable);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(SetupCoroutine, Method<"InvokeMember">(&SetupCoroutine::InvokeMember),
                  Method<"InvokeStatic">(&SetupCoroutine::InvokeStatic))
