#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

namespace Orvex {

bool PlaceLobbyLeague(LobbyLayout&) {
    return true;
}

} // namespace Orvex
