// Assets/kit/VirtualCall.h
#pragma once
// Calls from game code that the target's class decides: a virtual or interface method runs the
// override or implementation of the object's class, as a script's call through a base or an
// interface does; and a script's "object as T" for a layout or an interface.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScriptClass.h"

#include <type_traits>
#include <utility>

namespace Game {

// Runs the method of the target's class that overrides or implements the declared one, with the
// argument slots; an exception goes on up through the caller. A declared method no definition
// made, a null target or one whose class neither derives from nor implements the method's class
// is reported and answers null.
Orvex::ManagedObject* InvokeVirtual(const Orvex::ManagedMethod* declared, Orvex::ManagedObject* target,
                                    void** arguments);

template <auto Function, typename = decltype(Function)>
struct VirtualCall;
template <auto Function, typename Class, typename Result, typename... Parameters>
struct VirtualCall<Function, Result (Class::*)(Parameters...)> {
    static Result Call(Class* target, Parameters... arguments) {
        void* slots[] = {ArgumentSlot(arguments)..., nullptr};
        Orvex::ManagedObject* result = InvokeVirtual(g_ScriptMethod<Function>, target, slots);
        if constexpr (!std::is_void_v<Result>)
            return ResultAs<Result>(result);
    }
};

// CallVirtual<&Graphic::SetAllDirty>(graphic) runs the SetAllDirty of the graphic's own class.
template <auto Function, typename Target, typename... Arguments>
decltype(auto) CallVirtual(Target* target, Arguments&&... arguments) {
    return VirtualCall<Function>::Call(target, std::forward<Arguments>(arguments)...);
}

// Null when the object is null or its class neither is, derives from nor implements T's.
template <typename T>
T* As(Orvex::ManagedObject* object) {
    const Orvex::ManagedClass* klass = Orvex::ManagedTypeArgument<T>::s_Class;
    if (object == nullptr || klass == nullptr || !object->m_Class->IsSubclassOf(klass))
        return nullptr;
    return static_cast<T*>(object);
}

} // namespace Game
