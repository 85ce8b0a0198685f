// Assets/data/HubListenerDoor.h
#pragma once
// What the clan manager asks of the hub listener, which sits above the data store: a door of the
// module-interface registry whose default does nothing, installed by the game side of the hub.
#include <cstdint>

namespace Game {

class IHubListener {
public:
    virtual ~IHubListener() = default;
    // Asks the hub whether the clan's board has new articles; the answer reaches the listener later.
    virtual void HasNewClanArticle(int32_t clanNo) { static_cast<void>(clanNo); }
};

} // namespace Game
