// OrvexEngine/Api/DateTime.h
#pragma once
// System.DateTime as the engine assembly defines it, for compiled game code: the date and time the
// social records carry, laid out as the engine's value.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Interop/DateTimeMembers.h"

namespace OrvexEngine {

class DateTime : public Orvex::DateTimeLayout {
public:
    static constexpr const char* kClassName = "System.DateTime";

    DateTime() = default;
    DateTime(const Orvex::DateTimeLayout& layout) : Orvex::DateTimeLayout(layout) {}

    // "MM/dd/yyyy HH:mm:ss".
    Orvex::ManagedString* ToString() const {
        return static_cast<Orvex::DateTimeMembers&>(
                   const_cast<Orvex::DateTimeLayout&>(static_cast<const Orvex::DateTimeLayout&>(*this)))
            .ToString();
    }
};
static_assert(sizeof(DateTime) == sizeof(Orvex::DateTimeLayout));

} // namespace OrvexEngine

template <>
inline constexpr const char* OrvexEngine::kManagedName<OrvexEngine::DateTime> = "System.DateTime";

ORVEX_API_MEMBERS(DateTime, Method<"ToString">(&DateTime::ToString))
