#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

namespace Orvex {

bool PlaceLobbyTutorial(LobbyLayout&) {
    return true;
}

} // namespace Orvex
