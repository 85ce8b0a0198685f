// Tools/ContentBuilder/GameContent/CrewPortraits.h
#pragma once
#include <cstdint>

namespace Orvex {

class Texture2D;

// The crew's portraits, which the crew screens load from their bundle by a member's job (1 to 4)
// and index (0 to 99): the member from the shoulders up in the job's colour, on a ground of that
// colour, with one of ten looks (hair and skin) the index's last digit picks, so that a crew shows
// faces apart. The caller's, named as the screens name it; null, with a line, when it cannot be made.
Texture2D* MakeCrewPortrait(int32_t job, int32_t index);

} // namespace Orvex
