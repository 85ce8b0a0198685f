#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

namespace Orvex {

bool PlaceLobbyDaily(LobbyLayout&) {
    return true;
}

} // namespace Orvex
