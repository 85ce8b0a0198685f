#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

namespace Orvex {

bool PlaceLobbyPacks(LobbyLayout&) {
    return true;
}

} // namespace Orvex
