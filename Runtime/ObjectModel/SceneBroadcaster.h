// Runtime/ObjectModel/SceneBroadcaster.h
#pragma once
#include <cstdint>

namespace Orvex {

// What a payload of an engine message carries.
enum MessageParameterClass : int32_t {
    kMessageParameterNone = 0,
    kMessageParameterInt = 100000,
    kMessageParameterBool = 100001,
};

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
