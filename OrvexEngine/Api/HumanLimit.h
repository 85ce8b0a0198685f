// OrvexEngine/Api/HumanLimit.h
#pragma once
// OrvexEngine.HumanLimit for compiled game code: a human bone's muscle range, its centre, its axis
// length and whether the defaults hold.
#include "OrvexEngine/AnimatorClasses.h"
#include "OrvexEngine/Api/ApiMembers.h"

namespace OrvexEngine {

struct HumanLimit : Orvex::HumanLimitLayout {
    using Layout = Orvex::HumanLimitLayout;
    static constexpr const char* kClassName = "HumanLimit";
};
static_assert(sizeof(HumanLimit) == 44);

} // namespace OrvexEngine

ORVEX_API_MEMBERS(HumanLimit)
