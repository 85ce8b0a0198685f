// Runtime/ObjectModel/SceneBroadcaster.h
#pragma once
#include "Runtime/ObjectModel/MessageRecord.h"

namespace Orvex {

// Sends one engine message to every active game object: the player-state notices reach the scripts
// this way. Virtual so that a player without a scene can put something else in its place.
class SceneBroadcaster {
public:
    SceneBroadcaster() = default;
    SceneBroadcaster(const SceneBroadcaster&) = delete;
    SceneBroadcaster& operator=(const SceneBroadcaster&) = delete;
    virtual ~SceneBroadcaster() = default;

    // Visits the game objects active when it starts, by ascending instance ID; one destroyed or
    // deactivated on the way is skipped, one created on the way is not visited.
    virtual void SendMessageToEveryActiveGameObject(MessageRecord message, MessagePayload payload);
};

SceneBroadcaster& GetSceneBroadcaster();
// Not owned; null restores the base.
void SetSceneBroadcaster(SceneBroadcaster* broadcaster);

} // namespace Orvex
