// Assets/race/control/CrewBonusText.cpp
#include "Assets/race/control/CrewBonusText.h"

#include "Platform/ManagedRuntime/ManagedCustomNumberFormat.h"
#include "Platform/ManagedRuntime/ManagedDecimal.h"
#include "Platform/ManagedRuntime/ManagedNumberFormat.h"

namespace Game {
namespace {

// value / divisor rounded to `decimals`, by "{0:0.#}".
std::string Bonus(int32_t value, int32_t divisor, int decimals) {
    // Decimal division keeps halves exact where a binary float might not: 25 / 100 is 0.25, which
    // rounds at one decimal to 0.3. The pattern drops a zero decimal, so 20 / 10 shows as "2".
    const Orvex::ManagedDecimal quotient = Orvex::ManagedDecimal(value) / Orvex::ManagedDecimal(divisor);
    const Orvex::ManagedDecimal rounded = quotient.Round(decimals, Orvex::ManagedDecimal::MidpointRounding::AwayFromZero);
    return Orvex::FormatDecimalPattern(rounded, "0.#").value_or("");
}

} // namespace

std::string CrewBonusLine(const std::string& carPart, const std::string& bonusPart) {
    return carPart + "[e1ae2e]+" + bonusPart + "[-]";
}

// Only the crew's value is converted for mph; orgSpeed3 is divided as given. 12600 and 100 give
// 1,050 and 8, since 100 / 12 is 8.33. With mph set, 100 first becomes 62 and the bonus is 5.
std::string DriverSpeedLine(int32_t orgSpeed3, int32_t crewSpeed3, bool mph) {
    if (mph)
        crewSpeed3 = static_cast<int32_t>(static_cast<float>(crewSpeed3) * 0.62137f);
    return CrewBonusLine(Orvex::FormatIntegerInvariant(orgSpeed3 / 12, "N0").value_or(""), Bonus(crewSpeed3, 12, 0));
}

std::string DriverAccelLine(int32_t orgAccel, int32_t crewAccel) {
    return CrewBonusLine(std::to_string(orgAccel), Bonus(crewAccel, 10, 1));
}

// Each value has its own scale, and the two parts of a line needn't share one. For NitroPower, 25
// and 25 give 2, truncated, and 0.3, rounded; for NitroCharge the car part is multiplied instead
// and shows 250.
std::string MechanicLine(MechanicValue value, int32_t carValue, int32_t crewValue) {
    switch (value) {
    case MechanicValue::NitroVol:
        return CrewBonusLine(std::to_string(carValue), std::to_string(crewValue));
    case MechanicValue::NitroPower:
    case MechanicValue::NitroSpeed:
        return CrewBonusLine(std::to_string(carValue / 10), Bonus(crewValue, 100, 1));
    case MechanicValue::NitroCharge:
        return CrewBonusLine(std::to_string(carValue * 10), Bonus(crewValue, 100, 1));
    }
    return {};
}

// Dropping the thousands first leaves the hundreds digit: 4312 becomes 312, then 3.
int32_t CrewGrade(int32_t crewNo) {
    return (crewNo % 1000) / 100;
}

// Sprite numbers run one below the grade, so crew 4312 of grade 3 shows "popup_c2".
std::string CrewGradeSprite(int32_t crewNo) {
    return "popup_c" + std::to_string(CrewGrade(crewNo) - 1);
}

} // namespace Game
