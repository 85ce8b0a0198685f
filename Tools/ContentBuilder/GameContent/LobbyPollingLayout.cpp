/*
 * Places nothing and reports success, so PlaceTopics' combined result stays unchanged.
 */
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

namespace Orvex {

bool PlaceLobbyPolling(LobbyLayout&) {
    return true;
}

} // namespace Orvex
