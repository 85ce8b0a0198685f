// Runtime/ObjectModel/SceneBroadcaster.h
#pragma once
#include "Runtime/ObjectModel/MessageRecord.h"

#include <cstdint>

namespace Orvex {

// Sends one engine message to every active game object: the player-state notices reach the scripts
// this way. Until the scene model delivers them, this base sends nothing.
class SceneBroadcaster {
public:
    SceneBroadcaster() = default;
    SceneBroadcaster(const SceneBroadcaster&) = delete;
    SceneBroadcaster& operator=(const SceneBroadcaster&) = delete;
    virtual ~SceneBroadcaster() = default;

    virtual void SendMessageToEveryActiveGameObject(const char* /*message*/,
                                                    MessageParameterClass /*parameter*/, int32_t /*value*/) {}
};

SceneBroadcaster& GetSceneBroadcaster();
// Not owned; null restores the base.
void SetSceneBroadcaster(SceneBroadcaster* broadcaster);

} // namespace Orvex
