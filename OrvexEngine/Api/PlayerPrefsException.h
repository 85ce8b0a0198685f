// OrvexEngine/Api/PlayerPrefsException.h
#pragma once
// OrvexEngine.PlayerPrefsException for compiled game code: what a refused preference store raises.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/PlayerPrefsMembers.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

// Allocates the managed exception, runs its constructor with the error text and keeps just the
// pointer, so copies of this handle refer to the same exception.
class PlayerPrefsException {
public:
    using Layout = Orvex::PlayerPrefsExceptionMembers;
    static constexpr const char* kClassName = "PlayerPrefsException";

    // The object is allocated in the initialiser list because Construct in the body needs it to
    // exist already.
    explicit PlayerPrefsException(String error)
        : m_Object(
              static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<PlayerPrefsException>()))) {
        m_Object->Construct(error);
    }

    // Converts to the base exception type, without a cast.
    Orvex::ManagedException* ToManagedObject() const { return m_Object; }

private:
    Layout* m_Object;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(PlayerPrefsException, DeclaredInstance<".ctor", void(String) const, PlayerPrefsException>())
