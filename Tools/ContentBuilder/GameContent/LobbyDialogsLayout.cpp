#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

namespace Orvex {

bool PlaceLobbyDialogs(LobbyLayout&) {
    return true;
}

} // namespace Orvex
