// OrvexEngine/DateTimeClass.cpp
#include "OrvexEngine/DateTimeClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/DateTimeMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdio>
#include <ctime>

namespace Orvex {
namespace {

// Converts Unix seconds and the machine's clock to tick counts, formats ticks as text, and
// registers the value type that carries them. Now goes through FromUnixSeconds, while ToText
// splits the ticks into whole days and a second of the day and has CivilFromDays turn the days
// into a date.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kSecondsPerDay = 86400;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

struct CivilDate {
    int64_t year;
    int32_t month;
    int32_t day;
};

// Days since 1970-01-01 to a proleptic Gregorian date.
CivilDate CivilFromDays(int64_t days) {
    // Moves the origin to 0000-03-01, so that a leap day comes last in its year.
    days += 719468;
    // An era is 400 years, or 146097 days. Division truncates toward zero, so negative counts are
    // adjusted first: -1 gives era -1, not 0.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days, so that dividing by 365 gives 0 to 399.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Counts months from March as 0. Day 306 gives index 10, which becomes January, day 1.
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int32_t day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int32_t month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close a year that began in March, hence the added 1.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

} // namespace

DateTimeLayout DateTimeLayout::FromUnixSeconds(int64_t seconds) {
    // Zero seconds gives 621355968000000000 ticks.
    return {(seconds + kUnixEpochDays * kSecondsPerDay) * kTicksPerSecond};
}

DateTimeLayout DateTimeLayout::Now() {
    timespec now{};
    timespec_get(&now, TIME_UTC);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // The offset in seconds east of UTC turns the time into local time.
    DateTimeLayout value = FromUnixSeconds(static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff);
    // One tick is 100 nanoseconds; the remainder is dropped.
    value.m_Ticks += now.tv_nsec / 100;
    return value;
}

std::string DateTimeLayout::ToText() const {
    const int64_t seconds = m_Ticks / kTicksPerSecond;
    const int64_t secondOfDay = seconds % kSecondsPerDay;
    const CivilDate date = CivilFromDays(seconds / kSecondsPerDay - kUnixEpochDays);
    char text[48];
    // Fractions of a second are left out. Zero ticks prints 01/01/0001 00:00:00.
    std::snprintf(text, sizeof(text), "%02d/%02d/%04lld %02lld:%02lld:%02lld", date.month, date.day,
                  static_cast<long long>(date.year), static_cast<long long>(secondOfDay / 3600),
                  static_cast<long long>(secondOfDay / 60 % 60), static_cast<long long>(secondOfDay % 60));
    return text;
}

void DefineDateTimeClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    ManagedClass* dateTime = image.DefineValueType<DateTimeLayout>("System", "DateTime", kSerializableClass);
    dateTime->AddField("ticks", &DateTimeLayout::m_Ticks, GetCoreType(kCoreInt64), kManagedFieldPrivate);
    DefineManagedMethod<&DateTimeMembers::ToString>(*dateTime, "ToString", kOverride,
                                                    GetCoreType(kCoreString), {});
    ManagedValueClass<DateTimeLayout>::s_Class = dateTime;
}

} // namespace Orvex
