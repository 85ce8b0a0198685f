// OrvexEngine/DateTimeClass.h
#pragma once
// The date-time value the social records carry (System.DateTime in the engine assembly, as the core
// library has none): 100-nanosecond ticks since 0001-01-01 00:00:00, without a time zone. Its text
// is the invariant culture's general form, "MM/dd/yyyy HH:mm:ss".
#include <cstdint>
#include <string>

namespace Orvex {

class ManagedImage;

struct DateTimeLayout {
    int64_t m_Ticks;

    static DateTimeLayout MinValue() { return {0}; }
    // 1970-01-01 00:00:00 plus the seconds.
    static DateTimeLayout FromUnixSeconds(int64_t seconds);
    // The machine's wall clock in its local time zone.
    static DateTimeLayout Now();
    std::string ToText() const;
};

void DefineDateTimeClass(ManagedImage& image);

} // namespace Orvex
