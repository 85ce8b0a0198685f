/*
 * Places nothing and reports success, leaving the given layout untouched.
 */
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

namespace Orvex {

bool PlaceLobbyTimeline(LobbyLayout&) {
    return true;
}

} // namespace Orvex
