// OrvexEngine/Api/WaitForSeconds.h
#pragma once
// OrvexEngine.WaitForSeconds and the other yield instructions for compiled game code: a new
// instance, yielded from a coroutine as it stands ("co_yield WaitForSeconds(0.1f)").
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

// The instructions that carry nothing: their constructors set no field.
template <FixedName Name>
class PlainYieldInstruction {
public:
    using Layout = Orvex::ManagedObject;
    static constexpr const char* kClassName = Name.m_Text;

    PlainYieldInstruction()
        : m_Object(Orvex::ManagedHeap::NewObject(ManagedClassOf<PlainYieldInstruction>())) {}

    operator Orvex::ManagedObject*() const { return m_Object; }

private:
    Orvex::ManagedObject* m_Object;
};

// Resumes after the next physics step.
using WaitForFixedUpdate = PlainYieldInstruction<"WaitForFixedUpdate">;
// Resumes when the frame has been drawn.
using WaitForEndOfFrame = PlainYieldInstruction<"WaitForEndOfFrame">;
// Resumes in the next frame, as yielding null does.
using YieldInstruction = PlainYieldInstruction<"YieldInstruction">;

} // namespace OrvexEngine

ORVEX_API_MEMBERS(WaitForSeconds, DeclaredInstance<".ctor", void(float) const, WaitForSeconds>())
ORVEX_API_MEMBERS(WaitForFixedUpdate, DeclaredInstance<".ctor", void() const, WaitForFixedUpdate>())
ORVEX_API_MEMBERS(WaitForEndOfFrame, DeclaredInstance<".ctor", void() const, WaitForEndOfFrame>())
ORVEX_API_MEMBERS(YieldInstruction, DeclaredInstance<".ctor", void() const, YieldInstruction>())
