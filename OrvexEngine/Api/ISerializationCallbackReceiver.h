// OrvexEngine/Api/ISerializationCallbackReceiver.h
#pragma once
// OrvexEngine.ISerializationCallbackReceiver for compiled game code: an object told before its
// fields are saved and after they are loaded, called through its class's own implementation as a
// script's call of the interface is.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedException.h"

namespace OrvexEngine {

class ISerializationCallbackReceiver {
public:
    static constexpr const char* kClassName = "ISerializationCallbackReceiver";

    explicit ISerializationCallbackReceiver(Orvex::ManagedObject* receiver) : m_Receiver(receiver) {}

    void OnBeforeSerialize() const {
        EngineFrame<"ISerializationCallbackReceiver", "OnBeforeSerialize", 0> frame;
        Call(decltype(frame)::Method());
    }
    void OnAfterDeserialize() const {
        EngineFrame<"ISerializationCallbackReceiver", "OnAfterDeserialize", 0> frame;
        Call(decltype(frame)::Method());
    }

private:
    // A null receiver raises System.NullReferenceException; an exception of the implementation
    // raises on into the caller.
    void Call(const Orvex::ManagedMethod* method) const {
        Object::RequireReference(m_Receiver);
        const Orvex::ManagedMethod* implementation = m_Receiver->m_Class->GetVirtualMethod(method);
        Orvex::ManagedObject* exception = nullptr;
        implementation->Invoke(m_Receiver, nullptr, &exception);
        if (exception != nullptr)
            Orvex::RaiseManagedException(static_cast<Orvex::ManagedException*>(exception));
    }

    Orvex::ManagedObject* m_Receiver;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(ISerializationCallbackReceiver,
                  Method<"OnBeforeSerialize">(&ISerializationCallbackReceiver::OnBeforeSerialize),
                  Method<"OnAfterDeserialize">(&ISerializationCallbackReceiver::OnAfterDeserialize))
