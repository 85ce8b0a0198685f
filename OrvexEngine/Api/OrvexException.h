// OrvexEngine/Api/OrvexException.h
#pragma once
// OrvexEngine.OrvexException for compiled game code: the exception of engine errors, made as a
// script's "new" makes it, for the runtime's raise.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/StackTraceMembers.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

class OrvexException {
public:
    using Layout = Orvex::OrvexExceptionMembers;
    static constexpr const char* kClassName = "OrvexException";

    // "A Orvex Runtime error occurred!".
    OrvexException() : m_Object(Allocate()) { m_Object->Construct(); }
    explicit OrvexException(String message) : m_Object(Allocate()) { m_Object->ConstructWithText(message); }
    OrvexException(String message, Orvex::ManagedException* inner) : m_Object(Allocate()) {
        m_Object->ConstructWithInner(message, inner);
    }

    Orvex::ManagedException* ToManagedObject() const { return m_Object; }

private:
    static Layout* Allocate() {
        return static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<OrvexException>()));
    }

    Layout* m_Object;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(OrvexException, DeclaredInstance<".ctor", void() const, OrvexException>(),
                  DeclaredInstance<".ctor", void(String) const, OrvexException>(),
                  DeclaredInstance<".ctor", void(String, Orvex::ManagedException*) const, OrvexException>())
