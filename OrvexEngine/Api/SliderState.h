// OrvexEngine/Api/SliderState.h
#pragma once
// OrvexEngine.SliderState for compiled game code: where an immediate-mode slider's drag started.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/PlainObject.h"

namespace OrvexEngine {

class SliderState : public PlainObject<SliderState, Orvex::SliderStateLayout> {
public:
    static constexpr const char* kClassName = "SliderState";

    SliderState() { m_Object->Construct(); }

    Orvex::SliderStateLayout& state() const { return *m_Object; }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(SliderState, DeclaredInstance<".ctor", void() const, SliderState>())
