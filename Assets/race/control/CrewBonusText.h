// Assets/race/control/CrewBonusText.h
#pragma once
// The crew bonus panel's lines: the car's own value, then the crew member's bonus in the
// highlight colour. Car parts are integers (divisions truncate), bonus parts exact decimal
// quotients rounded with halves away from zero.
#include <cstdint>
#include <string>

namespace Game {

// The car part, "[e1ae2e]+", the bonus part, "[-]".
std::string CrewBonusLine(const std::string& carPart, const std::string& bonusPart);

// The driver's top speed: the car's in thousands-grouped whole units of 12, the crew's (in MPH,
// × 0.62137 in single precision and truncated, when set) over 12 to a whole number.
std::string DriverSpeedLine(int32_t orgSpeed3, int32_t crewSpeed3, bool mph);
// An acceleration: the car's plain, the crew's over 10 to one decimal.
std::string DriverAccelLine(int32_t orgAccel, int32_t crewAccel);

enum class MechanicValue { NitroVol, NitroPower, NitroCharge, NitroSpeed };
std::string MechanicLine(MechanicValue value, int32_t carValue, int32_t crewValue);

// The hundreds digit of a crew number, and the sprite that shows it.
int32_t CrewGrade(int32_t crewNo);
std::string CrewGradeSprite(int32_t crewNo);

} // namespace Game
