// OrvexEngine/Api/EngineDelegate.h
#pragma once
// A delegate type the engine assembly declares, for compiled game code: a handle on the managed
// delegate whose Invoke calls its targets in order, as a script's call of it does, an exception of
// a target raising on into the caller.
#include "OrvexEngine/Api/ApiMembers.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"

#include <type_traits>

namespace OrvexEngine {

template <typename Value>
void* DelegateArgumentSlot(Value& value) {
    if constexpr (std::is_pointer_v<Value>)
        return const_cast<void*>(static_cast<const void*>(value));
    else
        return &value;
}

// Calls the delegate's targets in order with the arguments, a reference crossing as itself and a
// value as its address. A null delegate raises System.NullReferenceException, as calling a null
// one in a script does.
template <typename... Parameters>
void InvokeEngineDelegate(const Orvex::ManagedDelegate* target, Parameters... arguments) {
    if (target == nullptr)
        Orvex::RaiseManagedException(
            Orvex::ManagedException::NewCore(Orvex::kCoreNullReferenceException, ""));
    void* slots[] = {DelegateArgumentSlot(arguments)..., nullptr};
    Orvex::ManagedObject* exception = nullptr;
    target->Invoke(slots, &exception);
    if (exception != nullptr)
        Orvex::RaiseManagedException(static_cast<Orvex::ManagedException*>(exception));
}

template <FixedName Name, typename... Parameters>
class EngineDelegate {
public:
    static constexpr const char* kClassName = Name.m_Text;

    explicit EngineDelegate(Orvex::ManagedDelegate* target = nullptr) : m_Delegate(target) {}

    Orvex::ManagedDelegate* ToManagedObject() const { return m_Delegate; }
    void Invoke(Parameters... arguments) const { InvokeEngineDelegate(m_Delegate, arguments...); }

private:
    Orvex::ManagedDelegate* m_Delegate;
};

} // namespace OrvexEngine
