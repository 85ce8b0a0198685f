// OrvexEngine/Interop/WaitForSecondsMembers.h
#pragma once
// The body of OrvexEngine.WaitForSeconds' constructor: what the engine assembly registers, and what
// compiled game code runs on a new instance.
#include "OrvexEngine/BehaviourClasses.h"

namespace Orvex {

struct WaitForSecondsMembers : WaitForSecondsLayout {
    void Construct(float seconds) { m_Seconds = seconds; }
};

} // namespace Orvex
