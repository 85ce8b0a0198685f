// Assets/kit/ScriptCalls.h
#pragma once
// Game code's calls of script methods by member instead of by name string: each resolves the name
// the class's definition gave the method and goes through the engine's call by name, so that a
// message still reaches every component of the object with a method of that name and a delayed
// call or a coroutine is still found by the same member later.
#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <cstddef>
#include <type_traits>

namespace Game {

inline OrvexEngine::ScriptBehaviour BehaviourOf(Orvex::ScriptBehaviourLayout& owner) {
    return OrvexEngine::ScriptBehaviour(&owner);
}

inline constexpr const char* kCoroutineCall = "start or stop a coroutine";

template <typename Method>
struct CoroutineMethod;
template <typename Owner, typename... Parameters>
struct CoroutineMethod<Orvex::ManagedCoroutine (Owner::*)(Parameters...)> {
    using Layout = Owner;
    static constexpr size_t kParameters = sizeof...(Parameters);
};

// An argument as the engine's calls by name take it: a reference as it is, a value boxed.
template <typename T>
Orvex::ManagedObject* ScriptArgument(T value) {
    if constexpr (Orvex::ManagedReferenceHandle<T>)
        return value.ToManagedObject();
    else if constexpr (std::is_pointer_v<T>)
        return value;
    else
        return Orvex::ManagedHeap::Box(ManagedClassFor<T>(), &value);
}

// Starts the coroutine method on the behaviour under the name its class's definition gave it, as
// a script's StartCoroutine("Name", value) does, so that StopCoroutine<Method> finds it. Null
// when the routine ended in its first step or could not start.
template <auto Method, typename Layout, typename... Arguments>
Orvex::CoroutineLayout* StartCoroutine(Layout& owner, Arguments... arguments) {
    using Signature = CoroutineMethod<decltype(Method)>;
    static_assert(std::is_base_of_v<typename Signature::Layout, Layout>, "the coroutine is another class's");
    static_assert(Signature::kParameters <= 1, "the engine passes a coroutine started by name one value");
    static_assert(std::is_invocable_v<decltype(Method), Layout&, Arguments...>,
                  "the arguments do not match the coroutine's parameters");
    const char* name = ScriptMethodNameFor<Method, Layout>(kCoroutineCall);
    if (name == nullptr)
        return nullptr;
    const OrvexEngine::ScriptBehaviour behaviour = BehaviourOf(owner);
    if constexpr (sizeof...(Arguments) == 0)
        return behaviour.StartCoroutine(name);
    else
        return behaviour.StartCoroutine(name, ScriptArgument(arguments...));
}

// Stops every run of the coroutine method that StartCoroutine<Method> started on the behaviour.
template <auto Method, typename Layout>
void StopCoroutine(Layout& owner) {
    static_assert(std::is_base_of_v<typename CoroutineMethod<decltype(Method)>::Layout, Layout>,
                  "the coroutine is another class's");
    if (const char* name = ScriptMethodNameFor<Method, Layout>(kCoroutineCall))
        BehaviourOf(owner).StopCoroutine(name);
}

// The name the class's definition gave the method, for a call made by name later (an event
// delegate's method); null, with the call reported, before the class is defined.
template <auto Method>
const char* ScriptMethodName() {
    return ScriptMethodNameFor<Method, typename MethodSignature<decltype(Method)>::Owner>("name a method");
}

// Sent, as SendMessage("Name") is, to every script component of the target's object that has a
// method of the name, with the same options, RequireReceiver unless told otherwise: an inactive
// object or one where no script has the method is left alone, and nothing is reported. The target
// is a game object or a component of it.
template <auto Method, typename Target>
void SendMessage(const Target& target,
                 OrvexEngine::SendMessageOptions options = OrvexEngine::SendMessageOptions::RequireReceiver) {
    static_assert(MethodSignature<decltype(Method)>::kParameterCount == 0,
                  "a message sent without a value runs a method without parameters");
    if (const char* name = ScriptMethodName<Method>())
        target.SendMessage(name, nullptr, options);
}
// The same with a value, passed to each receiver.
template <auto Method, typename Target, typename Value>
void SendMessage(const Target& target, Value value,
                 OrvexEngine::SendMessageOptions options = OrvexEngine::SendMessageOptions::RequireReceiver) {
    using Owner = typename MethodSignature<decltype(Method)>::Owner;
    static_assert(std::is_invocable_v<decltype(Method), Owner&, Value>,
                  "the value does not match the message's parameters");
    if (const char* name = ScriptMethodName<Method>())
        target.SendMessage(name, ScriptArgument(value), options);
}

// The engine calls a delayed method without arguments, on the component that asked.
template <auto Method, typename Layout>
const char* DelayedCallName(const char* call) {
    static_assert(MethodSignature<decltype(Method)>::kParameterCount == 0,
                  "a delayed call runs a method without parameters");
    return ScriptMethodNameFor<Method, Layout>(call);
}

// Invoke("Name", time) by the method: it runs once, time seconds later.
template <auto Method, typename Layout>
void Invoke(Layout& owner, float time) {
    if (const char* name = DelayedCallName<Method, Layout>("invoke a method"))
        BehaviourOf(owner).Invoke(name, time);
}

// InvokeRepeating("Name", time, repeatRate) by the method.
template <auto Method, typename Layout>
void InvokeRepeating(Layout& owner, float time, float repeatRate) {
    if (const char* name = DelayedCallName<Method, Layout>("invoke a method"))
        BehaviourOf(owner).InvokeRepeating(name, time, repeatRate);
}

// Drops every pending call of the method that Invoke or InvokeRepeating asked for on the component.
template <auto Method, typename Layout>
void CancelInvoke(Layout& owner) {
    if (const char* name = DelayedCallName<Method, Layout>("cancel a method's calls"))
        BehaviourOf(owner).CancelInvoke(name);
}

} // namespace Game
