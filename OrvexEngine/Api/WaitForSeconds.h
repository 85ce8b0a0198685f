// OrvexEngine/Api/WaitForSeconds.h
#pragma once
// OrvexEngine.WaitForSeconds for compiled game code: a new instance, yielded from a coroutine as
// it stands ("co_yield WaitForSeconds(0.1f)").
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Interop/WaitForSecondsMembers.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

class WaitForSeconds {
public:
    using Layout = Orvex::WaitForSecondsLayout;
    static constexpr const char* kClassName = "WaitForSeconds";

    explicit WaitForSeconds(float seconds)
        : m_Layout(static_cast<Orvex::WaitForSecondsMembers*>(
              Orvex::ManagedHeap::NewObject(ManagedClassOf<WaitForSeconds>()))) {
        if (m_Layout != nullptr)
            m_Layout->Construct(seconds);
    }

    operator Orvex::ManagedObject*() const { return m_Layout; }

private:
    Orvex::WaitForSecondsMembers* m_Layout;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(WaitForSeconds, DeclaredInstance<".ctor", void(float) const, WaitForSeconds>())
