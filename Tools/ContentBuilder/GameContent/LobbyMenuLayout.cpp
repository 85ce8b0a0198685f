#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

namespace Orvex {

bool PlaceLobbyMenu(LobbyLayout&) {
    return true;
}

} // namespace Orvex
